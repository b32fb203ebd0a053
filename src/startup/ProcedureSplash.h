#pragma once
// The splash scene is up: remember it as the current scene and go on to preload.
#include "startup/ProcedureBase.h"

namespace tw::game {

class ProcedureSplash final : public ProcedureBase {
protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
};

}  // namespace tw::game
