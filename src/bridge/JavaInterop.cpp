/*
 * Keeps the process's current Java interop and turns calls into readable text for logs.
 */
#include "bridge/JavaInterop.h"

namespace tw::game {

namespace {
IJavaInterop* s_Interop = nullptr;
}

IJavaInterop* CurrentJavaInterop() { return s_Interop; }
// The pointer is not owned: whoever sets it must set null before the object dies.
void SetJavaInterop(IJavaInterop* interop) { s_Interop = interop; }

// Numbers are marked Long and strings quoted, so 5 and "5" stay distinct.
std::string DescribeJavaCall(const std::string& method, const std::vector<JavaArg>& args) {
    std::string s = "\"" + method + "\"(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        if (const auto* n = std::get_if<std::int64_t>(&args[i])) s += "Long " + std::to_string(*n);
        else s += "\"" + std::get<std::string>(args[i]) + "\"";
    }
    return s + ")";
}

}  // namespace tw::game
