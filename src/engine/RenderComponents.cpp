// Template factories of the drawing components. Keys (all optional):
//   SpriteRenderer: sprite, color, flipX, flipY, sortingLayer (name), sortingOrder
//   Image: sprite, color, raycastTarget, imageType Simple|Sliced|Filled, fillMethod
//          Horizontal|Vertical|Radial360, fillOrigin (Left/Right, Bottom/Top, or Bottom/Right/Top/Left
//          for radial; or an int), fillAmount, fillClockwise, preserveAspect, nativeSize,
//          fillWindow
//   Text: text, term, params {name: value}, fontSize, color, alignment (UpperLeft..LowerRight),
//         outlineColor, outlineWidth, wrap, lineSpacing, raycastTarget
//   Canvas: overrideSorting, sortingOrder, worldSpace, sortingLayer
//   CanvasGroup: alpha, interactable, blocksRaycasts
//   ParticleSystem: maxParticles, duration, looping, playOnAwake, startLifetime / startSpeed /
//         startSize (number or [min, max]), startColor, colorOverLifetime [{t, color}],
//         gravityModifier, emissionRate, bursts [{time, count}], shape Circle|Cone, radius, angle,
//         shapeScale, simulationSpace Local|World, sprite, color, sortingLayer, sortingOrder, seed
//   Animator: controller (asset name), state, speed
#include <algorithm>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Text.h"

namespace tw {

namespace {

// Name (or index) of a sorting layer; unknown names are template errors.
int ReadLayer(const Json& p, TemplateContext& ctx, int def) {
    // A missing key gives `def` without an error. Callers pass either the component's present
    // layer or a fixed 0.
    auto it = p.find("sortingLayer");
    if (it == p.end()) return def;
    // Only JSON integers count as an index. 2 is accepted, but 2.0 is stored as a float and falls
    // through to the error at the end.
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        // A negative index means the name was not found. The error names the text from the
        // template, and `def` stands in for the layer.
        int i = SortingLayers::IndexOf(it->get<std::string>());
        if (i >= 0) return i;
        ctx.Error("unknown sorting layer '" + it->get<std::string>() + "'", "sortingLayer");
        return def;
    }
    ctx.Error("expected a sorting layer name for 'sortingLayer'", "sortingLayer");
    return def;
}

// A missing or empty name gives a null sprite and never reaches the cache. Any other name is
// passed to the shared SpriteCache, and its answer is returned unchanged.
SpritePtr ReadSprite(const Json& p, TemplateContext& ctx, const char* key = "sprite") {
    std::string name = ctx.String(p, key, "");
    return name.empty() ? nullptr : SpriteCache::Instance().Get(name);
}

// Case-sensitive choice among names; the index of the match, else def with an error.
int ReadChoice(const Json& p, TemplateContext& ctx, const char* key, std::initializer_list<const char*> names,
               int def) {
    // The result is a position in `names`, and the callers cast it straight to an enum. Each list
    // must therefore keep the order of the enum's values: with {"Simple", "Sliced", "Filled"},
    // "Filled" gives 2. Adding or moving an enum value means changing the list too.
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (it->is_string()) {
        int i = 0;
        for (const char* n : names) {
            if (it->get<std::string>() == n) return i;
            ++i;
        }
    }
    // Reached by an unknown name and also by a value that is not a string. The message lists the
    // accepted names, for example "Simple, Sliced, Filled".
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    ctx.Error(std::string("expected one of ") + list + " for '" + key + "'", key);
    return def;
}

// A single number stands for a range with equal ends, so 2 becomes {2, 2}, while [1, 3] becomes
// {1, 3}. Any other shape, such as a one-element array or an array holding text, reports an error
// and keeps `def`.
ParticleSystem::Range ReadRange(const Json& p, TemplateContext& ctx, const char* key, ParticleSystem::Range def) {
    auto it = p.find(key);
    if (it == p.end()) return def;
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    // The order of the tests matters: the elements are indexed only once the value is known to be
    // an array of exactly two.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    ctx.Error(std::string("expected a number or [min, max] for '") + key + "'", key);
    return def;
}

// Each field's present value serves as its own default, so a key left out of the template keeps
// what the component was constructed with.
void ReadRenderable(Renderable& r, const Json& p, TemplateContext& ctx) {
    r.color = ctx.ColorOf(p, "color", r.color);
    r.sortingLayer = ReadLayer(p, ctx, r.sortingLayer);
    r.sortingOrder = ctx.Int(p, "sortingOrder", r.sortingOrder);
}

}  // namespace

