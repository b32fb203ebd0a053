/*
 * Supplies the framework version as a string literal, so callers never free it.
 */
#include "framework/Version.h"
namespace tw::fw {
const char* FrameworkVersion() { return "1.0"; }
}  // namespace tw::fw
