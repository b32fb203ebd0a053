#pragma once
// The tutorial as the layers below the main screen see it. The sea passes its steps (aiming,
// the electric net) through here; the main screen's GuideHelper implements it and registers
// itself while it lives. With no helper running, steps are passed on the store alone.
#include "core/GuideStep.h"

namespace tw::game {

class IGuideHelper {
public:
    virtual ~IGuideHelper() = default;

    // The running tutorial, or nullptr.
    static IGuideHelper* Current();
    static void SetCurrent(IGuideHelper* helper);
    // Passes the step when it is the current one; otherwise does nothing.
    static void PassIfCurrent(GuideStep step);

    virtual GuideStep GetCurrentStep() const = 0;
    virtual void PassGuide(GuideStep step) = 0;
};

}  // namespace tw::game
