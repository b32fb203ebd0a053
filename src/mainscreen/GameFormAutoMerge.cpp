// Automatic merging on the main screen: the timer bought in AutoCombineForm joins equal board
// cannons by itself, lowest level first, never at the top level.
#include <algorithm>
#include <map>
#include <vector>

#include "core/DataTables/DRParam.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

namespace {

constexpr const char* kAutoDuration = "Auto_Combine_Duration";
// Used twice by CompoundCannonCo, for the travel and again for the wait on the join tweens, so one
// automatic merge takes at least 0.5 s.
constexpr float kPairMergeSeconds = 0.25f;
// Shorter than a merge, so it is InCompound and not this pause that keeps two merges apart.
constexpr float kAfterMergeStartSeconds = 0.2f;
constexpr int kHighestScanStart = 50;

float FrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

// True while the id still resolves to an object that is not marked destroyed. CompoundCannonCo
// uses its raw cannon pointers after a wait only behind this check.
bool Alive(InstanceId id) {
    GameObject* o = GameObject::FromId(id);
    return o && !o->IsDestroyed();
}

}  // namespace

// Groups the cannons by level and takes the first group of two or more. The index map is sorted,
// so each group is in board order and the pair comes back as second, then first: slots 0, 2, 5, 7
// at levels 3, 1, 1, 3 give {5, 2}. Level 0 and the top level never enter a group.
std::optional<std::pair<int, int>> GameForm::NextAutoMergePair(const std::map<int, int>& levels, int maxLevel) {
    std::map<int, std::vector<int>> byLevel;  // level -> board indexes in board order
    for (const auto& [index, level] : levels)
        if (level > 0 && level != maxLevel) byLevel[level].push_back(index);
    if (byLevel.empty()) return std::nullopt;
    // The search starts at the lowest level present whichever value min picks: with 60 as the
    // lowest, lower_bound(50) still lands on 60.
    const int from = std::min(byLevel.begin()->first, kHighestScanStart);
    for (auto it = byLevel.lower_bound(from); it != byLevel.end(); ++it)
        if (it->second.size() >= 2) return std::pair{it->second[1], it->second[0]};
    return std::nullopt;
}

void GameForm::InitAutoMerge() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    const DRParam* row = DRParam::Find(kAutoDuration);
    // A missing, empty or unreadable parameter counts as 0, and so does a negative one.
    AutoCd = row && !row->Items.empty() && row->Items.front().Ok ? std::max(0, row->Items.front().First) : 0;
    if (!row || row->Items.empty() || !row->Items.front().Ok)
        Log::Warning(Format("Parameter '{0}' is missing or not a whole number.", kAutoDuration));
    // The time since the stored start decides, so time spent with the form closed counts too. With
    // AutoCd at 120 and 30 passed, AutoMergeCo starts at t = 30.
    const auto e = static_cast<float>(DateTime::Now() - data->GetAutoComTime());
    if (e < static_cast<float>(AutoCd)) {
        StartAutoMerge(e);
        return;
    }
    if (AutoCompoundButton) AutoCompoundButton->SetInteractable(true);
    if (AutoComSlider) AutoComSlider->SetFillAmount(0);
    if (AutoComTickText) AutoComTickText->SetText("");
}

// Stops a running timer first, so that a restart replaces it and two never count down side by
// side. A merge in progress is a sequence of its own and is not stopped.
void GameForm::StartAutoMerge(float passed) {
    if (m_AutoCor) StopSequence(m_AutoCor);
    m_AutoCor = 0;
    m_AutoCor = StartSequence(AutoMergeCo(passed));
}

void GameForm::OnAutoButtonClick() {
    // AddButtonListener has played ButtonTap.
    if (InCompound) return;
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::AutoCombineForm);
}

