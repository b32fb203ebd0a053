// The timed boosts of the main screen (double bullets, double earnings, more fish, the diamond
// bonus), the coin pulse, the upgrade badge, and the set-up and event routing that the boosts,
// tools and auto-merge share.
#include <algorithm>
#include <memory>
#include <string>

#include "core/AssetLoadHelper.h"
#include "core/Constant.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/SoundExtension.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "sea/EntityData.h"
#include "sea/EntityExtension.h"
#include "sea/ParMove.h"

namespace tw::game {

namespace {

constexpr const char* kDiamondCDTime = "DiamondExchange_CDTime";
constexpr const char* kDiamondQty = "DiamondExchange_Qty";
constexpr const char* kDiamondEffect = "P_DiamondExchange";

// Without an engine the step is zero, so a timer that adds it stands still instead of failing.
float FrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

// A whole-number parameter; 0 (logged) when it is missing or not a number, so a timer with bad
// data ends at once instead of running forever.
int IntParam(const char* name) {
    const DRParam* row = DRParam::Find(name);
    // The tests run left to right, so the first item is read after the list is known to hold one.
    // A negative number is refused as well, which lets callers count on a result of zero or more.
    if (!row || row->Items.empty() || !row->Items.front().Ok || row->Items.front().First < 0) {
        Log::Warning(Format("Parameter '{0}' is missing or not a whole number.", name));
        return 0;
    }
    return row->Items.front().First;
}

// Seconds from a stored start time to now, as the timers count them.
float SecondsSince(const DateTime& started) { return static_cast<float>(DateTime::Now() - started); }

void OpenForm(UIFormId id, fw::UserData userData = {}) {
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, id, std::move(userData));
}

// The world point under a UI element (canvas reference pixels -> screen -> world).
Vec3 UIWorldPoint(GameObject* ui) {
    Engine* engine = Engine::Current();
    // A missing element or engine gives the world origin, so the caller still has a point to place
    // things at.
    if (!ui || !engine) return {};
    const Vec3 canvasPos = ui->transform().Position();
    const Vec2 screen = engine->renderer().CanvasToScreen(canvasPos.xy());
    const Vec2 world = engine->events().ScreenToWorld(screen);
    return {world.x, world.y, 0};
}

}  // namespace

// --- binding, open, close, events -------------------------------------------------------------------

void GameForm::BindBoostFields() {
    // The boost timer tests its button, slider and text for null before each use, so a boost whose
    // widgets are absent still counts down and still switches its flag.
    DiamondBonusButton = FieldComponent<tw::Button>("DiamondBonusButton");
    FireDurationButton = FieldComponent<tw::Button>("FireDurationButton");
    FireDurationSlider = FieldComponent<tw::Image>("FireDurationSlider");
    FireDurationText = FieldComponent<tw::Text>("FireDurationText");
    DoubleEarningButton = FieldComponent<tw::Button>("DoubleEarningButton");
    DoubleEarningSlider = FieldComponent<tw::Image>("DoubleEarningSlider");
    DoubleEarningText = FieldComponent<tw::Text>("DoubleEarningText");
    MoreFishButton = FieldComponent<tw::Button>("MoreFishButton");
    MoreFishSlider = FieldComponent<tw::Image>("MoreFishSlider");
    MoreFishText = FieldComponent<tw::Text>("MoreFishText");
    ElecToolButton = FieldComponent<tw::Button>("ElecToolButton");
    ElecToolImage = FieldComponent<tw::Image>("ElecToolImage");
    ElecCircle = FieldObject("ElecCircle");
    ElecCdText = FieldComponent<tw::Text>("ElecCdText");
    EleCdBlock = FieldObject("EleCdBlock");
    LaserToolButton = FieldComponent<tw::Button>("LaserToolButton");
    LaserToolImage = FieldComponent<tw::Image>("LaserToolImage");
    LaserCircle = FieldObject("LaserCircle");
    LaserCDText = FieldComponent<tw::Text>("LaserCDText");
    LaserCDBlock = FieldObject("LaserCDBlock");
    WeakToolButton = FieldComponent<tw::Button>("WeakToolButton");
    WeakToolImage = FieldComponent<tw::Image>("WeakToolImage");
    WeakCircle = FieldObject("WeakCircle");
    WeakCDText = FieldComponent<tw::Text>("WeakCDText");
    WeakCDBlock = FieldObject("WeakCDBlock");
    AutoCompoundButton = FieldComponent<tw::Button>("AutoCompoundButton");
    ImageAuto = FieldObject("ImageAuto");
    AutoComSlider = FieldComponent<tw::Image>("AutoComSlider");
    AutoComTickText = FieldComponent<tw::Text>("AutoComTickText");
    UpgradeButton = FieldComponent<tw::Button>("UpgradeButton");
    UpgradeTip = FieldObject("UpgradeTip");
    GetCoinAnim = FieldObject("GetCoinAnim");
}

