/*
 * Shows the tutorial on the main screen: a pointing hand with a tip, a ring for manual fire and a
 * mask form for steps 1 to 4. Start notes the screen's serial id, loads the templates and points
 * at the stored step's successor where that applies. Guide chooses target and animation and has
 * the hand created; PassGuide stores progress, removes the hand and leads on through the early
 * steps. Screen, hands and ring are kept as ids and looked up at each use, so one that has gone
 * reads as null. Some later steps requested too early wait in DelayGuide.
 */
#include "mainscreen/GuideHelper.h"

#include <algorithm>
#include <cmath>

#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "core/UIForms.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/GuideMaskForm.h"

namespace tw::game {

namespace {

// Loads a template once; the path when it parses, empty (logged) when it does not.
std::string LoadTemplate(const std::string& asset) {
    // An empty result means "not loaded". Start tests for it, so a failed load is tried again with
    // the next main screen.
    Engine* engine = Engine::Current();
    if (!engine) return {};
    std::string error;
    if (!engine->templates().Load(asset, &error)) {
        Log::Error("Cannot load the tutorial's template '" + asset + "': " + error);
        return {};
    }
    return asset;
}

// A completion callback that only reaches a hand still alive.
void OnTweenDone(GameObject* obj, const char* id, std::function<void(GameObject&)> then) {
    TweenComponent* t = obj ? TweenComponent::Find(obj, id) : nullptr;
    if (!t) return;
    // The callback keeps the id, not the pointer, since the object may be destroyed before its
    // tween ends.
    const InstanceId handle = obj->GetInstanceId();
    t->OnComplete.Set([handle, then = std::move(then)] {
        if (GameObject* live = GameObject::FromId(handle)) then(*live);
    });
}

void PlayFirstTipsIn(GameObject& hand) {
    // A tween on the hand itself is passed over, and just the first one on another object plays.
    // That object is switched on before its tween restarts.
    for (TweenComponent* t : TweenComponent::FindAll(&hand, "Tips_In"))
        if (t->gameObject() != &hand) {
            t->gameObject()->SetActive(true);
            t->Restart();
            return;
        }
}

}  // namespace

GuideHelper& GuideHelper::Instance() { return Engine::Get().RunScoped<GuideHelper>(); }

GuideHelper::GuideHelper() { IGuideHelper::SetCurrent(this); }

GuideHelper::~GuideHelper() {
    // Withdraws only its own registration, so a helper that has registered since stays in place.
    if (IGuideHelper::Current() == this) IGuideHelper::SetCurrent(nullptr);
}

// Null when Start got no screen (serial 0), when the form is closed, or when its logic is not a
// GameForm.
GameForm* GuideHelper::GetGameForm() const {
    if (!GameEntry::UI || GameFormSerial == 0) return nullptr;
    fw::UIForm* f = GameEntry::UI->GetUIForm(GameFormSerial);
    return f && f->IsOpen() ? dynamic_cast<GameForm*>(f->Logic()) : nullptr;
}

// Null both for a step that never had a hand and for one whose hand has been destroyed.
GameObject* GuideHelper::Hand(GuideStep step) const {
    auto it = StepHands.find(step);
    return it == StepHands.end() ? nullptr : GameObject::FromId(it->second);
}

// The stored number is the last step passed, so 4 stored means step 5 is current. Without data the
// answer is UnKnown.
GuideStep GuideHelper::GetCurrentStep() const {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return GuideStep::UnKnown;
    return static_cast<GuideStep>(GuideProgress::StoredStep(*data) + 1);
}

bool GuideHelper::HasPassGuide(GuideStep step) const {
    PersistentDataComponent* data = GameEntry::PersistentData;
    return data && GuideProgress::HasPassGuide(*data, step);
}

// Writes the step as given, without comparing it with the stored one, so it can also move progress
// back. The flag is ignored.
void GuideHelper::SetGuideState(GuideStep step, bool /*hasPass*/) {
    if (PersistentDataComponent* data = GameEntry::PersistentData) data->SetIntValue(SeqGuideKey, static_cast<int>(step));
}

void GuideHelper::Start(GameForm* gameForm) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    // Without persistent data the tutorial counts as finished.
    const int s = data ? GuideProgress::StoredStep(*data) : static_cast<int>(GuideStep::Done);
    // Set before any hand is created, because Guide finds the screen through this number.
    GameFormSerial = gameForm ? gameForm->UIForm().SerialId() : 0;
    // A new main screen: hands of an earlier one went with it.
    StepHands.clear();
    CircleObj = 0;
    if (HandTemplate.empty()) HandTemplate = LoadTemplate(AssetUtility::GetEntityAsset(kHandAsset));
    // Hand first, then circle: the manual-fire step needs both templates and is therefore started
    // from OnCircleTemplate.
    if (!HandTemplate.empty()) OnHandTemplate(s);
    if (CircleTemplate.empty()) CircleTemplate = LoadTemplate(AssetUtility::GetEntityAsset(kCircleAsset));
    if (!CircleTemplate.empty()) OnCircleTemplate(s);
}

