/*
 * Builds trees of game objects from JSON templates. Templates caches each asset that parses, its
 * text beside the parsed value; BuildRoot then starts a count of nodes and BuildNode walks the
 * value recursively, applying an included template first, then the node's own settings,
 * components, fields and children. Component factories come from ComponentRegistry by type name.
 * Problems are gathered in a TemplateContext, whose pointer must follow the part being read:
 * Scanner walks the kept text along that pointer to find the line to report. Build and Instantiate
 * discard the whole tree if a problem was recorded.
 */
#include "engine/Template.h"

#include "engine/Assets.h"
#include "engine/Log.h"

namespace tw {

// ---- registry ----

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::Register(const std::string& type, ComponentFactory factory) {
    m_Factories[type] = std::move(factory);
}

const ComponentFactory* ComponentRegistry::Find(const std::string& type) const {
    auto it = m_Factories.find(type);
    return it == m_Factories.end() ? nullptr : &it->second;
}

GameObject* FieldBindings::Resolve(const std::string& member) const {
    auto it = fields.find(member);
    if (it == fields.end() || !gameObject()) return nullptr;
    if (it->second.empty() || it->second == ".") return gameObject();
    return gameObject()->Find(it->second);
}

// ---- locating a pointer in the text ----

namespace {

// A cursor over JSON text, needed because the parsed value does not remember where its parts
// stood. It tracks nesting and strings but does not validate scalars. After a false result i is
// left wherever the scan stopped. The text is held by reference and must outlive the scanner.
struct Scanner {
    const std::string& t;
    std::size_t i = 0;
    void Ws() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    }
    bool String(std::string* out) {
        if (i >= t.size() || t[i] != '"') return false;
        ++i;
        while (i < t.size() && t[i] != '"') {
            // Steps over the backslash and the character after it together, so an escaped quote
            // does not end the string: "a\"b" is read as a"b.
            if (t[i] == '\\' && i + 1 < t.size()) {
                if (out) out->push_back(t[i + 1]);
                i += 2;
                continue;
            }
            if (out) out->push_back(t[i]);
            ++i;
        }
        if (i >= t.size()) return false;
        ++i;
        return true;
    }
    // Skips one value of any kind and leaves i just past it. It calls itself for each element, so
    // commas and brackets inside strings or inner values are not taken for the outer ones.
    bool Value() {
        Ws();
        if (i >= t.size()) return false;
        char c = t[i];
        if (c == '"') return String(nullptr);
        if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            ++i;
            Ws();
            if (i < t.size() && t[i] == close) {
                ++i;
                return true;
            }
            while (i < t.size()) {
                if (c == '{') {
                    Ws();
                    if (!String(nullptr)) return false;
                    Ws();
                    if (i >= t.size() || t[i] != ':') return false;
                    ++i;
                }
                if (!Value()) return false;
                Ws();
                if (i < t.size() && t[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < t.size() && t[i] == close) {
                    ++i;
                    return true;
                }
                return false;
            }
            return false;
        }
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' && t[i] != '\n' &&
               t[i] != '\r' && t[i] != '\t')
            ++i;
        return true;
    }
    // Moves to the member/element named by token inside the value at i.
    bool Enter(const std::string& token) {
        Ws();
        if (i >= t.size()) return false;
        if (t[i] == '{') {
            ++i;
            while (true) {
                Ws();
                std::string key;
                if (!String(&key)) return false;
                Ws();
                if (i >= t.size() || t[i] != ':') return false;
                ++i;
                Ws();
                // Here i stands on the first character of the member's value, which is the
                // position reported. Values of other members are skipped whole, so a key of the
                // same name deeper inside them is not mistaken for this one.
                if (key == token) return true;
                if (!Value()) return false;
                Ws();
                if (i < t.size() && t[i] == ',') {
                    ++i;
                    continue;
                }
                return false;
            }
        }
        if (t[i] == '[') {
            std::size_t n = 0;
            for (char c : token) {
                if (c < '0' || c > '9') return false;
                n = n * 10 + static_cast<std::size_t>(c - '0');
            }
            ++i;
            // Each skipped element must be followed by a comma, so an index past the last element
            // fails: in [7, 8], index 1 skips 7 and its comma and stops at 8, while index 2 finds
            // the bracket after 8 and gives false.
            for (std::size_t k = 0; k < n; ++k) {
                if (!Value()) return false;
                Ws();
                if (i >= t.size() || t[i] != ',') return false;
                ++i;
            }
            Ws();
            return true;
        }
        return false;
    }
};

