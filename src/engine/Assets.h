#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The asset roots: a search path of folders (the shipped assets, then the build's generated
// pictures and sounds). An asset name ("Game/Entities/Fish01.json") resolves to the file in the
// first root that holds it. Names that would leave the roots ("..", absolute paths, backslashes)
// are refused, and so is a file that a symbolic link inside a root places outside it.
class Assets {
public:
    // One root only.
    static void SetRoot(const std::string& dir);
    // Searched in order; empty folder names are dropped, and an empty list leaves no root (every
    // name is then refused).
    static void SetRoots(const std::vector<std::string>& dirs);
    static const std::vector<std::string>& Roots();
    // The roots for messages: 'a', 'b' or 'c'.
    static std::string DescribeRoots();
    // False with *error set for a name that leaves the roots or is empty. Otherwise the file in
    // the first root where the name exists, or, when no root has it, where the first root would
    // hold it (opening that fails as "not found").
    static bool Resolve(std::string_view name, std::string& outPath, std::string* error = nullptr);
    static bool Exists(std::string_view name);
    static bool ReadText(std::string_view name, std::string& out, std::string* error = nullptr);
    static bool ReadBytes(std::string_view name, std::vector<unsigned char>& out, std::string* error = nullptr);
    // Names of the files under a folder, relative to the roots, from every root (a name found in
    // several roots once), sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = "");
};

}  // namespace tw
