/*
 * Holds the registered tutorial helper and passes steps through it, or on the save store when none
 * is registered.
 */
#include "core/IGuideHelper.h"

#include "core/GameEntry.h"
#include "core/GuideProgress.h"

namespace tw::game {

namespace {
IGuideHelper* s_Current = nullptr;
}

IGuideHelper* IGuideHelper::Current() { return s_Current; }
void IGuideHelper::SetCurrent(IGuideHelper* helper) { s_Current = helper; }

void IGuideHelper::PassIfCurrent(GuideStep step) {
    if (IGuideHelper* h = Current()) {
        if (h->GetCurrentStep() == step) h->PassGuide(step);
        return;
    }
    PersistentDataComponent* data = GameEntry::PersistentData;
    // Steps go strictly in order: with 3 stored, 4 passes and 5 is ignored.
    if (data && GuideProgress::StoredStep(*data) + 1 == static_cast<int>(step)) GuideProgress::PassGuide(*data, step);
}

}  // namespace tw::game
