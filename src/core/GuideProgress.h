#pragma once
// The tutorial's stored progress: the highest step passed, under "SeqGuideNumber". The tutorial
// itself (hands, mask) builds on these.
#include "core/GuideStep.h"

namespace tw::game {

class PersistentDataComponent;

class GuideProgress {
public:
    GuideProgress() = delete;

    static constexpr const char* SeqGuideKey = "SeqGuideNumber";

    static int StoredStep(PersistentDataComponent& data);
    // Stored value >= step.
    static bool HasPassGuide(PersistentDataComponent& data, GuideStep step);
    // A step not passed before is reported to analytics (once) and stored. An earlier step leaves
    // the store alone: progress never goes back.
    // At every start the game entry passes Done, so the tutorial counts as finished.
    static void PassGuide(PersistentDataComponent& data, GuideStep step);
};

}  // namespace tw::game
