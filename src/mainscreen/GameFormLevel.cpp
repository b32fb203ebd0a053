// Level progress and the boss challenge on the main screen: the level panel, its ready animation,
// the level press, the boss outcomes and cooldown, and the level pass.
#include <algorithm>
#include <string>

#include "bridge/SDKStatisticsEventType.h"
#include "bridge/VellSDKManager.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/DateTime.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/GuideProgress.h"
#include "mainscreen/GuideHelper.h"
#include "core/PersistentDataComponent.h"
#include "core/SoundExtension.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

namespace {

constexpr const char* kBossChallengeCD = "Boss_ChallengeCD";
// Chapter ids are the level's first number times 100 plus the second, so this is level 2-2.
constexpr int kRatingChapter = 202;

float FrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// A missing object counts as hidden, so a layout without the cooldown block behaves as if no
// cooldown were showing.
bool IsShown(const GameObject* obj) { return obj && obj->activeSelf(); }

// The tutorial's current step is the one after the stored one.
bool TutorialAt(PersistentDataComponent& data, GuideStep step) {
    // With 4 stored, the tutorial stands at step 5.
    return GuideProgress::StoredStep(data) + 1 == static_cast<int>(step);
}

const DRChapter* ChapterRow(int id) {
    const auto* table = DataTableExtension::GetTable<DRChapter>();
    return table ? table->GetDataRow(id) : nullptr;
}

void OpenForm(UIFormId id, fw::UserData userData = {}) {
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, id, std::move(userData));
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void GameForm::BindLevelFields() {
    LevelSlider = FieldComponent<tw::Image>("LevelSlider");
    LevelupButton = FieldComponent<tw::Button>("LevelupButton");
    ImageLevel = FieldObject("ImageLevel");
    BossPanel = FieldObject("BossPanel");
    TextBoss = FieldObject("TextBoss");
    ImageShinning = FieldObject("ImageShinning");
    BossSparkling = FieldObject("BossSparkling");
    BossIcon = FieldComponent<tw::Image>("BossIcon");
    BossIndicator = FieldObject("BossIndicator");
    BossCDBlock = FieldObject("BossCDBlock");
    BossCDText = FieldComponent<tw::Text>("BossCDText");
}

// The parameter is in minutes and the result in seconds, so 5 gives 300. Bad data gives 0, which
// lets the cooldown end at once.
int GameForm::BossChallengeSeconds() {
    const DRParam* row = DRParam::Find(kBossChallengeCD);
    if (!row || row->Items.empty() || !row->Items.front().Ok || row->Items.front().First < 0) {
        Log::Warning(Format("Parameter '{0}' is missing or not a whole number of minutes.", kBossChallengeCD));
        return 0;
    }
    return row->Items.front().First * 60;
}

// There is no hour part: 125 seconds read 2:05 and 3600 read 60:00. The timers that use this clamp
// their value to zero first.
std::string GameForm::CountdownText(int seconds) { return Format("{0}:{1:D2}", seconds / 60, seconds % 60); }

void GameForm::InitBossPanel() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    const int d = BossChallengeSeconds();
    const std::int64_t e = DateTime::Now() - data->GetChapterFailedTime();
    // Both values are whole seconds. With a cooldown of 300 and a failure 120 seconds ago, the
    // countdown resumes with 180 left. At exactly 300 it is still started, but it finishes without
    // waiting a frame.
    if (e > d) {
        SetShown(BossCDBlock, false);
        return;
    }
    StartBossCD(static_cast<float>(d), static_cast<float>(e));
}

void GameForm::StartBossCD(float duration, float passed) {
    // One countdown at a time: a second failure restarts it from its own stored time.
    if (m_BossCDCor) StopSequence(m_BossCDCor);
    m_BossCDCor = StartSequence(BossCDCo(duration, passed));
}

// Loads the chapter for the stored level and sets up everything that depends on it. The chapter
// must be assigned first, because the bar, the button handler and the boss picture all read it.
// When the row is missing, the method stops before wiring the button.
void GameForm::InitLevelPanel() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    SetShown(TextBoss, false);
    const Pair<int, int> level = data->GetCurrentLevel();
    // Level 3-7 becomes id 307; LevelPass splits the id the same way in reverse.
    const int id = level.First * 100 + level.Second;
    Chapter = ChapterRow(id);
    if (!Chapter) {
        Log::Error(Format("Can not find chapter '{0}' for the level panel.", id));
        return;
    }
    SetShown(BossIndicator, Chapter->Type == LevelType::Boss);
    UpdateLevelText(Chapter);
    ReplaceButtonListener(LevelupButton, [this] { OnLevelButtonClick(); });
    UpdateLevelPanel();
    UpdateBossIcon();
}