// A stored 0, 1 or 2 leads to step 1, 2 or 3. Beyond that, a step that was asked for too early is
// pointed at now.
void GuideHelper::OnHandTemplate(int s) {
    if (s <= 2) Guide(static_cast<GuideStep>(s + 1));
    else if (DelayGuide != GuideStep::UnKnown) Guide(DelayGuide);
}

// Stands apart from OnHandTemplate because CreateManualFireGuideHand gives up while the circle
// template is missing.
void GuideHelper::OnCircleTemplate(int s) {
    if (s == static_cast<int>(GuideStep::ManualFire) - 1) Guide(GuideStep::ManualFire);
}

void GuideHelper::PassGuide(GuideStep step) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // Tested before the step is stored, as afterwards it would count as passed. Passing step 3
    // still leads on to 4; later steps are started from elsewhere, and passing a step again does
    // not point at the next one twice.
    if (!GuideProgress::HasPassGuide(*data, step) && static_cast<int>(step) <= 3)
        Guide(static_cast<GuideStep>(static_cast<int>(step) + 1));
    // Reports the step once, stores it in any case.
    GuideProgress::PassGuide(*data, step);
    // Done even for a step passed earlier, so no hand stays behind.
    DestoryGuideHand(step);
    if (step == GuideStep::ManualFire) {
        if (GameObject* ring = Circle()) GameObject::Destroy(ring);
        CircleObj = 0;
    }
    // Any pass drops the waiting step, so a later Start does not point at an outdated one.
    DelayGuide = GuideStep::UnKnown;
}

// For steps 1 to 4 the mask is brought up first, whether or not a hand can be made. The switch
// then picks the node to point at and the hand's animation number.
void GuideHelper::Guide(GuideStep step) {
    const int n = static_cast<int>(step);
    if (n >= 1 && n <= 4 && GameEntry::UI) {
        // Kept for a mask that is still loading and so cannot be told directly.
        m_MaskStep = step;
        fw::UIForm* open = UIForms::Find(*GameEntry::UI, UIFormId::GuideMaskForm);
        auto* mask = open ? dynamic_cast<GuideMaskForm*>(open->Logic()) : nullptr;
        if (mask) mask->Guide(step);
        // A mask already on its way opens with the latest step.
        else if (m_MaskSerial == 0 || !GameEntry::UI->IsLoadingUIForm(m_MaskSerial))
            m_MaskSerial = UIForms::Open(*GameEntry::UI, UIFormId::GuideMaskForm, step).value_or(0);
    }
    const char* path = nullptr;
    int anim = 1;
    GameForm* form = GetGameForm();
    switch (step) {
        case GuideStep::BuyCannon: path = kBuyPath; break;
        case GuideStep::CannonCompound:
            path = kBoard2Path;
            anim = 2;
            break;
        case GuideStep::PutCannon:
            // The hand starts from whichever cannon is there: with place 0 of the board taken it
            // uses the first path and animation 3, otherwise the second path and animation 4.
            if (form && form->Batteries.count(0)) {
                path = kBoard1Path;
                anim = 3;
            } else {
                path = kBoard2Path;
                anim = 4;
            }
            break;
        // This step has a ring as well as a hand, so it has a builder of its own.
        case GuideStep::ManualFire: CreateManualFireGuideHand(); return;
        case GuideStep::Levelup:
        case GuideStep::BossChanllenge:
        case GuideStep::UseTool:
        case GuideStep::ToolCDGuide:
            // Within this group, numbers up to 5 and number 8 point at the level button, the
            // others at the net's button.
            path = n <= 5 || n == 8 ? kLevelButtonPath : kElecToolPath;
            // These steps are remembered until Start can show them. There is room for one, so a
            // later request replaces an earlier one.
            if (HandTemplate.empty() || !form) {
                DelayGuide = step;
                return;
            }
            break;
        default: return;
    }
    // The early steps need no memory: Start derives them again from the stored progress.
    if (!form || HandTemplate.empty()) return;
    CreateGuideHandFormUI(step, GameFormSerial, path, {}, anim, false);
}

