#pragma once
namespace tw::fw {
// Version of the application framework layer, shown by --help.
const char* FrameworkVersion();
}  // namespace tw::fw
