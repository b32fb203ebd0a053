#pragma once
// The real game, booted once for a whole fuzzing run and left on its main screen: templates and
// platform messages are only meaningful against the running game (its components registered, its
// forms and bridge in place).
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "support/GameRun.h"

namespace tw::fuzz {

inline tw::test::GameRun& BootedGame() {
    static tw::test::GameRun* run = [] {
        auto* r = new tw::test::GameRun(tw::test::RunOptions().LogAt("none").Ads(app::AdsMode::Complete));
        if (!r->UntilMainScreen()) {
            std::fprintf(stderr, "The game did not reach its main screen; nothing to fuzz against.\n");
            std::exit(2);
        }
        QuietLog();
        return r;
    }();
    return *run;
}

}  // namespace tw::fuzz