GameObject* GuideHelper::CreateGuideHandFormUI(GuideStep step, int uiFormId, const std::string& nodeName, Vec3 offset,
                                               int animFlag, bool toNodeChild) {
    if (!GameEntry::UI || HandTemplate.empty()) return nullptr;
    fw::UIForm* f = GameEntry::UI->GetUIForm(uiFormId);
    GameObject* root = f ? f->Handle() : nullptr;
    GameObject* node = root ? root->Find(nodeName) : nullptr;
    if (!node) {
        Log::Warning("The tutorial finds no '" + nodeName + "' to point at.");
        return nullptr;
    }
    // A repeated request gets the hand already there, so hands do not pile up on one step.
    if (GameObject* existing = Hand(step)) return existing;
    GameObject* hand = nullptr;
    // With toNodeChild the hand becomes a sibling of the node, not its child, and shares its local
    // coordinates.
    if (toNodeChild && node->parent()) {
        hand = InstantiateUI(HandTemplate, node->parent());
        if (!hand) return nullptr;
        const Vec3 p = node->transform().LocalPosition();
        // The hand keeps its own z, so its depth does not follow the node's.
        hand->transform().SetLocalPosition({p.x + offset.x, p.y + offset.y, hand->transform().LocalPosition().z});
    } else {
        hand = InstantiateUI(HandTemplate, root);
        if (!hand) return nullptr;
        // World positions are used here because the node may lie deep below the root, where its
        // local position has another origin.
        hand->transform().SetPosition(node->transform().Position() + offset);
    }
    SetTip(hand, TipTerm(step));
    // Comes after the placement, since it measures from where the hand now stands.
    KeepTipOnScreen(hand);
    // The empty first entry lets animation numbers 1 to 4 serve as indexes; other numbers start no
    // further motion.
    static constexpr const char* kAnims[] = {"", "Guide_Zoom", "Guide_Combine", "Guide_SettleL", "Guide_SettleR"};
    const char* next = animFlag >= 1 && animFlag <= 4 ? kAnims[animFlag] : nullptr;
    const InstanceId nodeId = node->GetInstanceId();
    // Runs once the hand has arrived: its motion starts, the tip is moved clear of the target, and
    // only then does the tip play in, already at its final place.
    OnTweenDone(hand, "Guide_In", [this, step, nodeId, next](GameObject& h) {
        if (next)
            if (TweenComponent* t = TweenComponent::FindInChildren(&h, next)) t->Restart();
        // What lies around the control has settled by now (the boss banner shows with the full bar).
        if (GameObject* target = GameObject::FromId(nodeId)) KeepTipClearOf(&h, TipKeepOut(step, *target));
        PlayFirstTipsIn(h);
    });
    // Started after the callback is attached, so the end of the tween cannot be missed.
    if (TweenComponent* in = TweenComponent::Find(hand, "Guide_In")) in->Restart();
    StepHands[step] = hand->GetInstanceId();
    return hand;
}

