// The "Tween" template component: reads and checks a tween's authored properties.
#include "engine/Tween.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Template.h"

namespace tw {

// ---- template component ----

namespace {

// Turns the JSON properties of a "Tween" component into TweenSettings and attaches a
// TweenComponent to the owner. BuildTween drives the work: it checks property names, settles the
// kind, then reads the end values, path, timing, ease and sequencing, with ReadTweenValue and
// ReadEase handling the parts whose shape varies. Problems are gathered in the TemplateContext
// rather than stopping at the first, so an author sees many at once. The component is created only
// if the error count has not grown by the end. RegisterTweenComponents makes the builder known to
// the component registry.
const char* const kTweenKeys[] = {"type",
                                  "id",
                                  "kind",
                                  "from",
                                  "to",
                                  "by",
                                  "duration",
                                  "delay",
                                  "loops",
                                  "loopType",
                                  "ease",
                                  "playOnEnable",
                                  "ignoreTimeScale",
                                  "children",
                                  "playWith",
                                  "playAfter",
                                  "points",
                                  "pathType",
                                  "orient",
                                  "orientOffset",
                                  "space",
                                  "relative"};

// Reads "from"/"to"/"by" for a kind; false after reporting an error.
bool ReadTweenValue(const Json& props, const char* key, TweenKind kind, TweenVec& out, std::uint8_t& mask,
                    TemplateContext& ctx) {
    // A missing property counts as success and leaves out and mask untouched. Whether it was
    // required is for BuildTween to decide.
    auto it = props.find(key);
    if (it == props.end()) return true;
    const Json& j = *it;
    // Accepts an array of lo to hi numbers. Every element is checked before the first is stored,
    // so a rejected array leaves out and mask as they were.
    auto numbers = [&](std::size_t lo, std::size_t hi) {
        if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        for (std::size_t i = 0; i < j.size(); ++i) out.v[i] = j[i].get<float>();
        // One bit per component given: two numbers make (1 << 2) - 1 = 0b11 and three make 0b111,
        // so a position written as [x, y] leaves the z bit clear.
        mask = static_cast<std::uint8_t>((1u << j.size()) - 1);
        return true;
    };
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
            if (numbers(2, 3)) return true;
            ctx.Error(std::string("expected [x, y] or [x, y, z] for '") + key + "'", key);
            return false;
        case TweenKind::AnchorPos:
            if (numbers(2, 2)) return true;
            ctx.Error(std::string("expected [x, y] for '") + key + "'", key);
            return false;
        case TweenKind::Scale:
            // A single number scales both axes alike: 2 becomes (2, 2) with mask 0b11, the same as
            // writing [2, 2].
            if (j.is_number()) {
                out.v[0] = out.v[1] = j.get<float>();
                mask = 0b11;
                return true;
            }
            if (numbers(2, 2)) return true;
            ctx.Error(std::string("expected [sx, sy] or one number for '") + key + "'", key);
            return false;
        case TweenKind::Alpha:
        case TweenKind::Rotation:
        case TweenKind::Fill:
        case TweenKind::Value:
            if (j.is_number()) {
                out.v[0] = j.get<float>();
                mask = 0b1;
                return true;
            }
            ctx.Error(std::string("expected a number for '") + key + "'", key);
            return false;
        case TweenKind::Color: {
            // ColorOf returns a color even when it reports an error, so a grown error count is the
            // sign of failure here.
            std::size_t before = ctx.Errors().size();
            Color c = ctx.ColorOf(props, key, Color::White());
            if (ctx.Errors().size() != before) return false;
            out = TweenVec{{c.r, c.g, c.b, c.a}};
            mask = 0b1111;
            return true;
        }
        // A path takes its shape from "points", so "from", "to" or "by" on a path tween is an
        // error.
        case TweenKind::Path:
            ctx.Error(std::string("a path tween takes \"points\", not '") + key + "'", key);
            return false;
    }
    return false;
}

// Takes either an ease name or an object with a non-empty "keys" array. With no "ease" property
// the settings keep their defaults.
bool ReadEase(const Json& props, TweenSettings& settings, TemplateContext& ctx) {
    auto it = props.find("ease");
    if (it == props.end()) return true;
    if (it->is_string()) {
        if (ParseEase(it->get<std::string>(), settings.ease)) return true;
        ctx.Error("unknown ease '" + it->get<std::string>() + "'", "ease");
        return false;
    }
    if (it->is_object() && it->contains("keys") && (*it)["keys"].is_array() && !(*it)["keys"].empty()) {
        std::vector<EaseKey> keys;
        const Json& arr = (*it)["keys"];
        for (std::size_t i = 0; i < arr.size(); ++i) {
            const Json& k = arr[i];
            // The size is tested first, and a failed test also stops the loop below, so k is
            // indexed only when it is an array of 2 or 4 elements.
            bool ok = k.is_array() && (k.size() == 2 || k.size() == 4);
            for (std::size_t n = 0; ok && n < k.size(); ++n) ok = k[n].is_number();
            if (!ok) {
                ctx.Error("expected [time, value] or [time, value, inTangent, outTangent] for an ease key",
                          "ease/keys/" + std::to_string(i));
                return false;
            }
            // A two-number key keeps zero tangents, so the curve runs flat through it. [0.5, 1]
            // means time 0.5, value 1, with no slope on either side.
            EaseKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
            if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
            keys.push_back(key);
        }
        // Keys may be authored in any order, since SetKeys sorts them by time. The settings change
        // only after every key has passed.
        settings.curve.SetKeys(std::move(keys));
        settings.useCurve = true;
        return true;
    }
    ctx.Error("expected an ease name or {\"keys\": [[time, value, in, out], ...]}", "ease");
    return false;
}

Component* BuildTween(GameObject& owner, const Json& p, TemplateContext& ctx) {
    // The context may already hold errors from elsewhere, so success is judged by growth from this
    // count and not by an empty list.
    const std::size_t errorsBefore = ctx.Errors().size();
    for (auto& [key, value] : p.items()) {
        bool known = false;
        // A property read further down must also be listed in kTweenKeys, or using it is reported
        // here as unknown and the build fails.
        for (const char* k : kTweenKeys) known = known || key == k;
        if (!known) ctx.Error("unknown tween property '" + key + "'", key);
    }
    TweenSettings settings;
    std::string kindName = ctx.String(p, "kind", "");
    // A missing or unknown kind ends the build at once, because the kind decides how the remaining
    // values are read.
    if (kindName.empty()) {
        ctx.Error(
            "a tween needs a \"kind\" (position, localPosition, anchorPos, scale, alpha, color, rotation, fill, path)");
        return nullptr;
    }
    // Value tweens hand their numbers to a setter function, which comes from code (see
    // TweenManager::Value), so templates may not name that kind.
    if (!ParseTweenKind(kindName, settings.kind) || settings.kind == TweenKind::Value) {
        ctx.Error("unknown tween kind '" + kindName + "'", "kind");
        return nullptr;
    }
    // The return values can be ignored, since each failure has added an error and the count check
    // before the component is created catches it.
    ReadTweenValue(p, "from", settings.kind, settings.from, settings.fromMask, ctx);
    ReadTweenValue(p, "to", settings.kind, settings.to, settings.toMask, ctx);
    ReadTweenValue(p, "by", settings.kind, settings.by, settings.byMask, ctx);
    if (settings.kind != TweenKind::Path) {
        // Tests for the property itself and not for its mask, so a malformed "to" yields its own
        // error without a second one claiming that it is absent. "from" stays optional.
        if (p.contains("to") && p.contains("by")) ctx.Error("give either \"to\" or \"by\", not both", "by");
        else if (!p.contains("to") && !p.contains("by")) ctx.Error("a " + kindName + " tween needs \"to\" or \"by\"");
    } else {
        auto it = p.find("points");
        if (it == p.end() || !it->is_array() || it->size() < 2) {
            ctx.Error("a path tween needs \"points\": at least two [x, y] or [x, y, z]", "points");
        } else {
            // Starts true and is cleared by the first two-number point: [0, 0, 5] followed by [1,
            // 1] ends up false, and the second point gets z = 0.
            settings.pointsHaveZ = true;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& q = (*it)[i];
                bool ok = q.is_array() && (q.size() == 2 || q.size() == 3);
                for (std::size_t n = 0; ok && n < q.size(); ++n) ok = q[n].is_number();
                if (!ok) {
                    ctx.Error("expected [x, y] or [x, y, z]", "points/" + std::to_string(i));
                    // Skips only the bad point, so each malformed one is reported with its own
                    // index.
                    continue;
                }
                settings.pointsHaveZ = settings.pointsHaveZ && q.size() == 3;
                settings.points.push_back(
                    {q[0].get<float>(), q[1].get<float>(), q.size() == 3 ? q[2].get<float>() : 0.0f});
            }
        }
        std::string type = ctx.String(p, "pathType", "linear");
        if (type == "linear") settings.pathType = PathType::Linear;
        else if (type == "catmullRom") settings.pathType = PathType::CatmullRom;
        else ctx.Error("unknown path type '" + type + "' (linear or catmullRom)", "pathType");
        settings.orient = ctx.Bool(p, "orient", false);
        settings.orientOffset = ctx.Float(p, "orientOffset", 0);
        std::string space = ctx.String(p, "space", "world");
        if (space == "local") settings.localSpace = true;
        else if (space != "world") ctx.Error("unknown path space '" + space + "' (world or local)", "space");
        settings.relative = ctx.Bool(p, "relative", false);
    }
    settings.duration = ctx.Float(p, "duration", 1);
    // Zero is allowed; only negative durations are errors.
    if (settings.duration < 0) ctx.Error("a tween's duration cannot be negative", "duration");
    settings.delay = ctx.Float(p, "delay", 0);
    if (settings.delay < 0) ctx.Error("a tween's delay cannot be negative", "delay");
    settings.loops = ctx.Int(p, "loops", 1);
    // Authored values of 0 or below -1 are errors, whereas Tweener::SetLoops quietly adjusts them.
    if (settings.loops == 0 || settings.loops < -1) ctx.Error("loops must be -1 (forever) or at least 1", "loops");
    std::string loopType = ctx.String(p, "loopType", "restart");
    if (loopType == "restart") settings.loopType = LoopType::Restart;
    else if (loopType == "yoyo") settings.loopType = LoopType::Yoyo;
    else if (loopType == "incremental") settings.loopType = LoopType::Incremental;
    else ctx.Error("unknown loop type '" + loopType + "' (restart, yoyo or incremental)", "loopType");
    ReadEase(p, settings, ctx);
    settings.ignoreTimeScale = ctx.Bool(p, "ignoreTimeScale", false);
    settings.children = ctx.Bool(p, "children", false);
    std::string id = ctx.String(p, "id", "");
    bool playOnEnable = ctx.Bool(p, "playOnEnable", false);
    std::string playWith = ctx.String(p, "playWith", "");
    std::string playAfter = ctx.String(p, "playAfter", "");
    if (!playWith.empty() && !playAfter.empty())
        ctx.Error("give either \"playWith\" or \"playAfter\", not both", "playAfter");
    // Every check has to come before this line. Returning here leaves the owner without a
    // half-configured component.
    if (ctx.Errors().size() != errorsBefore) return nullptr;

    auto* t = owner.AddComponent<TweenComponent>();
    t->id = std::move(id);
    t->playOnEnable = playOnEnable;
    t->playWith = std::move(playWith);
    t->playAfter = std::move(playAfter);
    // The settings are moved, so nothing after this line may read the local copy.
    t->Settings() = std::move(settings);
    return t;
}

}  // namespace

void RegisterTweenComponents() { ComponentRegistry::Instance().Register("Tween", BuildTween); }

}  // namespace tw