// The factories capture nothing, so they keep no state between calls: all they work with comes
// from the owner, the JSON object and the context. Each adds its component first, then fills it
// in, and returns it even if some keys were reported as errors.
void RegisterRenderComponents() {
    auto& reg = ComponentRegistry::Instance();

    reg.Register("SpriteRenderer", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* s = owner.AddComponent<SpriteRenderer>();
        ReadRenderable(*s, p, ctx);
        s->sprite = ReadSprite(p, ctx);
        s->flipX = ctx.Bool(p, "flipX", false);
        s->flipY = ctx.Bool(p, "flipY", false);
        return s;
    });

    // Order counts here: the fill method is read before the fill origin, whose names depend on it,
    // and the native size comes after the sprite is assigned.
    reg.Register("Image", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* img = owner.AddComponent<Image>();
        owner.rect();
        img->color = ctx.ColorOf(p, "color", img->color);
        img->raycastTarget = ctx.Bool(p, "raycastTarget", img->raycastTarget);
        img->sprite = ReadSprite(p, ctx);
        img->type = static_cast<Image::Type>(ReadChoice(p, ctx, "imageType", {"Simple", "Sliced", "Filled"}, 0));
        img->fillMethod = static_cast<Image::FillMethod>(
            ReadChoice(p, ctx, "fillMethod", {"Horizontal", "Vertical", "Radial360"}, 0));
        // An origin given by name is translated here according to the fill method. A number, or no
        // key at all, takes the other branch, where a missing key gives 0.
        if (auto it = p.find("fillOrigin"); it != p.end() && it->is_string()) {
            // The position in this array is the stored value: Bottom 0, Right 1, Top 2, Left 3.
            static const char* radial[] = {"Bottom", "Right", "Top", "Left"};
            std::string o = it->get<std::string>();
            int v = -1;
            // The same word maps to different numbers depending on the method: "Top" is 2 for
            // Radial360 but 1 for Vertical, and "Left" is 3 for Radial360 but 0 for Horizontal.
            if (img->fillMethod == Image::FillMethod::Radial360) {
                for (int i = 0; i < 4; ++i)
                    if (o == radial[i]) v = i;
            } else if (o == "Left" || o == "Bottom") {
                v = 0;
            } else if (o == "Right" || o == "Top") {
                v = 1;
            }
            // -1 marks a name that matched nothing. The error is reported and fillOrigin keeps the
            // value it had from construction.
            if (v < 0) ctx.Error("fill origin '" + o + "' does not fit the fill method", "fillOrigin");
            else img->fillOrigin = v;
        } else {
            img->fillOrigin = ctx.Int(p, "fillOrigin", 0);
        }
        img->SetFillAmount(ctx.Float(p, "fillAmount", 1));
        img->fillClockwise = ctx.Bool(p, "fillClockwise", true);
        img->preserveAspect = ctx.Bool(p, "preserveAspect", false);
        img->fillWindow = ctx.Bool(p, "fillWindow", false);
        // Comes last so that the call sees the sprite and the other fields already set.
        if (ctx.Bool(p, "nativeSize", false)) img->SetNativeSize();
        return img;
    });

    reg.Register("Text", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* t = owner.AddComponent<Text>();
        owner.rect();
        t->color = ctx.ColorOf(p, "color", t->color);
        t->raycastTarget = ctx.Bool(p, "raycastTarget", t->raycastTarget);
        t->SetText(ctx.String(p, "text", ""));
        t->fontSize = ctx.Int(p, "fontSize", t->fontSize);
        // `a` starts uninitialised and is read only after ParseTextAnchor has returned true. A
        // value that is not a string skips the parse, gets the error and leaves the alignment as
        // it was.
        if (auto it = p.find("alignment"); it != p.end()) {
            TextAnchor a;
            if (it->is_string() && ParseTextAnchor(it->get<std::string>(), a)) t->alignment = a;
            else ctx.Error("expected an alignment such as \"MiddleCenter\" or \"UpperLeft\"", "alignment");
        }
        t->outlineColor = ctx.ColorOf(p, "outlineColor", t->outlineColor);
        t->outlineWidth = ctx.Float(p, "outlineWidth", 0);
        t->wrap = ctx.Bool(p, "wrap", true);
        t->lineSpacing = ctx.Float(p, "lineSpacing", 1);
        // Without this key SetParameters is not called at all. With a value of the wrong type it
        // is called with an empty set, after the error.
        if (auto it = p.find("params"); it != p.end()) {
            Text::Params params;
            if (!it->is_object()) {
                ctx.Error("expected an object of named parameters", "params");
            } else {
                for (auto& [k, v] : it->items()) {
                    // Every parameter is stored as text: 12 becomes "12", and a float goes through
                    // the JSON writer, so 2.0 becomes "2.0". Booleans, null, arrays and objects
                    // are reported under their own name and left out, while the other parameters
                    // are kept.
                    if (v.is_string()) params[k] = v.get<std::string>();
                    else if (v.is_number_integer()) params[k] = std::to_string(v.get<long long>());
                    else if (v.is_number()) params[k] = v.dump();
                    else ctx.Error("parameter '" + k + "' must be text or a number", "params/" + k);
                }
            }
            t->SetParameters(std::move(params));
        }
        // Applied after the text and the parameters are in place. An empty or missing term is not
        // passed on, so the component keeps the literal text set above.
        std::string term = ctx.String(p, "term", "");
        if (!term.empty()) t->SetTerm(term);
        return t;
    });

    // The defaults are fixed values rather than the component's own: no override, order 0, not in
    // world space, and sorting layer index 0.
    reg.Register("Canvas", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* c = owner.AddComponent<Canvas>();
        owner.rect();
        c->overrideSorting = ctx.Bool(p, "overrideSorting", false);
        c->sortingOrder = ctx.Int(p, "sortingOrder", 0);
        c->worldSpace = ctx.Bool(p, "worldSpace", false);
        c->sortingLayer = ReadLayer(p, ctx, 0);
        return c;
    });

    // With no keys given, the group is fully opaque, interactable and blocks raycasts.
    reg.Register("CanvasGroup", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* g = owner.AddComponent<CanvasGroup>();
        g->alpha = ctx.Float(p, "alpha", 1);
        g->interactable = ctx.Bool(p, "interactable", true);
        g->blocksRaycasts = ctx.Bool(p, "blocksRaycasts", true);
        return g;
    });

    // Most settings use the freshly built component's value as the default, so changing a default
    // in ParticleSystem also changes templates that omit the key.
    reg.Register("ParticleSystem", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* ps = owner.AddComponent<ParticleSystem>();
        ReadRenderable(*ps, p, ctx);
        ps->maxParticles = ctx.Int(p, "maxParticles", ps->maxParticles);
        ps->duration = ctx.Float(p, "duration", ps->duration);
        ps->looping = ctx.Bool(p, "looping", ps->looping);
        ps->playOnAwake = ctx.Bool(p, "playOnAwake", ps->playOnAwake);
        ps->startLifetime = ReadRange(p, ctx, "startLifetime", ps->startLifetime);
        ps->startSpeed = ReadRange(p, ctx, "startSpeed", ps->startSpeed);
        ps->startSize = ReadRange(p, ctx, "startSize", ps->startSize);
        ps->startColor = ctx.ColorOf(p, "startColor", ps->startColor);
        ps->gravityModifier = ctx.Float(p, "gravityModifier", ps->gravityModifier);
        ps->emissionRate = ctx.Float(p, "emissionRate", ps->emissionRate);
        // The current shape goes in as an int and comes back through the cast, so a missing or
        // unknown name leaves it unchanged. The simulation space below works the same way.
        ps->shape = static_cast<ParticleSystem::Shape>(
            ReadChoice(p, ctx, "shape", {"Circle", "Cone"}, static_cast<int>(ps->shape)));
        ps->shapeRadius = ctx.Float(p, "radius", ps->shapeRadius);
        ps->shapeAngle = ctx.Float(p, "angle", ps->shapeAngle);
        ps->shapeScale = ctx.Vec3Of(p, "shapeScale", ps->shapeScale);
        ps->simulationSpace = static_cast<ParticleSystem::Space>(
            ReadChoice(p, ctx, "simulationSpace", {"Local", "World"}, static_cast<int>(ps->simulationSpace)));
        ps->sprite = ReadSprite(p, ctx);
        // SetSeed is called only when the key is present, so an explicit seed of 0 differs from
        // having no seed. The cast wraps a negative number: -1 becomes 4294967295.
        if (auto it = p.find("seed"); it != p.end()) ps->SetSeed(static_cast<std::uint32_t>(ctx.Int(p, "seed", 0)));
        if (auto it = p.find("bursts"); it != p.end()) {
            if (!it->is_array()) ctx.Error("expected [{\"time\": t, \"count\": n}, ...]", "bursts");
            else
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& b = (*it)[i];
                    // The index makes the error point at the exact entry, such as "bursts/2" for
                    // the third one.
                    std::string at = "bursts/" + std::to_string(i);
                    // A malformed entry is skipped on its own; the entries before and after it
                    // still count.
                    if (!b.is_object()) {
                        ctx.Error("expected {\"time\": t, \"count\": n}", at);
                        continue;
                    }
                    ParticleSystem::Burst burst;
                    burst.time = ctx.Float(b, "time", 0);
                    burst.count = ctx.Int(b, "count", burst.count);
                    ps->bursts.push_back(burst);
                }
        }
        if (auto it = p.find("colorOverLifetime"); it != p.end()) {
            if (!it->is_array()) ctx.Error("expected [{\"t\": 0..1, \"color\": ...}, ...]", "colorOverLifetime");
            else
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& k = (*it)[i];
                    if (!k.is_object()) {
                        ctx.Error("expected {\"t\": 0..1, \"color\": ...}", "colorOverLifetime/" + std::to_string(i));
                        continue;
                    }
                    // A key without `t` sits at 0, and one without a colour is white.
                    ps->colorOverLifetime.push_back({ctx.Float(k, "t", 0), ctx.ColorOf(k, "color", Color::White())});
                }
            // Templates may list the keys in any order: t values 1, 0, 0.5 end up as 0, 0.5, 1.
            // std::sort is not stable, so keys that share the same t may end up in either order.
            std::sort(ps->colorOverLifetime.begin(), ps->colorOverLifetime.end(),
                      [](const auto& a, const auto& b) { return a.t < b.t; });
        }
        return ps;
    });

    // The controller is set before the state is read, because the state's name is checked against
    // it.
    reg.Register("Animator", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* a = owner.AddComponent<Animator>();
        a->speed = ctx.Float(p, "speed", 1);
        std::string name = ctx.String(p, "controller", "");
        if (!name.empty()) {
            std::string err;
            auto c = AnimatorController::Load(name, &err);
            // A null result means the load failed, and the reason in `err` goes into the template
            // error. The animator then stays without a controller.
            if (!c) ctx.Error("animation controller: " + err, "controller");
            else a->SetController(c);
        }
        std::string state = ctx.String(p, "state", "");
        // Without a controller the state is passed over, so a failed load yields one error instead
        // of a second one about the state.
        if (!state.empty() && a->controller()) {
            // The name is looked up first, so Play is called here only with a state the controller
            // has.
            if (!a->controller()->Find(state)) ctx.Error("controller has no state '" + state + "'", "state");
            else a->Play(state);
        }
        return a;
    });
}

}  // namespace tw
