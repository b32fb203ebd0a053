#pragma once
// Whatever asks for a rewarded video (a form, a list item) hears back through this.
#include "core/AdType.h"

namespace tw::game {

class IAdSource {
public:
    // A pending request of an asker that goes away is dropped, so the bridge never calls a dead one.
    virtual ~IAdSource();
    // played: watched to the end (true) or could not be shown (false).
    virtual void AdEvent(bool played, AdType adType) = 0;
};

}  // namespace tw::game