// Plays as a chain: the hand comes in, then the ring, then the tip. The links hold ids, so an
// object destroyed on the way ends the chain harmlessly.
void GuideHelper::CreateManualFireGuideHand() {
    GameForm* form = GetGameForm();
    if (!form || HandTemplate.empty() || CircleTemplate.empty()) return;
    // Checked before anything is created, so a second call adds neither ring nor hand.
    if (Hand(GuideStep::ManualFire)) return;
    GameObject* root = form->CachedObject();
    GameObject* ring = InstantiateUI(CircleTemplate, root);
    if (ring) {
        // Hidden until the hand is in. StepAsideForDialogs leaves inactive objects alone and so
        // does not bring it out early.
        ring->SetActive(false);
        ring->transform().SetLocalPosition(ring->transform().LocalPosition() + kAimOffset);
        CircleObj = ring->GetInstanceId();
    }
    GameObject* hand = InstantiateUI(HandTemplate, root);
    if (!hand) return;
    // The same offset as the ring's, so the two keep their relative position from the templates.
    hand->transform().SetLocalPosition(hand->transform().LocalPosition() + kAimOffset);
    SetTip(hand, TipTerm(GuideStep::ManualFire));
    KeepTipOnScreen(hand);
    const InstanceId ringId = CircleObj;
    OnTweenDone(hand, "Guide_In", [ringId](GameObject& h) {
        GameObject* r = GameObject::FromId(ringId);
        // Without a ring the tip plays at once; otherwise it would wait for a tween that never
        // runs.
        if (!r) {
            PlayFirstTipsIn(h);
            return;
        }
        r->SetActive(true);
        const InstanceId handId = h.GetInstanceId();
        OnTweenDone(r, "Circle_In", [handId](GameObject&) {
            if (GameObject* live = GameObject::FromId(handId)) PlayFirstTipsIn(*live);
        });
        if (TweenComponent* c = TweenComponent::Find(r, "Circle_In")) c->Restart();
    });
    if (TweenComponent* in = TweenComponent::Find(hand, "Guide_In")) in->Restart();
    StepHands[GuideStep::ManualFire] = hand->GetInstanceId();
}

// Changes the text of the hand already at the tool button, pauses its zoom and plays the tip in
// again. Without a hand it does nothing.
void GuideHelper::GuideToolTip() {
    GameObject* hand = Hand(GuideStep::UseTool);
    if (!hand) return;
    SetTip(hand, "Tools_Text");
    if (TweenComponent* zoom = TweenComponent::FindInChildren(hand, "Guide_Zoom")) zoom->Pause();
    PlayFirstTipsIn(*hand);
}

// Works from the present state: while the Popup group holds a form, visible hands and the ring are
// hidden and noted, and once it is empty the noted ones return. Calling it again under the same
// dialog adds nothing, since they are inactive by then.
void GuideHelper::StepAsideForDialogs() {
    fw::UIGroup* popups = GameEntry::UI ? GameEntry::UI->GetUIGroup("Popup") : nullptr;
    const bool covered = popups && popups->FormCount() > 0;
    if (!covered) {
        // Ids whose object was destroyed in the meantime, say by a passed step, are skipped.
        for (InstanceId id : m_HiddenForDialog)
            if (GameObject* obj = GameObject::FromId(id)) obj->SetActive(true);
        m_HiddenForDialog.clear();
        return;
    }
    // Steps 1-3 live under the mask form, which hides their hands itself.
    std::vector<GameObject*> shown;
    for (GuideStep s : {GuideStep::ManualFire, GuideStep::Levelup, GuideStep::UseTool, GuideStep::ToolCDGuide,
                        GuideStep::BossChanllenge})
        if (GameObject* hand = Hand(s)) shown.push_back(hand);
    if (GameObject* ring = GameObject::FromId(CircleObj)) shown.push_back(ring);
    for (GameObject* obj : shown) {
        if (!obj->activeSelf()) continue;  // hidden on purpose (the ring before its hand is in)
        obj->SetActive(false);
        m_HiddenForDialog.push_back(obj->GetInstanceId());
    }
}

void GuideHelper::DestoryGuideHand(GuideStep step) {
    auto it = StepHands.find(step);
    if (it == StepHands.end()) return;
    if (GameObject* hand = GameObject::FromId(it->second)) GameObject::Destroy(hand);
    // The entry goes even if the object was already gone, so the step can get a new hand.
    StepHands.erase(it);
}