std::pair<int, int> LineCol(const std::string& text, std::size_t offset) { return TextLineColumn(text, offset); }

// Accepts every value and keeps only where the first error happened; used to place errors the
// DOM parser reports without a position (a number that overflows a double, for one).
struct ErrorLocator : nlohmann::json_sax<Json> {
    std::size_t position = 0;
    std::string message;
    bool failed = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception& ex) override {
        // The library counts a syntax error's byte from 1, hence the -1 below to get an offset. A
        // number such as 1e999 reported at position 12 gives 12 - 5 = 7, its first character.
        // Returning false stops the parse, so the first error is the one kept.
        failed = true;
        // A syntax error knows its byte; anything else (a number out of range) is reported just
        // past its token: point at the token's start.
        if (const auto* pe = dynamic_cast<const nlohmann::detail::parse_error*>(&ex))
            position = pe->byte > 0 ? pe->byte - 1 : 0;
        else position = pos >= token.size() ? pos - token.size() : 0;
        message = ex.what();
        return false;
    }
};

}  // namespace

bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string* error) {
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    ErrorLocator loc;
    Json::sax_parse(text, &loc);
    std::string what = loc.failed ? loc.message : std::string("not valid JSON");
    // Drop the library's "[json.exception...] parse error at line 1, column 5: " prefix: the
    // position is ours, counted in the real text.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    else if (auto q = what.find("] "); q != std::string::npos) what = what.substr(q + 2);
    auto [line, col] = LineCol(text, loc.position);
    if (error) *error = file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what;
    out = Json();
    return false;
}