void GameForm::UpdateBossIcon() {
    if (!BossIcon || !Chapter) return;
    const std::string asset = AssetUtility::GetFishTextureAssets(Chapter->Icon);
    SpritePtr sprite = SpriteCache::Instance().Get(asset);
    // A placeholder is treated like a missing picture, so the icon keeps what it showed before.
    if (!sprite || sprite->placeholder) {
        Log::Warning(Format("Can not load the fish picture '{0}' of chapter '{1}'.", asset, Chapter->Id()));
        return;
    }
    BossIcon->SetSprite(sprite);
    // White leaves the sprite's own colours untinted.
    BossIcon->color = Color::White();
}

// --- the bar ----------------------------------------------------------------------------------------

bool GameForm::LevelBarFull() const {
    PersistentDataComponent* data = GameEntry::PersistentData;
    // A score equal to the target is already full. Without data or a chapter the bar counts as not
    // full.
    return data && Chapter && data->GetScore() >= Chapter->Target;
}

// Brings the bar, the button and the ready animation in line with the score. It may be called
// often: a full bar leaves an animation alone that has already been started, and a partial one
// glides on from wherever it stands.
void GameForm::UpdateLevelPanel() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data || !Chapter) return;
    if (LevelBarFull()) {
        // A running animation would pull the full bar back to its old target.
        if (LevelSliderCor) StopSequence(LevelSliderCor);
        LevelSliderCor = 0;
        if (LevelSlider) LevelSlider->SetFillAmount(1);
        GuideHelper& guide = GuideHelper::Instance();
        // The boss step of the tutorial is shown on a boss chapter alone; on a common chapter with
        // a full bar it has to wait.
        if (guide.GetCurrentStep() == GuideStep::BossChanllenge) {
            if (Chapter->Type == LevelType::Boss) guide.Guide(GuideStep::BossChanllenge);
        } else if (guide.GetCurrentStep() == GuideStep::Levelup) {
            guide.Guide(GuideStep::Levelup);
        }
        // The button is enabled by a full bar alone. During a boss cooldown it can still be
        // pressed, and OnLevelButtonClick turns the press away.
        if (LevelupButton) LevelupButton->SetInteractable(true);
        PlayLevelupAnim();
        return;
    }
    if (LevelupButton) LevelupButton->SetInteractable(false);
    if (LevelSliderCor) StopSequence(LevelSliderCor);
    // The bar moves to the share reached: a score of 30 against a target of 120 gives 0.25.
    const BigInteger& target = Chapter->Target;
    // A zero target is always full (above), so the ratio never divides by zero.
    LevelSliderCor = StartSequence(SetLevelSliderCo(0.4f, data->GetScore().DivideFloat(target)));
}

Task GameForm::SetLevelSliderCo(float duration, float value) {
    if (!LevelSlider) co_return;
    // Starting from the present fill means an animation that replaces another continues without a
    // jump.
    const float from = LevelSlider->Fill();
    float t = 0;
    // One step in each frame's sequence phase: an end-of-frame wait begun at open or in an event
    // handler would resume in the same frame and count that frame twice.
    while (t < duration) {
        t += FrameTime();
        // A straight blend over the duration. Going from 0.2 to 0.6 in 0.4 seconds, the bar stands
        // at 0.3 after 0.1. The cap stops the last step from overshooting when a frame runs past
        // the end.
        LevelSlider->SetFillAmount(from + (value - from) * std::min(1.0f, t / duration));
        co_await NextFrame();
    }
    LevelSlider->SetFillAmount(value);
    LevelSliderCor = 0;
}

// --- ready animation --------------------------------------------------------------------------------

