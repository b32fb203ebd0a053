/*
 * Records the splash scene as the owner's current scene on entry, then moves on to preload at the
 * first update without waiting for anything.
 */
#include "startup/ProcedureSplash.h"

#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "startup/ProcedurePreload.h"

namespace tw::game {

void ProcedureSplash::OnEnter() {
    ProcedureBase::OnEnter();
    SetCurrentSceneName(Owner(), AssetUtility::GetSceneAsset(Constant::ProcedureData::SplashSceneName));
}

void ProcedureSplash::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    ChangeState<ProcedurePreload>();
}

}  // namespace tw::game