// Gathers what one boost needs so that a single set of methods can serve all three. The duration
// and sequence entries point at the form's own members, so writing through the view changes the
// form. MoreFish leaves the switch and takes the last return, which also gives a value outside the
// enum a usable view.
GameForm::BoostView GameForm::Boost(BoostKind kind) {
    switch (kind) {
        case BoostKind::FireDuration:
            return {FireDurationButton, FireDurationSlider, FireDurationText, &FireDCd, &m_FireDurationCor};
        case BoostKind::DoubleEarning:
            return {DoubleEarningButton, DoubleEarningSlider, DoubleEarningText, &DoubleCd, &m_DoubleEarningCor};
        case BoostKind::MoreFish: break;
    }
    return {MoreFishButton, MoreFishSlider, MoreFishText, &MoreFishCd, &m_MoreFishCor};
}

// This forgets the sequence ids without stopping anything, unlike CloseBoosts. Call it when the
// sequences are no longer running; otherwise they would go on with no id left to stop them by.
void GameForm::ResetBoostSequences() {
    m_FireDurationCor = m_DoubleEarningCor = m_MoreFishCor = m_DiamondCor = 0;
    m_ElecCor = m_LaserCor = m_WeakCor = m_AutoCor = 0;
    m_SaleTipCor = 0;
    if (SaleTipPanel) SaleTipPanel->SetActive(false);
}

// Each timed item compares its stored start time with the clock, so reopening the form picks up a
// running countdown where it should be by now, not where it was at closing.
void GameForm::OpenBoosts() {
    InitDiamondBonus();
    InitFireDuration();
    InitDoubleEarning();
    InitMoreFish();
    InitElecNetUI();
    InitLaserUI();
    InitWeakUI();
    WireBoostButtons();
}

void GameForm::WireAutoButton() { ReplaceButtonListener(AutoCompoundButton, [this] { OnAutoButtonClick(); }); }

void GameForm::CloseBoosts() {
    // The pointer must be cleared along with the object, because the diamond flight creates a new
    // effect when it finds null here. The loaded template is kept, so the next flight after
    // reopening needs no second load.
    if (DiamondExchange) GameObject::Destroy(DiamondExchange);
    DiamondExchange = nullptr;
    // The timers end with the form; the run-wide flags they hold are rebuilt at the next open
    // from the stored start times.
    for (SequenceId* id : {&m_FireDurationCor, &m_DoubleEarningCor, &m_MoreFishCor, &m_DiamondCor, &m_ElecCor,
                           &m_LaserCor, &m_WeakCor, &m_AutoCor}) {
        // A non-zero id means "running" to the start methods, so each one is stopped and then
        // zeroed.
        if (*id) StopSequence(*id);
        *id = 0;
    }
    // A stopped timer never reaches its own tail, where the icon zoom is rewound, so the tweens
    // are put back here.
    TweenComponent::RewindAll(CachedObject());
}

// The boost buttons open their offer forms and start nothing themselves; the boost begins when the
// matching event reaches OnBoostFormEvent. The tool buttons act on this form directly, which is
// why those handlers capture it.
void GameForm::WireBoostButtons() {
    ReplaceButtonListener(DiamondBonusButton, [] { OpenForm(UIFormId::DiamondExchange); });
    ReplaceButtonListener(FireDurationButton, [] { OpenForm(UIFormId::DoubleBullet); });
    ReplaceButtonListener(DoubleEarningButton, [] { OpenForm(UIFormId::DoubleEarningForm); });
    ReplaceButtonListener(MoreFishButton, [] { OpenForm(UIFormId::MoreFishForm); });
    ReplaceButtonListener(ElecToolButton, [this] { OnToolClick(ToolKind::Elec); });
    ReplaceButtonListener(LaserToolButton, [this] { OnToolClick(ToolKind::Laser); });
    ReplaceButtonListener(WeakToolButton, [this] { OnToolClick(ToolKind::Weak); });
}