// Refreshes the slider and the countdown until the duration is used up and starts merges along the
// way, one at a time. The button stays disabled for the whole run.
Task GameForm::AutoMergeCo(float passed) {
    const int maxLevel = MaxCannonLevel();
    if (AutoCompoundButton) AutoCompoundButton->SetInteractable(false);
    TweenComponent* activate = ImageAuto ? TweenComponent::Find(ImageAuto, "Activate") : nullptr;
    if (activate) activate->Restart();
    const auto duration = static_cast<float>(AutoCd);
    float t = passed;
    while (t < duration) {
        t += FrameTime();
        // The fill is the share that is left: 30 of 120 gives 0.75. The last pass can take t
        // beyond the duration, hence the max(0) on the countdown and the reset of the slider after
        // the loop.
        if (AutoComSlider) AutoComSlider->SetFillAmount(1 - t / duration);
        if (AutoComTickText) AutoComTickText->SetText(CountdownText(std::max(0, static_cast<int>(duration - t))));
        if (Batteries.size() > 1 && !InCompound) {
            // Rebuilt on each pass, because drags, purchases and merges change the board between
            // frames.
            std::map<int, int> levels;
            for (const auto& [index, cannon] : Batteries) {
                // A cannon the player holds is not under its slot: it is not the timer's to take.
                if (!cannon || cannon->IsDestroyed() || cannon->parent() != SlotList[static_cast<std::size_t>(index)])
                    continue;
                if (auto* item = cannon->GetComponent<CannonUIItem>()) levels[index] = item->Level;
            }
            if (auto pair = NextAutoMergePair(levels, maxLevel)) {
                // Raised before the sequence starts, because CompoundCannonCo lowers it on both of
                // its exits, the early one included. OnOpen lowers it as well, since a merge
                // stopped halfway cannot.
                InCompound = true;
                StartSequence(CompoundCannonCo(Batteries[pair->first], Batteries[pair->second], kPairMergeSeconds));
                co_await WaitSeconds(kAfterMergeStartSeconds);
                co_await NextFrame();
                continue;
            }
        }
        co_await NextFrame();
    }
    if (AutoCompoundButton) AutoCompoundButton->SetInteractable(true);
    if (activate) {
        activate->Pause();
        activate->Rewind();
    }
    if (AutoComSlider) AutoComSlider->SetFillAmount(0);
    if (AutoComTickText) AutoComTickText->SetText("");
    // The sequence is ending, so StartAutoMerge must not find its handle and try to stop it.
    m_AutoCor = 0;
}

// Joins two board cannons of equal level in the lower slot. For slots 5 and 2 at level 3, the
// cannon of 5 travels to 2, both are removed and a level 4 cannon appears in 2. The store is not
// touched until the waits are over, so a merge cut short leaves both saved levels and the next
// open rebuilds the two cannons.
Task GameForm::CompoundCannonCo(GameObject* go1, GameObject* go2, float duration) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    auto indexOf = [this](const GameObject* go) {
        for (const auto& [index, cannon] : Batteries)
            if (cannon == go) return index;
        return -1;
    };
    const int index1 = indexOf(go1), index2 = indexOf(go2);
    auto* item1 = go1 ? go1->GetComponent<CannonUIItem>() : nullptr;
    auto* item2 = go2 ? go2->GetComponent<CannonUIItem>() : nullptr;
    if (!data || !item1 || !item2 || index1 < 0 || index2 < 0 || go1 == go2) {
        InCompound = false;
        co_return;
    }
    // The level and the ids are taken before the waits, as either cannon may be gone afterwards.
    const int level = item1->Level;
    const InstanceId id1 = go1->GetInstanceId(), id2 = go2->GetInstanceId();
    for (auto [go, item] : {std::pair{go1, item1}, std::pair{go2, item2}}) {
        go->SetParent(CachedObject(), true);
        item->SetCompundFlag();
    }
    // The cannon further along the board travels to the other.
    GameObject* mover = index1 > index2 ? go1 : go2;
    GameObject* target = mover == go1 ? go2 : go1;
    const Vec3 from = mover->transform().Position(), to = target->transform().Position();
    const InstanceId moverId = mover->GetInstanceId();
    float t = 0;
    while (t < duration) {
        t += FrameTime();
        if (GameObject* m = GameObject::FromId(moverId))
            m->transform().SetPosition(Vec3::Lerp(from, to, std::min(1.0f, t / duration)));
        co_await NextFrame();
    }
    if (Alive(id1))
        if (auto* tween = TweenComponent::Find(go1, "Left_Move")) tween->Restart();
    if (Alive(id2))
        if (auto* tween = TweenComponent::Find(go2, "Right_Move")) tween->Restart();
    co_await WaitSeconds(duration);
    if (Alive(id1)) {
        GameObject* body = go1->Find("CannonEntity");
        ShowCompoundSpaklingEffect((body ? body : go1)->transform().Position());
    }
    // The map entries have to go before AddBatteryAtSlot, which turns down a slot that still has
    // one. Both saved levels become 0 here, and AddBatteryAtSlot then writes the new level for the
    // lower slot.
    for (auto [index, id] : {std::pair{index1, id1}, std::pair{index2, id2}}) {
        if (auto it = Batteries.find(index); it != Batteries.end() && it->second == GameObject::FromId(id))
            Batteries.erase(it);
        if (Alive(id)) GameObject::Destroy(GameObject::FromId(id));
        data->SetCannonLevelByIndex(index, 0);
    }
    AddBatteryAtSlot(std::min(index1, index2), level + 1);
    InCompound = false;
}

}  // namespace tw::game