void GameForm::PlayLevelupAnim() {
    if (!Chapter) return;
    // The boss banner plays once per challenge. It waits while the cooldown block is up, and
    // bossAnimPlayed holds it back until a cooldown ends or a common level's animation clears it.
    if (!IsShown(BossCDBlock) && Chapter->Type == LevelType::Boss && !bossAnimPlayed) {
        SetShown(TextBoss, true);
        if (TweenComponent* rotate = BossPanel ? TweenComponent::FindInChildren(BossPanel, "Boss_Rotate") : nullptr)
            rotate->Restart();
        bossAnimPlayed = true;
        // The shine takes its colour from the banner's first child, made fully opaque. If that
        // child or its image is absent, the shine keeps its earlier colour.
        GameObject* first = TextBoss && !TextBoss->children().empty() ? TextBoss->children().front().get() : nullptr;
        if (auto* image = first ? first->GetComponent<tw::Image>() : nullptr) {
            Color c = image->color;
            c.a = 1;
            ChangeShinningColor(c);
        }
        SetShown(ImageShinning, true);
    }
    // LevelupPlaying keeps repeated panel updates from restarting the animation; LevelPass clears
    // it. Clearing bossAnimPlayed here readies the banner for the next boss chapter.
    if (Chapter->Type == LevelType::Common && !LevelupPlaying) {
        bossAnimPlayed = false;
        SetShown(ImageLevel, true);
        if (TweenComponent* edge = ImageLevel ? TweenComponent::Find(ImageLevel, "Edge_LVup") : nullptr)
            edge->Restart();
        LevelupPlaying = true;
        if (auto* image = ImageLevel ? ImageLevel->GetComponent<tw::Image>() : nullptr) {
            Color c = image->color;
            c.a = 1;
            ChangeShinningColor(c);
        }
        SetShown(ImageShinning, true);
    }
}

// Both callers set the colour before showing the shine, so it does not appear in the previous
// level's colour.
void GameForm::ChangeShinningColor(Color color) {
    if (!ImageShinning) return;
    for (tw::Image* image : ImageShinning->GetComponentsInChildren<tw::Image>(true)) image->color = color;
    if (auto* particles = ImageShinning->GetComponentInChildren<ParticleSystem>(true)) particles->startColor = color;
}

void GameForm::PlayBossSparkling() {
    if (!BossSparkling) return;
    SetShown(BossSparkling, true);
    if (TweenComponent* t = TweenComponent::Find(BossSparkling, "Boss_Sparkling")) t->Play();
}

void GameForm::StopBossSparkling() {
    if (!BossSparkling) return;
    if (TweenComponent* t = TweenComponent::Find(BossSparkling, "Boss_Sparkling")) t->TogglePause();
    SetShown(BossSparkling, false);
}

// --- the level press and the boss outcomes ----------------------------------------------------------

void GameForm::OnLevelButtonClick() {
    // AddButtonListener has played ButtonTap.
    PersistentDataComponent* data = GameEntry::PersistentData;
    // The shine goes out on every press, even one that is ignored further down.
    SetShown(ImageShinning, false);
    if (!data || !Chapter) return;
    if (Chapter->Type == LevelType::Boss) {
        // The tutorial step is passed before the fighting test, so a press that opens nothing
        // still completes it.
        if (TutorialAt(*data, GuideStep::BossChanllenge)) GuideHelper::Instance().PassGuide(GuideStep::BossChanllenge);
        // This blocks a second fight during the first and also during the cooldown, since BossCDCo
        // keeps BossFighting raised while it counts.
        if (BossFighting) return;
        if (BossPanel) TweenComponent::TogglePauseAll(BossPanel);
        SetShown(TextBoss, false);
        // The same form serves two purposes: with a chapter it opens the challenge, without one
        // the failure banner.
        OpenForm(UIFormId::BossForm, Chapter);
        BossFighting = true;
        PlayBossSparkling();
        return;
    }
    BossFighting = false;
    if (TutorialAt(*data, GuideStep::Levelup)) GuideHelper::Instance().PassGuide(GuideStep::Levelup);
    if (ImageLevel) TweenComponent::TogglePauseAll(ImageLevel);
    // LevelupPlaying stays raised after the press, so the animation does not start again before
    // the level is passed.
    SetShown(ImageLevel, false);
    // The last chapter has nothing to move on to, so no pass form opens for it.
    if (Chapter->NextChapter()) OpenForm(UIFormId::LevelPassForm, Chapter);
}

