#pragma once
// A folder of a test's own under the system's temporary directory: unique per process, test and
// instance, removed with everything in it when the object goes. Test output goes here, never into
// the source or build tree.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

namespace fs = std::filesystem;

class TempDir {
public:
    // `tag` only makes the folder's name easier to recognise.
    explicit TempDir(std::string_view tag = "");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return m_Path; }
    std::string str() const { return m_Path.string(); }
    fs::path operator/(const fs::path& relative) const { return m_Path / relative; }

    // Writes a file below the folder, making its parents; returns its full path.
    fs::path Write(const fs::path& relative, std::string_view text) const;
    std::string Read(const fs::path& relative) const;

private:
    fs::path m_Path;
};

// Whole-file helpers; a missing file reads as empty.
std::string ReadFile(const fs::path& file);
std::vector<std::string> ReadLines(const fs::path& file);
void WriteFile(const fs::path& file, std::string_view text);

}  // namespace tw::test
