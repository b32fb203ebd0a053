#pragma once
// Object templates: JSON trees of objects with components, tweens and field bindings.
//
// {
//   "name": "Fish01", "active": true,
//   "transform": {"position": [x, y, z], "rotation": deg, "scale": [sx, sy]},
//   "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "size": [w,h], "position": [x,y]},
//   "components": [{"type": "SpriteRenderer", ...}, ...],
//   "children": [ {...}, {"template": "Game/Effect/P_Bubble", "name": "Bubble"} ],
//   "fields": {"m_HpFill": "Canvas/Image_SliderBG/Image_Fill"}
// }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/Object.h"

namespace tw {

using Json = nlohmann::json;

class TemplateContext;

// Builds one component from its JSON properties. Returns nullptr after reporting an error.
using ComponentFactory = std::function<Component*(GameObject& owner, const Json& props, TemplateContext& ctx)>;

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    void Register(const std::string& type, ComponentFactory factory);
    const ComponentFactory* Find(const std::string& type) const;
    bool Has(const std::string& type) const { return Find(type) != nullptr; }

private:
    std::map<std::string, ComponentFactory> m_Factories;
};

// Maps a logic member name to the path of a child, as authored in the template's "fields".
class FieldBindings : public Component {
public:
    std::map<std::string, std::string> fields;
    // The child object bound to a member name, or nullptr (unknown name or missing child).
    GameObject* Resolve(const std::string& member) const;
    const char* TypeName() const override { return "FieldBindings"; }
};

// Passed to component factories: where we are, for errors that name file and line.
class TemplateContext {
public:
    TemplateContext(std::string file, const std::string* text) : m_File(std::move(file)), m_Text(text) {}
    const std::string& File() const { return m_File; }
    // JSON pointer of the value being built ("/children/0/components/1").
    std::string pointer;
    // Records an error: "<file>:<line>: <message>" with the line of the current pointer (+ sub key).
    void Error(const std::string& message, const std::string& subKey = "");
    bool Failed() const { return !m_Errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_Errors; }

    // Typed property readers: an absent key gives the default; a present value of the wrong type
    // is an error naming what was expected.
    float Float(const Json& props, const char* key, float def);
    int Int(const Json& props, const char* key, int def);
    bool Bool(const Json& props, const char* key, bool def);
    std::string String(const Json& props, const char* key, const std::string& def = "");
    Vec2 Vec2Of(const Json& props, const char* key, Vec2 def);
    Vec3 Vec3Of(const Json& props, const char* key, Vec3 def);
    Color ColorOf(const Json& props, const char* key, Color def);  // "#RRGGBB[AA]" or [r,g,b,a] 0..1

private:
    std::string m_File;
    const std::string* m_Text;
    std::vector<std::string> m_Errors;
};

// Parses JSON without throwing. Any error (bad syntax, a number out of range, ...) gives false
// and *error = "<file>:<line>:<col>: <what>".
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string* error);

// 1-based line and column of a byte offset in a text.
std::pair<int, int> TextLineColumn(const std::string& text, std::size_t offset);
// 1-based line and column of the value at a JSON pointer inside the text; {0,0} if not found.
std::pair<int, int> LocateJsonPointer(const std::string& text, const std::string& pointer);

// Loads and caches template files from the asset root, and builds object trees from them.
class Templates {
public:
    // Asset name such as "Game/Entities/Fish01.json". The tree is built detached (not live) and
    // carries the template name; nullptr with *error set when the file or a value is bad.
    std::unique_ptr<GameObject> Instantiate(const std::string& assetName, std::string* error = nullptr);
    // Builds from already-parsed JSON (tests, scenes assembled in code).
    std::unique_ptr<GameObject> Build(const Json& root, const std::string& fileForErrors, std::string* error = nullptr);
    // Parses and caches; false with *error ("<file>:<line>:<col>: <what>") on bad JSON.
    bool Load(const std::string& assetName, std::string* error = nullptr);
    // Every problem of one template without building it into the scene (used by --check-data).
    std::vector<std::string> Check(const std::string& assetName);
    void ClearCache() { m_Cache.clear(); }

private:
    struct Entry {
        std::string text;
        Json json;
    };
    const Entry* Get(const std::string& assetName, std::string* error);
    std::unique_ptr<GameObject> BuildNode(const Json& node, TemplateContext& ctx, int depth);
    std::unique_ptr<GameObject> BuildRoot(const Json& node, TemplateContext& ctx);
    std::map<std::string, Entry> m_Cache;
    // Objects made by the build in progress: a template that includes another several times over
    // several levels grows exponentially, so one build is bounded.
    std::size_t m_BuildNodes = 0;
    bool m_BuildTooBig = false;

public:
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxNodes = 20000;
};

}  // namespace tw
