/*
 * Maps asset names to files under an ordered list of root folders and reads them as bytes or text.
 * Names pass through Resolve, which refuses malformed ones and takes the first root that has the
 * name; the readers then rule out folders and open the file. List walks all roots instead and
 * merges what it finds. The root list is shared by all calls without a lock, so it should be set
 * before other threads read assets. The hex colour parser at the end stands apart from this.
 */
#include "engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Math.h"

namespace tw {

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& RootDirs() {
    // Until SetRoots is called, the one root is "assets", relative to the working directory.
    static std::vector<std::string> roots{"assets"};
    return roots;
}

// A folder opens as a stream but fails on the first read: libstdc++ throws from inside the
// stream buffer, which the byte reader would not survive and the text reader would take as empty.
bool IsFolder(std::string_view name, const std::string& path, std::string* error) {
    std::error_code ec;
    // A path that cannot be examined counts as no folder here, which leaves the error to the
    // reader that opens it.
    if (!fs::is_directory(path, ec)) return false;
    if (error) *error = "Asset '" + std::string(name) + "' is a folder, not a file";
    return true;
}

// The names are checked, but a symbolic link inside a root can still point anywhere: the file
// must resolve to a place under the root it was found in.
bool InsideRoot(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // Compared part by part, since a plain text prefix would accept "/data/assets2" as lying under
    // "/data/assets". An empty part comes from a trailing slash on the root and ends the
    // comparison.
    auto ri = r.begin(), fi = f.begin();
    for (; ri != r.end() && !ri->empty(); ++ri, ++fi)
        if (fi == f.end() || *ri != *fi) return false;
    return true;
}

std::string NotFound(std::string_view name) {
    return "Asset '" + std::string(name) + "' not found under " + Assets::DescribeRoots();
}
}  // namespace

void Assets::SetRoot(const std::string& dir) { SetRoots({dir}); }

void Assets::SetRoots(const std::vector<std::string>& dirs) {
    auto& roots = RootDirs();
    // The order given is the search order. Empty entries are dropped, and if none remain Resolve
    // refuses every name.
    roots.clear();
    for (const auto& d : dirs)
        if (!d.empty()) roots.push_back(d);
}

const std::vector<std::string>& Assets::Roots() { return RootDirs(); }

std::string Assets::DescribeRoots() {
    const auto& roots = RootDirs();
    if (roots.empty()) return "no asset root";
    std::string out;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Three roots read as 'a', 'b' or 'c'.
        if (i) out += i + 1 == roots.size() ? " or " : ", ";
        out += "'" + roots[i] + "'";
    }
    return out;
}

bool Assets::Resolve(std::string_view name, std::string& outPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "Asset name '" + std::string(name) + "' refused: " + why;
        return false;
    };
    if (name.empty()) return fail("empty name");
    if (name.find('\\') != std::string_view::npos) return fail("backslash in name");
    // System calls end a path at NUL, so the file opened would differ from the name checked.
    if (name.find('\0') != std::string_view::npos) return fail("NUL in name");
    fs::path rel(std::string{name});
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return fail("absolute path");
    // Refused anywhere in the name, even in "a/../b", which would stay inside the root.
    for (const auto& part : rel)
        if (part == "..") return fail("it would leave the asset root");
    const auto& roots = RootDirs();
    if (roots.empty()) return fail("no asset root is set");
    for (const auto& root : roots) {
        fs::path p = fs::path(root) / rel;
        std::error_code ec;
        if (fs::exists(p, ec)) {
            // This ends the search: later roots are not tried for the same name.
            if (!InsideRoot(root, p)) return fail("a symbolic link leads out of the asset root '" + root + "'");
            outPath = p.string();
            return true;
        }
    }
    // A name found nowhere still succeeds, with its path under the first root, and the readers
    // report it when the open fails. A true result therefore does not mean that the file exists.
    outPath = (fs::path(roots.front()) / rel).string();
    return true;
}

bool Assets::Exists(std::string_view name) {
    std::string p;
    std::error_code ec;
    return Resolve(name, p) && fs::is_regular_file(p, ec);
}

bool Assets::ReadBytes(std::string_view name, std::vector<unsigned char>& out, std::string* error) {
    std::string p;
    if (!Resolve(name, p, error) || IsFolder(name, p, error)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = NotFound(name);
        return false;
    }
    // One read of the whole file: a byte-by-byte copy through stream iterators was a large part of
    // loading a picture in unoptimised builds.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream has failed, which the test on size below turns into an error.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        if (error) *error = "Asset '" + std::string(name) + "' could not be read.";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with out empty. After a short read out is cleared,
    // so no partial data reaches the caller.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        if (error) *error = "Asset '" + std::string(name) + "' could not be read.";
        return false;
    }
    return true;
}

bool Assets::ReadText(std::string_view name, std::string& out, std::string* error) {
    std::string p;
    if (!Resolve(name, p, error) || IsFolder(name, p, error)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = NotFound(name);
        return false;
    }
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, but str() still gives the empty text, so it counts as
    // read.
    ss << in.rdbuf();
    out = ss.str();
    // A UTF-8 byte order mark is not part of the text.
    if (out.size() >= 3 && static_cast<unsigned char>(out[0]) == 0xEF && static_cast<unsigned char>(out[1]) == 0xBB &&
        static_cast<unsigned char>(out[2]) == 0xBF)
        out.erase(0, 3);
    return true;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    std::string checked;
    // Called only to check the name, as the path it yields covers a single root. An empty folder
    // name is refused and gives an empty list.
    if (!Resolve(folder, checked)) return out;
    auto wanted = [&](const std::string& rel) {
        return extension.empty() || (rel.size() >= extension.size() &&
                                     rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0);
    };
    for (const auto& root : RootDirs()) {
        const fs::path dir = fs::path(root) / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file()) continue;
            // Relative to the root, not to folder, and with forward slashes, so the result has the
            // form that ReadText takes: "Game/a.json", not "a.json".
            std::string rel = fs::relative(it->path(), root, ec).generic_string();
            if (!ec && wanted(rel)) out.push_back(rel);
        }
    }
    // Sorted first because unique drops only neighbouring duplicates. A name present in two roots
    // is listed once, and Resolve picks the earlier root for it.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::string_view s(text + 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Six digits leave the fourth value at 255, which is full alpha.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            // The first digit is the high one: "F8" gives 15 * 16 + 8 = 248, which becomes about
            // 0.973 below.
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    // Written only after every digit has passed, so a bad text leaves out as it was.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace tw
