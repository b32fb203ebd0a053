#include "engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Math.h"

namespace tw {

namespace fs = std::filesystem;

namespace {
std::string& RootDir() {
    static std::string root = "assets";
    return root;
}
}  // namespace

void Assets::SetRoot(const std::string& dir) { RootDir() = dir; }
const std::string& Assets::Root() { return RootDir(); }

bool Assets::Resolve(std::string_view name, std::string& outPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "Asset name '" + std::string(name) + "' refused: " + why;
        return false;
    };
    if (name.empty()) return fail("empty name");
    if (name.find('\\') != std::string_view::npos) return fail("backslash in name");
    if (name.find('\0') != std::string_view::npos) return fail("NUL in name");
    fs::path rel(std::string{name});
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return fail("absolute path");
    for (const auto& part : rel)
        if (part == "..") return fail("it would leave the asset root");
    outPath = (fs::path(RootDir()) / rel).string();
    return true;
}

bool Assets::Exists(std::string_view name) {
    std::string p;
    std::error_code ec;
    return Resolve(name, p) && fs::is_regular_file(p, ec);
}

bool Assets::ReadBytes(std::string_view name, std::vector<unsigned char>& out, std::string* error) {
    std::string p;
    if (!Resolve(name, p, error)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = "Asset '" + std::string(name) + "' not found under '" + RootDir() + "'";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Assets::ReadText(std::string_view name, std::string& out, std::string* error) {
    std::string p;
    if (!Resolve(name, p, error)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = "Asset '" + std::string(name) + "' not found under '" + RootDir() + "'";
        return false;
    }
    std::ostringstream ss;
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
    std::string p;
    if (!Resolve(folder, p)) return out;
    std::error_code ec;
    if (!fs::is_directory(p, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(p, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), RootDir(), ec).generic_string();
        if (extension.empty() || (rel.size() >= extension.size() && rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0))
            out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::string_view s(text + 1);
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace tw