void GameForm::OnBossFormEvent(int eventType) {
    using T = GameFormEvent::GameFormEventType;
    switch (static_cast<T>(eventType)) {
        case T::BossKilled:
            StopBossSparkling();
            BossFighting = false;
            if (Chapter && Chapter->NextChapter()) OpenForm(UIFormId::LevelPassForm, Chapter);
            break;
        // BossFighting is left raised here. The countdown started by BossFormFailed raises it
        // again and lowers it at its end.
        case T::BossGone:
            StopBossSparkling();
            OpenForm(UIFormId::BossForm);  // no chapter: the failure banner
            break;
        case T::BossFormFailed:
            // The time is stored so that InitBossPanel can resume the countdown when the main
            // screen is opened again.
            if (PersistentDataComponent* data = GameEntry::PersistentData) data->SetChapterFailedTime(DateTime::Now());
            StartBossCD(static_cast<float>(BossChallengeSeconds()), 0);
            break;
        default: break;
    }
}

// Counts the cooldown down on screen and locks the boss challenge meanwhile. The passed time is in
// seconds, 0 after a fresh failure.
Task GameForm::BossCDCo(float duration, float passed) {
    BossFighting = true;
    float t = passed;
    SetShown(BossCDBlock, true);
    while (t < duration) {
        t += FrameTime();
        const int s = static_cast<int>(duration - t);
        if (BossCDText) BossCDText->SetText(CountdownText(std::max(0, s)));
        co_await NextFrame();  // see SetLevelSliderCo: one step a frame
    }
    // The block must be hidden and bossAnimPlayed cleared before the call at the end, because
    // PlayLevelupAnim refuses to show the banner while either stands in its way.
    SetShown(BossCDBlock, false);
    if (BossCDText) BossCDText->SetText("");
    m_BossCDCor = 0;
    bossAnimPlayed = false;
    BossFighting = false;
    // The banner comes back only while the bar is still full.
    if (LevelBarFull()) PlayLevelupAnim();
}

// --- level pass -------------------------------------------------------------------------------------

void GameForm::LevelPass(const BigInteger& reward) {
    // Pays the reward, moves the form and the saved data to the next chapter, then refreshes what
    // depends on the level. The later steps read the new chapter and the new saved level, so they
    // follow both changes.
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    data->AddCoinCount(reward);
    const DRChapter* next = Chapter ? Chapter->NextChapter() : nullptr;
    if (!next) {
        // The reward stays paid; the level stays where it is.
        Log::Error(Format("Level pass from chapter '{0}' has no next chapter.", Chapter ? Chapter->Id() : 0));
        return;
    }
    // A copy is needed because Chapter is replaced on the next line. Chapter cannot be null here,
    // since the next row was found through it.
    const std::string oldIcon = Chapter->Icon;
    Chapter = next;
    SetShown(BossIndicator, Chapter->Type == LevelType::Boss);
    if (Chapter->Icon != oldIcon) UpdateBossIcon();
    // The score is reset before the panel is updated; otherwise the old score would be measured
    // against the new target and could fill the bar at once.
    data->SetScore(BigInteger(0));
    const int id = Chapter->Id();
    // Id 307 is saved as level 3-7.
    data->SetCurrentLevel(id / 100, id % 100);
    if (GameObject* sdkObject = Global::SDKManager())
        if (auto* sdk = sdkObject->GetComponent<VellSDKManager>()) {
            // The chapter label is filled in before the event is sent, since the event is named by
            // its type alone.
            sdk->ChapterUnlock.TW_Chap = Format("{0}-{1}", id / 100, id % 100);
            sdk->SendEvent(SDKStatisticsEventType::ChapterUnlock);
        }
    UpdateLevelText(Chapter);
    UpdateLevelPanel();
    UnlockSlotsForChapter(id);
    const std::pair<const char*, DRUpgrade::UpCategory> tools[] = {
        {"ElecToolButton", DRUpgrade::UpCategory::Electrified},
        {"LaserToolButton", DRUpgrade::UpCategory::Laser},
        {"WeakToolButton", DRUpgrade::UpCategory::PolluteWeak}};
    // Buttons that are already showing are skipped, so the check runs just for tools still hidden.
    for (const auto& [field, category] : tools)
        if (GameObject* button = FieldObject(field); button && !button->activeSelf()) CheckToolAvailability(category);
    UpdateSaleEffect();
    // Lets the ready animation play again when the next common level's bar is full.
    LevelupPlaying = false;
    if (id == kRatingChapter) OpenForm(UIFormId::RatingForm);
}

}  // namespace tw::game