// Turns events from other forms into timers and tool changes. For auto-merge and the three boosts
// the start time is stored first and the timer then begins at zero seconds passed, so a later open
// can work out how much is left. Values not listed are ignored.
void GameForm::OnBoostFormEvent(int eventType, const std::any& extra) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    using T = GameFormEvent::GameFormEventType;
    switch (static_cast<T>(eventType)) {
        case T::AutoCombineEvent:
            data->SetAutoComTime();
            StartAutoMerge(0);
            break;
        case T::DoubleEarning:
            data->SetEarningDate();
            StartBoost(BoostKind::DoubleEarning, 0);
            break;
        case T::MoreFish:
            data->SetMoreFishDate();
            StartBoost(BoostKind::MoreFish, 0);
            break;
        case T::DoubleBullet:
            data->SetDoubleBulletDate();
            StartBoost(BoostKind::FireDuration, 0);
            break;
        case T::DiamondBonus: StartDiamondBonus(); break;
        case T::GotCoin:
            // Restart plays the pulse from its beginning, so coins that arrive in quick succession
            // each show one.
            if (TweenComponent* t = GetCoinAnim ? TweenComponent::Find(GetCoinAnim, "Get_Coin") : nullptr) t->Restart();
            break;
        case T::ReduceCD: {
            // The pointer form of any_cast gives null for an empty value or another type, where
            // the reference form would throw.
            const int* index = std::any_cast<int>(&extra);
            if (!index) {
                Log::Warning("A cooldown cut came without its tool index.");
                break;
            }
            // Index 2 is the laser and 1 the electric tool; everything else, 0 included, goes to
            // the weak tool.
            ReduceToolCD(*index == 2 ? ToolKind::Laser : *index == 1 ? ToolKind::Elec : ToolKind::Weak);
            break;
        }
        // A countdown already running keeps its length; the next one uses the new level's.
        case T::EleNetLevelup: ElecCD = GetToolCDTime(DRUpgrade::UpCategory::Electrified); break;
        case T::LaserLevelup: LaserCD = GetToolCDTime(DRUpgrade::UpCategory::Laser); break;
        case T::WeakLevelup: WeakCD = GetToolCDTime(DRUpgrade::UpCategory::PolluteWeak); break;
        case T::ElecReleased: OnToolReleased(ToolKind::Elec); break;
        case T::LaserReleased: OnToolReleased(ToolKind::Laser); break;
        case T::WeakReleased: OnToolReleased(ToolKind::Weak); break;
        default: break;
    }
}

// --- the three timed boosts -------------------------------------------------------------------------

void GameForm::InitFireDuration() {
    if (auto* d = GameEntry::PersistentData)
        InitBoost(BoostKind::FireDuration, "DoubleBullet_Duration", d->GetDoubleBulletDate());
}

void GameForm::InitDoubleEarning() {
    if (auto* d = GameEntry::PersistentData)
        InitBoost(BoostKind::DoubleEarning, "DoubleIncome_Duration", d->GetEarningDate());
}

void GameForm::InitMoreFish() {
    if (auto* d = GameEntry::PersistentData) InitBoost(BoostKind::MoreFish, "DoubleFish_Duration", d->GetMoreFishDate());
}