void GuideHelper::KeepTipOnScreen(GameObject* hand) {
    GameObject* tip = hand ? hand->Find("Tip") : nullptr;
    Engine* engine = Engine::Current();
    if (!tip || !engine) return;
    // Above the hand, or below it near the top edge; never past the sides.
    const Vec2 canvas = engine->CanvasSize();
    const Vec3 at = hand->transform().Position();
    const Vec2 size = tip->rect().sizeDelta;
    Vec3 local = tip->transform().LocalPosition();
    // The distance without its sign, so a tip already turned below the hand can come back above
    // it.
    const float above = std::abs(local.y);
    // On a canvas 1000 high, a hand at 900 with a tip 80 away and 60 high would reach 1010, beyond
    // the limit of 980, so the tip goes to -80.
    local.y = at.y + above + size.y / 2 > canvas.y - 20 ? -above : above;
    const float margin = 20;
    const float left = at.x + local.x - size.x / 2, right = at.x + local.x + size.x / 2;
    // A left edge at 5 moves the tip 15 to the right, onto the margin of 20. The left side is
    // tested first, so a tip too wide for the canvas lines up there.
    if (left < margin) local.x += margin - left;
    else if (right > canvas.x - margin) local.x -= right - (canvas.x - margin);
    tip->transform().SetLocalPosition(local);
}

// The area the tip must not cover: the target, widened for two steps by what else the player has
// to see. Without a main screen it is the target alone.
Rect GuideHelper::TipKeepOut(GuideStep step, GameObject& node) const {
    Rect area = node.WorldRect();
    // Grows the area to the smallest rectangle around both: (0, 0, 10, 10) and (20, 5, 10, 10)
    // give (0, 0, 30, 15). Null adds nothing.
    auto add = [&area](const GameObject* obj) {
        if (!obj) return;
        const Rect r = obj->WorldRect();
        const float x0 = std::min(area.x, r.x), y0 = std::min(area.y, r.y);
        const float x1 = std::max(area.x + area.w, r.x + r.w), y1 = std::max(area.y + area.h, r.y + r.h);
        area = {x0, y0, x1 - x0, y1 - y0};
    };
    GameForm* form = GetGameForm();
    if (!form) return area;
    // The cannon goes from the board into the fire row: the tip must leave both visible.
    if (step == GuideStep::PutCannon) add(form->GetPutFireGuideObject());
    // The boss banner under the level button says what the press does.
    if (step == GuideStep::BossChanllenge) add(form->TextBoss);
    return area;
}

// Moves the tip up or down only, so the sideways fit made by KeepTipOnScreen is kept.
void GuideHelper::KeepTipClearOf(GameObject* hand, const Rect& area) {
    GameObject* tip = hand ? hand->Find("Tip") : nullptr;
    if (!tip) return;
    // Worked out from the hand's resting place: while it zooms in its scale is not yet 1.
    const Vec3 at = hand->transform().Position();
    const Vec2 size = tip->rect().sizeDelta;
    Vec3 local = tip->transform().LocalPosition();
    const float bottom = at.y + local.y - size.y / 2, top = at.y + local.y + size.y / 2;
    const float left = at.x + local.x - size.x / 2, right = at.x + local.x + size.x / 2;
    // Strict comparisons: a tip that merely touches the area stays where it is.
    const bool overlaps = left < area.x + area.w && area.x < right && bottom < area.y + area.h && area.y < top;
    if (!overlaps) return;
    constexpr float kGap = 12;
    // The tip leaves on the side of the hand it is already on. With the area's top at 150 and the
    // tip's bottom at 130 it rises by 32, so its bottom ends at 162, kGap above the area.
    if (local.y >= 0) local.y += area.y + area.h + kGap - bottom;
    else local.y -= top - (area.y - kGap);
    tip->transform().SetLocalPosition(local);
}

// Sets a term, not finished wording. A hand without a Text is left unchanged.
void GuideHelper::SetTip(GameObject* hand, const std::string& term) {
    if (!hand) return;
    if (auto* text = hand->GetComponentInChildren<tw::Text>(true)) text->SetTerm(term);
}

// The terms are spelled out because they do not always follow the step names: ToolCDGuide uses
// "Guide_ToolCD". A step without a tip gives an empty term.
const char* GuideHelper::TipTerm(GuideStep step) {
    switch (step) {
        case GuideStep::BuyCannon: return "Guide_BuyCannon";
        case GuideStep::CannonCompound: return "Guide_CannonCompound";
        case GuideStep::PutCannon: return "Guide_PutCannon";
        case GuideStep::ManualFire: return "Guide_ManualFire";
        case GuideStep::Levelup: return "Guide_Levelup";
        case GuideStep::UseTool: return "Guide_UseTool";
        case GuideStep::ToolCDGuide: return "Guide_ToolCD";
        case GuideStep::BossChanllenge: return "Guide_BossChallenge";
        default: return "";
    }
}

}  // namespace tw::game
