/*
 * Keeps the tutorial's progress as one number in the save store.
 */
#include "core/GuideProgress.h"

#include "core/PersistentDataComponent.h"
#include "core/SDKBridgeSeam.h"

namespace tw::game {

int GuideProgress::StoredStep(PersistentDataComponent& data) { return data.GetIntValue(SeqGuideKey, 0); }

bool GuideProgress::HasPassGuide(PersistentDataComponent& data, GuideStep step) {
    return StoredStep(data) >= static_cast<int>(step);
}

void GuideProgress::PassGuide(PersistentDataComponent& data, GuideStep step) {
    // With 5 stored, steps 0 to 5 all count as passed, so passing 3 ends here.
    if (HasPassGuide(data, step)) return;
    SDKBridgeSeam::SendGuide(static_cast<int>(step));
    data.SetIntValue(SeqGuideKey, static_cast<int>(step));
}

}  // namespace tw::game