// Decides between resuming a boost and showing it as idle. With a duration of 600 and a start 200
// seconds ago, 200 is below 600, so the timer resumes with 200 passed and the bar about two thirds
// full. At exactly 600 the boost counts as over, and a duration of 0 from bad data is over at
// once.
void GameForm::InitBoost(BoostKind kind, const char* durationParam, DateTime started) {
    // The duration is stored on the form before the comparison because StartBoost reads it back
    // through the same pointer. A purchase made later relies on it too, since the event handler
    // calls StartBoost without reading the parameter again.
    BoostView v = Boost(kind);
    *v.duration = IntParam(durationParam);
    const float e = SecondsSince(started);
    if (e < static_cast<float>(*v.duration)) {
        StartBoost(kind, e);
        return;
    }
    // An idle boost has a pressable button with its fade running, an empty bar and no text, the
    // same look the timer leaves when it runs out.
    if (v.button) {
        v.button->SetInteractable(true);
        if (TweenComponent* fade = TweenComponent::Find(v.button->gameObject(), "Fade")) fade->Restart();
    }
    if (v.slider) v.slider->SetFillAmount(0);
    if (v.text) v.text->SetText("");
}

// The passed time is in seconds: 0 for a new purchase, more when a stored boost is resumed. The
// duration comes from the form, so InitBoost must have run for this kind first.
void GameForm::StartBoost(BoostKind kind, float passed) {
    BoostView v = Boost(kind);
    // A second purchase restarts the timer: two timers would clear the flag while one still runs.
    if (*v.sequence) StopSequence(*v.sequence);
    *v.sequence = 0;
    *v.sequence = StartSequence(BoostTimerCo(kind, static_cast<float>(*v.duration), passed));
}

void GameForm::SetBoostFlag(BoostKind kind, bool on) {
    switch (kind) {
        case BoostKind::FireDuration: Global::ShortFireDuration = on; break;
        // Double earnings is kept as a number, 2 when on and 1 when off, so its idle value is 1
        // and not 0 as with the two flags.
        case BoostKind::DoubleEarning: Global::DoubleEarning = on ? 2 : 1; break;
        case BoostKind::MoreFish: Global::MoreFish = on; break;
    }
}

// Runs one boost from start to finish over many frames: it dresses the button, raises the flag,
// counts down, then undoes all of it. If StartBoost stops it early, the closing part does not run;
// the flag then stays raised and the replacement timer raises it again.
Task GameForm::BoostTimerCo(BoostKind kind, float duration, float passed) {
    BoostView v = Boost(kind);
    GameObject* icon = nullptr;
    if (v.button) {
        // The button is disabled for the whole countdown, so the offer cannot be opened from here
        // while the boost runs. Rewinding the fade returns the button to that tween's start
        // instead of freezing it halfway.
        v.button->SetInteractable(false);
        GameObject* b = v.button->gameObject();
        if (TweenComponent* fade = TweenComponent::Find(b, "Fade")) {
            fade->TogglePause();
            fade->Rewind();
        }
        if (TweenComponent* zoom = TweenComponent::FindInChildren(b, "Icon_Zoom")) {
            zoom->Restart();
            // The zoom sits on a child of the button. Its object is remembered so the closing part
            // can look up the same tween by name; it stays null when there is no such tween.
            icon = zoom->gameObject();
        }
    }
    SetBoostFlag(kind, true);
    float t = passed;
    // The text is rebuilt only when the whole seconds change (or something else wrote it).
    int shownSeconds = -1;
    std::string shown;
    // One step in each frame's sequence phase, as the level bar does.
    while (t < duration) {
        t += FrameTime();
        // The bar shows the share that is left. With a duration of 600 and 150 seconds passed, the
        // fill is 0.75 and the text reads 7:30.
        if (v.slider) v.slider->SetFillAmount(1 - t / duration);
        // The cast drops the fraction, so the text shows 0:00 during the last second. The last
        // step can carry the time past the duration, and the lower bound keeps a long frame from
        // giving a negative number.
        const int seconds = std::max(0, static_cast<int>(duration - t));
        if (v.text && (seconds != shownSeconds || v.text->text() != shown)) {
            shown = CountdownText(seconds);
            v.text->SetText(shown);
            shownSeconds = seconds;
        }
        co_await NextFrame();
    }
    // Reached when the time has run out. The flag is dropped before the widgets change, and the
    // sequence slot is zeroed last, so a later StartBoost does not try to stop a sequence that has
    // ended.
    SetBoostFlag(kind, false);
    if (v.button) {
        v.button->SetInteractable(true);
        if (TweenComponent* zoom = icon ? TweenComponent::Find(icon, "Icon_Zoom") : nullptr) {
            zoom->Pause();
            zoom->Rewind();
        }
        if (TweenComponent* fade = TweenComponent::Find(v.button->gameObject(), "Fade")) fade->Restart();
    }
    if (v.slider) v.slider->SetFillAmount(0);
    if (v.text) v.text->SetText("");
    *v.sequence = 0;
}

