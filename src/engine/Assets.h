#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The asset root: every asset name ("Game/Entities/Fish01.json") resolves to a file inside it.
// Names that would leave the root ("..", absolute paths, backslashes) are refused.
class Assets {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // False with *error set for a name that leaves the root or is empty.
    static bool Resolve(std::string_view name, std::string& outPath, std::string* error = nullptr);
    static bool Exists(std::string_view name);
    static bool ReadText(std::string_view name, std::string& out, std::string* error = nullptr);
    static bool ReadBytes(std::string_view name, std::vector<unsigned char>& out, std::string* error = nullptr);
    // Names of the files under a folder of the root, relative to the root, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = "");
};

}  // namespace tw
