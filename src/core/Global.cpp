#include "core/Global.h"

namespace tw::game {

int Global::TotalPreloadCount = 0;
int Global::PreloadCount = 0;
float Global::SFScaleLow = 0.0f;
float Global::SFScaleHigh = 0.0f;

}  // namespace tw::game