// --- the diamond bonus ------------------------------------------------------------------------------

void GameForm::InitDiamondBonus() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // The member is filled before anything else because the wait below, and the one started after
    // a later bonus, read their length from it.
    DiamondCd = IntParam(kDiamondCDTime);
    const float e = SecondsSince(data->GetDiamondBonusDate());
    // A wait that has lasted exactly its full length counts as finished. The button is switched on
    // as well as enabled, because an earlier wait hides the whole object.
    if (e >= static_cast<float>(DiamondCd)) {
        if (DiamondBonusButton) {
            DiamondBonusButton->gameObject()->SetActive(true);
            DiamondBonusButton->SetInteractable(true);
            if (TweenComponent* fade = TweenComponent::Find(DiamondBonusButton->gameObject(), "Fade")) fade->Restart();
        }
        return;
    }
    // Two waits at once would each bring the button back at their own time, so the older one goes
    // first.
    if (m_DiamondCor) StopSequence(m_DiamondCor);
    m_DiamondCor = StartSequence(DiamondBonusWaitCo(e));
}

// Shows the reward tip, starts the diamond flight, stores the new start time and begins the wait.
// The amount is handed to the tip entity as its data; this method does not change the saved
// diamond count.
void GameForm::StartDiamondBonus() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    Vec3 at = UIWorldPoint(DiamondBonusButton ? DiamondBonusButton->gameObject() : nullptr);
    // The point is shifted half a unit left and a tenth down and serves both the tip and the
    // flight. A button at (2, 3) gives (1.5, 2.9).
    at = {at.x - 0.5f, at.y - 0.1f, 0};
    if (fw::EntityManager* entities = GameEntry::Entity) {
        auto tip = std::make_shared<CommonEntityData>(EntityExtension::GenerateSerialId(*entities),
                                                      Constant::EntityConst::DeadDiamondTip);
        tip->SetPosition(at);
        tip->CommonData = IntParam(kDiamondQty);
        EntityExtension::ShowDeadDiamondTip(*entities, tip);
    }
    // The flight plays from the bonus button to the diamond counter; its effect is loaded once.
    auto fly = [this, at] {
        // One instance serves all flights while the form is open: it is created on first use, then
        // moved back to the start point and played again.
        if (!DiamondExchange && m_DiamondExchangeTemplate)
            DiamondExchange = m_DiamondExchangeTemplate->Instantiate(CachedObject());
        if (!DiamondExchange) return;
        DiamondExchange->transform().SetPosition(at);
        if (auto* mover = DiamondExchange->GetComponent<ParMove>()) {
            mover->SetFlyType(ParMove::MoveType::FishDiamond);
            mover->Play(DiamondText ? DiamondText->gameObject() : nullptr);
        }
    };
    // With the effect loaded, the flight plays now. Otherwise the first request loads it and flies
    // afterwards. A bonus that comes while that load is pending gets no flight of its own, though
    // its tip and its wait go ahead.
    if (m_DiamondExchangeTemplate) fly();
    else if (!m_DiamondExchangeLoading) {
        m_DiamondExchangeLoading = true;
        // The callback holds its own copy of the flight, start point included, so a late load
        // still begins where the button was at the time of the bonus.
        AssetLoadHelper::SharedInstance().LoadEffect(kDiamondEffect, [this, fly](EffectAssetPtr e) {
            // Cleared whatever the result. If the load gave nothing, the template stays null and
            // the next bonus asks again.
            m_DiamondExchangeLoading = false;
            m_DiamondExchangeTemplate = std::move(e);
            // The form may have become unavailable while the effect was loading. The template is
            // kept either way, but the flight is skipped.
            if (Available()) fly();
        });
    }
    // The wait is measured from the bonus itself and does not depend on the effect having loaded.
    data->SetDiamondBonusDate();
    if (m_DiamondCor) StopSequence(m_DiamondCor);
    m_DiamondCor = StartSequence(DiamondBonusWaitCo(0));
}