std::pair<int, int> TextLineColumn(const std::string& text, std::size_t offset) {
    int line = 1, col = 1;
    for (std::size_t k = 0; k < offset && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

std::pair<int, int> LocateJsonPointer(const std::string& text, const std::string& pointer) {
    Scanner s{text};
    s.Ws();
    std::size_t pos = 0;
    while (pos < pointer.size()) {
        if (pointer[pos] != '/') return {0, 0};
        std::size_t next = pointer.find('/', pos + 1);
        std::string token = pointer.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        std::string unescaped;
        for (std::size_t k = 0; k < token.size(); ++k) {
            if (token[k] == '~' && k + 1 < token.size()) {
                // JSON Pointer writes / as ~1 and ~ as ~0, so a~1b names the key a/b. This is
                // undone only after splitting, or the restored slash would split the token.
                unescaped += token[k + 1] == '1' ? '/' : '~';
                ++k;
            } else {
                unescaped += token[k];
            }
        }
        if (!s.Enter(unescaped)) return {0, 0};
        if (next == std::string::npos) break;
        pos = next;
    }
    return LineCol(text, s.i);
}

// ---- context ----

void TemplateContext::Error(const std::string& message, const std::string& subKey) {
    // Records the problem and returns, so one build can report several. subKey extends the pointer
    // for this message only. Without a text, or with a path that is not in it, such as a key that
    // is absent, the line is shown as a question mark.
    std::string ptr = subKey.empty() ? pointer : pointer + "/" + subKey;
    int line = 0;
    if (m_Text) line = LocateJsonPointer(*m_Text, ptr).first;
    std::string where = m_File + ":" + (line > 0 ? std::to_string(line) : std::string("?"));
    m_Errors.push_back(where + ": " + message + (ptr.empty() ? "" : " (at " + ptr + ")"));
}

// The pattern of the getters here: an absent key gives def silently, a value of the wrong type
// gives def and records an error. BuildNode passes the object's current value as def, so a missing
// key keeps what an included template set.
float TemplateContext::Float(const Json& p, const char* key, float def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (!it->is_number()) {
        Error(std::string("expected a number for '") + key + "'", key);
        return def;
    }
    return it->get<float>();
}

int TemplateContext::Int(const Json& p, const char* key, int def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (!it->is_number_integer()) {
        Error(std::string("expected an integer for '") + key + "'", key);
        return def;
    }
    return it->get<int>();
}

bool TemplateContext::Bool(const Json& p, const char* key, bool def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (!it->is_boolean()) {
        Error(std::string("expected true or false for '") + key + "'", key);
        return def;
    }
    return it->get<bool>();
}

std::string TemplateContext::String(const Json& p, const char* key, const std::string& def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (!it->is_string()) {
        Error(std::string("expected a string for '") + key + "'", key);
        return def;
    }
    return it->get<std::string>();
}

Vec2 TemplateContext::Vec2Of(const Json& p, const char* key, Vec2 def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (it->is_number()) {
        float v = it->get<float>();
        return {v, v};
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(std::string("expected [x, y] for '") + key + "'", key);
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Vec3 TemplateContext::Vec3Of(const Json& p, const char* key, Vec3 def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (!it->is_array() || (it->size() != 2 && it->size() != 3)) {
        Error(std::string("expected [x, y] or [x, y, z] for '") + key + "'", key);
        return def;
    }
    for (auto& v : *it)
        if (!v.is_number()) {
            Error(std::string("expected numbers in '") + key + "'", key);
            return def;
        }
    // Two elements set z to 0 and not to def's z: with a default of (1, 2, 5), [3, 4] gives (3, 4,
    // 0).
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
}

Color TemplateContext::ColorOf(const Json& p, const char* key, Color def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    Color c;
    if (it->is_string() && Color::FromHex(it->get<std::string>().c_str(), c)) return c;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool ok = true;
        for (auto& v : *it) ok = ok && v.is_number();
        if (ok)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    Error(std::string("expected a colour \"#RRGGBB[AA]\" or [r, g, b, a] for '") + key + "'", key);
    return def;
}

// ---- templates ----

namespace {
// Only a dot after the last slash counts as an extension: ui.v2/panel becomes ui.v2/panel.json,
// and ui/panel.json stays as it is. Get uses the result as its cache key, so ui/panel and
// ui/panel.json share one entry.
std::string WithExtension(const std::string& name) {
    auto slash = name.find_last_of('/');
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".json";
    return name;
}
std::string BaseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    std::string b = slash == std::string::npos ? name : name.substr(slash + 1);
    auto dot = b.find_last_of('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}
}  // namespace

// Only templates that parse to an object are cached, so a failed one is read again on the next
// call. The text is kept along with the value because error lines are counted in it.
const Templates::Entry* Templates::Get(const std::string& assetName, std::string* error) {
    std::string name = WithExtension(assetName);
    auto it = m_Cache.find(name);
    if (it != m_Cache.end()) return &it->second;
    Entry e;
    std::string err;
    if (!Assets::ReadText(name, e.text, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    if (!ParseJson(e.text, name, e.json, error)) return nullptr;
    if (!e.json.is_object()) {
        if (error) *error = name + ":1:1: expected a JSON object at the top of a template";
        return nullptr;
    }
    return &m_Cache.emplace(name, std::move(e)).first->second;
}

bool Templates::Load(const std::string& assetName, std::string* error) { return Get(assetName, error) != nullptr; }

std::unique_ptr<GameObject> Templates::BuildNode(const Json& node, TemplateContext& ctx, int depth) {
    if (!node.is_object()) {
        ctx.Error("expected an object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.Error("templates nest too deep (a template includes itself?)");
        return nullptr;
    }
    // Once the limit is passed, the remaining nodes return here without a second message. Depth
    // alone would not bound the size: ten includes in each template make 10 * 10 * 10 = 1000
    // objects at the third level.
    if (m_BuildTooBig) return nullptr;
    if (++m_BuildNodes > kMaxNodes) {
        m_BuildTooBig = true;
        ctx.Error("the template expands to more than " + std::to_string(kMaxNodes) +
                  " objects (templates included many times over?)");
        return nullptr;
    }
    std::unique_ptr<GameObject> obj;
    if (auto it = node.find("template"); it != node.end()) {
        if (!it->is_string()) {
            ctx.Error("expected a template asset name", "template");
            return nullptr;
        }
        std::string err;
        const Entry* sub = Get(it->get<std::string>(), &err);
        if (!sub) {
            ctx.Error("cannot load template: " + err, "template");
            return nullptr;
        }
        // The included file gets its own context, so its lines are counted in its own text. Its
        // errors are then passed to ctx, which puts the including place in front of the inner file
        // and line.
        TemplateContext subCtx(WithExtension(it->get<std::string>()), &sub->text);
        obj = BuildNode(sub->json, subCtx, depth + 1);
        for (auto& e : subCtx.Errors()) ctx.Error(e, "template");
        if (!obj) return nullptr;
    } else {
        obj = std::make_unique<GameObject>("GameObject");
    }
    // The sections below move ctx.pointer and must bring it back to base, since later sections and
    // their messages build on it.
    std::string base = ctx.pointer;
    if (node.contains("name")) obj->SetName(ctx.String(node, "name", obj->name()));
    obj->SetActive(ctx.Bool(node, "active", obj->activeSelf()));
    if (auto it = node.find("transform"); it != node.end()) {
        ctx.pointer = base + "/transform";
        if (!it->is_object()) ctx.Error("expected an object");
        else {
            Transform& t = obj->transform();
            if (it->contains("position")) t.SetLocalPosition(ctx.Vec3Of(*it, "position", t.LocalPosition()));
            t.localRotation = ctx.Float(*it, "rotation", t.localRotation);
            t.localScale = ctx.Vec2Of(*it, "scale", t.localScale);
        }
        ctx.pointer = base;
    }
    if (auto it = node.find("rect"); it != node.end()) {
        ctx.pointer = base + "/rect";
        if (!it->is_object()) ctx.Error("expected an object");
        else {
            RectTransform& r = obj->rect();
            r.anchorMin = ctx.Vec2Of(*it, "anchorMin", r.anchorMin);
            r.anchorMax = ctx.Vec2Of(*it, "anchorMax", r.anchorMax);
            // Read after anchorMin and anchorMax, so anchor wins if a node gives both.
            if (it->contains("anchor")) r.anchorMin = r.anchorMax = ctx.Vec2Of(*it, "anchor", r.anchorMin);
            r.pivot = ctx.Vec2Of(*it, "pivot", r.pivot);
            r.sizeDelta = ctx.Vec2Of(*it, "size", r.sizeDelta);
            r.anchoredPosition = ctx.Vec2Of(*it, "position", r.anchoredPosition);
        }
        ctx.pointer = base;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            ctx.Error("expected an array of components", "components");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                // Factories report through ctx, so the pointer has to name the component before
                // one is called. They run in array order, before this node's fields are bound and
                // its own children added; only children from an included template can be there
                // already.
                ctx.pointer = base + "/components/" + std::to_string(i);
                const Json& c = (*it)[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Error("expected a component object with a \"type\"");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                const ComponentFactory* f = ComponentRegistry::Instance().Find(type);
                if (!f) {
                    ctx.Error("unknown component type '" + type + "'", "type");
                    continue;
                }
                (*f)(*obj, c, ctx);
            }
        }
        ctx.pointer = base;
    }
    if (auto it = node.find("fields"); it != node.end()) {
        ctx.pointer = base;
        if (!it->is_object()) {
            ctx.Error("expected an object mapping member names to child paths", "fields");
        } else {
            // Bindings that came with an included template are kept and added to; the same member
            // name here replaces the included path.
            auto* fb = obj->GetComponent<FieldBindings>();
            if (!fb) fb = obj->AddComponent<FieldBindings>();
            for (auto& [k, v] : it->items()) {
                if (!v.is_string()) {
                    ctx.Error("expected a child path for field '" + k + "'", "fields/" + k);
                    continue;
                }
                fb->fields[k] = v.get<std::string>();
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            ctx.pointer = base;
            ctx.Error("expected an array of children", "children");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                ctx.pointer = base + "/children/" + std::to_string(i);
                if (auto child = BuildNode((*it)[i], ctx, depth + 1)) obj->AddChild(std::move(child));
            }
        }
    }
    // The loop above leaves the pointer on the last child. The check below has to wait until now,
    // because the paths may lead to children added just before; it also covers bindings taken over
    // from an included template.
    ctx.pointer = base;
    // Every bound field must point at a real child, or the logic would bind nothing silently.
    if (auto* fb = obj->GetComponent<FieldBindings>(); fb && node.contains("fields"))
        for (auto& [k, path] : fb->fields)
            if (!path.empty() && path != "." && !obj->Find(path))
                ctx.Error("field '" + k + "' names the child path '" + path + "', which does not exist", "fields/" + k);
    return obj;
}

std::unique_ptr<GameObject> Templates::BuildRoot(const Json& node, TemplateContext& ctx) {
    // A factory may build another template while this one is being built: keep the outer count.
    const std::size_t outerNodes = m_BuildNodes;
    const bool outerTooBig = m_BuildTooBig;
    m_BuildNodes = 0;
    m_BuildTooBig = false;
    std::unique_ptr<GameObject> obj;
    // Component factories read values with the library's typed getters; a value they did not
    // expect must stay a data error naming the file, never end the process.
    try {
        obj = BuildNode(node, ctx, 0);
    } catch (const nlohmann::json::exception& ex) {
        // The exception cut BuildNode short, so ctx.pointer still stands at the part being read
        // and the message names it. For a failure inside an included template, that is the node
        // that includes it.
        ctx.Error(std::string("bad value: ") + ex.what());
        obj.reset();
    }
    m_BuildNodes = outerNodes;
    m_BuildTooBig = outerTooBig;
    return obj;
}

std::unique_ptr<GameObject> Templates::Build(const Json& root, const std::string& file, std::string* error) {
    // Only the parsed value is given here, so a dump of it serves as the text, and the reported
    // lines count in that dump.
    std::string text = root.dump(2);
    TemplateContext ctx(file, &text);
    auto obj = BuildRoot(root, ctx);
    if (ctx.Failed()) {
        if (error) *error = ctx.Errors().front();
        for (std::size_t i = 1; i < ctx.Errors().size(); ++i) Log::Error(ctx.Errors()[i]);
        return nullptr;
    }
    return obj;
}

std::unique_ptr<GameObject> Templates::Instantiate(const std::string& assetName, std::string* error) {
    const Entry* e = Get(assetName, error);
    if (!e) return nullptr;
    // The entry is read again after BuildRoot, whose includes may add to m_Cache, so the cache
    // must keep the addresses of existing entries while it grows.
    TemplateContext ctx(WithExtension(assetName), &e->text);
    auto obj = BuildRoot(e->json, ctx);
    if (ctx.Failed()) {
        if (error) *error = ctx.Errors().front();
        for (std::size_t i = 1; i < ctx.Errors().size(); ++i) Log::Error(ctx.Errors()[i]);
        return nullptr;
    }
    // Without a name at the top, the object is named after the asset: ui/panel.json gives panel,
    // even if an included template set a name.
    if (!e->json.contains("name")) obj->SetName(BaseName(assetName));
    return obj;
}

// Does a full build, factories included, and discards the tree, so whatever else a factory does
// happens here too. An empty list means that no problem was recorded.
std::vector<std::string> Templates::Check(const std::string& assetName) {
    std::string err;
    const Entry* e = Get(assetName, &err);
    if (!e) return {err};
    TemplateContext ctx(WithExtension(assetName), &e->text);
    auto obj = BuildRoot(e->json, ctx);
    return ctx.Errors();
}

}  // namespace tw
