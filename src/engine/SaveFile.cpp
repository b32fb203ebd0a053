/*
 * Turns the two key-value tables of a save into indented JSON text and back, keeping the type of
 * each value. Writing goes from SaveToJson through RowToJson, with base64 for bytes that JSON
 * strings cannot carry; reading goes from SaveFromJson through RowFromJson, which mirrors those
 * encodings. Reading is strict: repeated keys, unknown members, unknown types and newer formats
 * are refused with a message. The result is assembled aside and handed over once the whole text
 * has passed, so a refused import leaves the caller's data as it was.
 */
#include "engine/SaveFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace tw {

namespace {

using Json = nlohmann::json;

// Indexed in step with the tables arrays in SaveToJson and SaveFromJson: prefs first, then
// settings. Changing the order in one place would swap the tables.
constexpr const char* kTableNames[2] = {"prefs", "settings"};

// Decides in RowToJson whether a text can be a JSON string. nlohmann's dump throws on invalid
// UTF-8 by default, so other bytes must take the base64 route.
bool IsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The length picks the smallest value allowed. The bytes C0 80 decode to 0 with more = 1,
        // which is below 0x80, so they are refused.
        if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become 24 bits in n, read out from the top as four 6-bit digits: "Man" gives "TWFu".
// A rest of one byte gives two digits and "==", as in "TQ==" for "M"; a rest of two gives three
// digits and "=", as in "TWE=" for "Ma".
std::string ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kBase64[(n >> shift) & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Takes padded base64 without spaces or line breaks; empty text decodes to empty bytes. On failure
// out may hold the groups decoded so far, so callers must look at the result first.
bool FromBase64(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts in the last group and only at its end. "TQ==" has pad 2 and yields one
        // byte; in "TQ=A" pad is 0, so value rejects the '='.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            const int v = k >= 4 - pad ? 0 : value(text[i + k]);
            if (v < 0) return false;
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return true;
}

Json RowToJson(const KeyValueStore::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return {{"type", "integer"}, {"value", *i}};
    if (const auto* d = std::get_if<double>(&v)) {
        // JSON numbers have no infinity, so infinite values travel as the texts "inf" and "-inf",
        // which RowFromJson turns back.
        if (std::isfinite(*d)) return {{"type", "real"}, {"value", *d}};
        return {{"type", "real"}, {"value", *d > 0 ? "inf" : "-inf"}};
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (IsUtf8(*s)) return {{"type", "text"}, {"value", *s}};
        // The type stays "text", with "base64" in place of "value", so the bytes come back as a
        // string and not as a blob.
        return {{"type", "text"}, {"base64", ToBase64(*s)}};
    }
    const auto& o = std::get<KeyValueStore::Other>(v);
    if (o.isNull) return {{"type", "null"}};
    return {{"type", "blob"}, {"base64", ToBase64(o.blob)}};
}

// One row's JSON into a value; false with *why.
bool RowFromJson(const Json& row, KeyValueStore::Value& out, std::string* why) {
    if (!row.is_object()) {
        *why = "is not an object with \"type\" and \"value\"";
        return false;
    }
    const auto type = row.find("type");
    if (type == row.end() || !type->is_string()) {
        *why = "has no \"type\" text";
        return false;
    }
    const std::string t = type->get<std::string>();
    const bool isNull = t == "null";
    // A text row with "base64" is read as encoded bytes; "value" is then not in the allowed set,
    // so a row giving both is refused.
    const bool wantsBase64 = t == "blob" || (t == "text" && row.contains("base64"));
    std::set<std::string> allowed{"type"};
    if (wantsBase64) allowed.insert("base64");
    else if (!isNull) allowed.insert("value");
    for (const auto& [member, unused] : row.items()) {
        if (!allowed.count(member)) {
            *why = "has \"" + member + "\", which a " + t + " row does not take";
            return false;
        }
    }
    if (isNull) {
        out = KeyValueStore::Other{};
        return true;
    }
    if (wantsBase64) {
        const auto b = row.find("base64");
        std::string bytes;
        if (b == row.end() || !b->is_string() || !FromBase64(b->get<std::string>(), bytes)) {
            *why = "has no valid \"base64\" text";
            return false;
        }
        if (t == "blob") out = KeyValueStore::Other{false, std::move(bytes)};
        else out = std::move(bytes);
        return true;
    }
    const auto v = row.find("value");
    if (v == row.end()) {
        *why = "has no \"value\"";
        return false;
    }
    if (t == "integer") {
        // nlohmann parses non-negative integers as unsigned, so the upper bound needs its own
        // test: 9223372036854775808 would turn negative in the get below. A number written as 1.0
        // is a float and is refused.
        if (v->is_number_integer() &&
            (v->is_number_unsigned()
                 ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 : true)) {
            out = v->get<std::int64_t>();
            return true;
        }
        *why = "is an integer row whose value " + v->dump() + " is not a 64-bit whole number";
        return false;
    }
    if (t == "real") {
        // Whole numbers pass too: 3 is read as 3.0.
        if (v->is_number()) {
            out = v->get<double>();
            return true;
        }
        if (v->is_string() && (*v == "inf" || *v == "-inf")) {
            out = *v == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
            return true;
        }
        *why = "is a real row whose value " + v->dump() + " is not a number";
        return false;
    }
    if (t == "text") {
        if (v->is_string()) {
            out = v->get<std::string>();
            return true;
        }
        *why = "is a text row whose value " + v->dump() + " is not a string";
        return false;
    }
    *why = "has the unknown type \"" + t + "\" (integer, real, text, blob or null)";
    return false;
}

}  // namespace

std::string SaveToJson(const SaveData& data) {
    Json root = Json::object();
    root["format"] = kSaveFormat;
    const KeyValueStore::Table* tables[2] = {&data.prefs, &data.settings};
    for (int t = 0; t < 2; ++t) {
        Json rows = Json::object();
        // nlohmann's default object keeps its keys sorted, so equal data gives the same text
        // whatever order the table iterates in.
        for (const auto& [key, value] : *tables[t]) rows[key] = RowToJson(value);
        root[kTableNames[t]] = std::move(rows);
    }
    return root.dump(2) + "\n";
}

bool SaveFromJson(const std::string& text, const std::string& fileName, SaveData& out, std::string* error) {
    auto failWith = [&](const std::string& what) {
        if (error) *error = fileName + ": " + what;
        return false;
    };
    // nlohmann keeps the last of two equal keys without a word: a save naming a key twice is refused.
    std::vector<std::set<std::string>> seen;
    std::string duplicate;
    // The parser calls this on its events, while seen holds one key set per open object. A key is
    // checked against the innermost set, so the same name in prefs and in settings is fine, but
    // twice in prefs is recorded. Returning true keeps the parsed value; the parse runs on, and
    // the check after it reports the first repeat.
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            seen.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!seen.empty()) seen.pop_back();
        } else if (event == Json::parse_event_t::key && !seen.empty() && duplicate.empty()) {
            const std::string key = parsed.get<std::string>();
            if (!seen.back().insert(key).second) duplicate = key;
        }
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, watch);
    } catch (const Json::exception& e) {
        // parse_error, and out_of_range for a number too large for any C++ type.
        return failWith(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!duplicate.empty()) return failWith("the key '" + duplicate + "' is given twice");
    if (!root.is_object()) return failWith("is not a JSON object with \"format\", \"prefs\" and \"settings\"");
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer())
        return failWith("has no whole-number \"format\" (this version writes format " + std::to_string(kSaveFormat) +
                        ")");
    // An unsigned value above the signed maximum is capped, as a plain cast would turn it
    // negative; it is then reported as a newer format and not as an unknown one.
    const std::int64_t version = format->is_number_unsigned()
                                     ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                           format->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                                     : format->get<std::int64_t>();
    // The version is tested before members and rows, so a newer save gets this message instead of
    // a complaint about content unknown to this code.
    if (version > kSaveFormat)
        return failWith("is in save format " + std::to_string(version) + ", newer than format " +
                        std::to_string(kSaveFormat) +
                        " that this version of the game reads; update the game to import it");
    if (version < 1) return failWith("has the unknown save format " + std::to_string(version));
    for (const auto& [member, unused] : root.items())
        if (member != "format" && member != kTableNames[0] && member != kTableNames[1])
            return failWith("has the unknown member \"" + member + "\"");

    SaveData data;
    KeyValueStore::Table* tables[2] = {&data.prefs, &data.settings};
    for (int t = 0; t < 2; ++t) {
        const auto rows = root.find(kTableNames[t]);
        if (rows == root.end() || !rows->is_object())
            return failWith(std::string("has no \"") + kTableNames[t] + "\" object");
        for (const auto& [key, row] : rows->items()) {
            if (key.empty()) return failWith(std::string(kTableNames[t]) + ": a key is empty");
            std::string why;
            KeyValueStore::Value value;
            if (!RowFromJson(row, value, &why))
                return failWith(std::string(kTableNames[t]) + " key '" + key + "' " + why);
            // emplace would keep the first of two equal keys, but repeats have already been
            // refused above.
            tables[t]->emplace(key, std::move(value));
        }
    }
    out = std::move(data);
    return true;
}

}  // namespace tw