// Hides the button for the rest of the wait, then shows it again ready to press. The passed time
// is in seconds. With a length of zero the loop is skipped and the button returns within the same
// step.
Task GameForm::DiamondBonusWaitCo(float passed) {
    GameObject* button = DiamondBonusButton ? DiamondBonusButton->gameObject() : nullptr;
    if (button) button->SetActive(false);
    float t = passed;
    while (t < static_cast<float>(DiamondCd)) {
        t += FrameTime();
        co_await NextFrame();
    }
    if (button) {
        button->SetActive(true);
        DiamondBonusButton->SetInteractable(true);
        if (TweenComponent* fade = TweenComponent::Find(button, "Fade")) fade->Restart();
    }
    m_DiamondCor = 0;
}

// --- the upgrade badge ------------------------------------------------------------------------------

namespace {

using Cat = DRUpgrade::UpCategory;

// What a badge check needs to know about one category. The next row is null when the table has
// none for that level, so test it before reading a cost.
struct Standing {
    int level = 0;
    int maxLevel = 0;
    const DRUpgrade* next = nullptr;  // the row at level + 1
};

Standing StandingOf(PersistentDataComponent& data, Cat category) {
    // GetEffectiveLevel requires this argument, but the badge has no use for what it may hold
    // afterwards.
    std::optional<std::string> req;
    Standing s;
    s.level = DRUpgrade::GetEffectiveLevel(category, data, req);
    s.maxLevel = DRUpgrade::GetMaxLevel(category);
    s.next = DRUpgrade::GetRow(category, s.level + 1);
    return s;
}

}  // namespace

// True as soon as one basic upgrade is below its top level, unlocked at the player's chapter and
// payable in coins. Having exactly the price is enough: 500 coins light the badge for a cost of
// 500.
bool GameForm::BaseTip(const BigInteger& coin) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return false;
    const int code = DRUpgrade::PlayerLevelCode(*data);
    for (Cat c : {Cat::Hurt, Cat::SmallFishEarning, Cat::MidFishEarning, Cat::BossFishEarning}) {
        const Standing s = StandingOf(*data, c);
        if (s.level < s.maxLevel && s.next && code >= s.next->UnlockChapter && s.next->Cost <= coin) return true;
    }
    return false;
}

// Differs from BaseTip in two ways. A skill still at level 0 is passed over, and there is no
// chapter test. Either currency will do: with costs of 500 coins or 20 diamonds, 100 coins and 20
// diamonds count.
bool GameForm::SkillTip(const BigInteger& coin, int diamond) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return false;
    for (Cat c : {Cat::NetProbability, Cat::LowerCost, Cat::NetRange, Cat::HigherPrice, Cat::CriticalProbability,
                  Cat::FireVelocity, Cat::Bounds}) {
        const Standing s = StandingOf(*data, c);
        if (s.level > 0 && s.level < s.maxLevel && s.next && (coin >= s.next->Cost || diamond >= s.next->DiamondCost))
            return true;
    }
    return false;
}

// Tools are weighed in diamonds alone. Level 0 counts here, so a tool not yet bought lights the
// badge once its chapter is reached and the diamonds suffice.
bool GameForm::ToolTip(int diamond) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return false;
    const int code = DRUpgrade::PlayerLevelCode(*data);
    for (Cat c : {Cat::Electrified, Cat::Laser, Cat::PolluteWeak}) {
        const Standing s = StandingOf(*data, c);
        if (s.level < s.maxLevel && s.next && code >= s.next->UnlockChapter && diamond >= s.next->DiamondCost)
            return true;
    }
    return false;
}

void GameForm::UpdateUpgradeTip() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data || !UpgradeTip) return;
    const BigInteger coins = data->GetCoinCount();
    // A negative stored count is treated as none.
    const int diamonds = std::max(0, data->GetDiamondCount());
    // The badge is set in both directions, so this must run again after spending as well as after
    // earning. The checks stop at the first one that finds something.
    UpgradeTip->SetActive(BaseTip(coins) || SkillTip(coins, diamonds) || ToolTip(diamonds));
}

}  // namespace tw::game
