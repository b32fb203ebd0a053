/*
 * Parses animation controllers from JSON, caches them by asset name and plays their states by
 * swapping sprites. Load hands the asset's text to Parse, which checks the data before it fetches
 * sprites. An Animator takes the controller in SetController, Play picks a state, and Update
 * advances the time and calls ApplyFrame when the frame index changes. The current state is a raw
 * pointer into the controller's list of states, so that list must not change while an animator
 * uses it.
 */
#include "engine/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace tw {

const AnimatorState* AnimatorController::Find(const std::string& state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file,
                                                              std::string* error) {
    // Builds the "file:line: what" message from the JSON pointer of the bad value and returns
    // null, so each check can return its result directly.
    auto fail = [&](const std::string& pointer, const std::string& what) -> std::shared_ptr<AnimatorController> {
        auto [line, col] = LocateJsonPointer(text, pointer);
        if (error) *error = file + ":" + std::to_string(line) + ": " + what;
        return nullptr;
    };
    nlohmann::json j;
    if (!ParseJson(text, file, j, error)) return nullptr;
    if (!j.is_object()) return fail("", "an animation controller is a JSON object");
    auto c = std::make_shared<AnimatorController>();
    if (j.contains("name") && j["name"].is_string()) c->name = j["name"];
    if (j.contains("default")) {
        if (!j["default"].is_string()) return fail("/default", "\"default\" must be a state name");
        c->defaultState = j["default"];
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return fail("/states", "\"states\" must be a non-empty array");
    for (std::size_t i = 0; i < j["states"].size(); ++i) {
        const auto& s = j["states"][i];
        std::string at = "/states/" + std::to_string(i);
        if (!s.is_object()) return fail(at, "a state is an object");
        AnimatorState st;
        if (!s.contains("name") || !s["name"].is_string()) return fail(at, "a state needs a \"name\"");
        st.name = s["name"];
        if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty())
            return fail(at + "/frames", "state '" + st.name + "' needs a non-empty \"frames\" array");
        for (std::size_t k = 0; k < s["frames"].size(); ++k) {
            if (!s["frames"][k].is_string())
                return fail(at + "/frames/" + std::to_string(k), "a frame is a sprite asset name");
            st.frameNames.push_back(s["frames"][k]);
        }
        if (s.contains("fps")) {
            if (!s["fps"].is_number() || s["fps"].get<float>() <= 0)
                return fail(at + "/fps", "\"fps\" must be a positive number");
            st.fps = s["fps"];
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) return fail(at + "/loop", "\"loop\" must be true or false");
            st.loop = s["loop"];
        }
        // Find returns the first match, so a second state of the same name could not be reached.
        if (c->Find(st.name)) return fail(at, "state '" + st.name + "' appears twice");
        c->states.push_back(std::move(st));
    }
    // Checked after the loop because the default may name any state in the list. An empty default
    // passes, and SetController then takes the first state.
    if (!c->defaultState.empty() && !c->Find(c->defaultState))
        return fail("/default", "default state '" + c->defaultState + "' is not a state");
    // Sprites are fetched only once all checks have passed, so a rejected controller loads none.
    // Frames keep the order of frameNames.
    for (auto& st : c->states)
        for (auto& n : st.frameNames) st.frames.push_back(SpriteCache::Instance().Get(n));
    return c;
}

namespace {
using ControllerCache = std::map<std::string, std::shared_ptr<AnimatorController>>;

// Kept with the running engine, like the sprites the controllers hold.
ControllerCache& Controllers() {
    if (Engine* engine = Engine::Current()) return engine->RunScoped<ControllerCache>();
    // Used when no engine is current; it lives until the program ends.
    static ControllerCache standalone;
    return standalone;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetName, std::string* error) {
    ControllerCache& cache = Controllers();
    // Callers of the same asset share one controller object, so a change made through one pointer
    // shows for all of them.
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    std::string text;
    if (!Assets::ReadText(assetName, text, error)) return nullptr;
    auto c = Parse(text, assetName, error);
    // A failure is not cached, so the next Load reads the asset again.
    if (c) {
        if (c->name.empty()) c->name = assetName;
        cache[assetName] = c;
    }
    return c;
}

// ---- Animator ----

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    m_Controller = std::move(c);
    // The assignment above may have freed the old controller, and m_Current pointed into it.
    m_Current = nullptr;
    m_State.clear();
    m_Playing = false;
    if (!m_Controller || m_Controller->states.empty()) return;
    Play(m_Controller->defaultState.empty() ? m_Controller->states.front().name : m_Controller->defaultState);
}

bool Animator::Play(const std::string& state) {
    const AnimatorState* s = m_Controller ? m_Controller->Find(state) : nullptr;
    if (!s) {
        Log::Warning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) + " has no state '" +
                     state + "'");
        return false;
    }
    m_Current = s;
    m_State = state;
    m_Time = 0;
    m_Frame = 0;
    m_Playing = true;
    // Update applies a frame only when the index changes, so without this call frame 0 would not
    // show at the start.
    ApplyFrame();
    return true;
}

void Animator::Awake() {
    // A controller set before Awake has normally started its state already, and the test on
    // m_Current keeps it from starting over.
    if (m_Controller && !m_Current) SetController(m_Controller);
}

void Animator::Update(float dt) {
    if (!m_Playing || !m_Current || m_Current->frames.empty()) return;
    m_Time += dt * speed;
    int n = static_cast<int>(m_Current->frames.size());
    // The frame follows from the total time, so a long step skips frames instead of falling
    // behind. With 4 frames at 12 fps, 0.5 s gives 6: a looping state shows frame 6 % 4 = 2, any
    // other stops on frame 3.
    int f = static_cast<int>(std::floor(m_Time * m_Current->fps));
    if (m_Current->loop) {
        f %= n;
    } else if (f >= n) {
        // The index reaches n only after the last frame has had its full time. Its sprite then
        // stays on the object.
        f = n - 1;
        m_Playing = false;
    }
    if (f != m_Frame) {
        m_Frame = f;
        ApplyFrame();
    }
}

void Animator::ApplyFrame() {
    if (!m_Current || m_Current->frames.empty() || !gameObject()) return;
    const SpritePtr& s = m_Current->frames[static_cast<std::size_t>(m_Frame)];
    // A SpriteRenderer wins when the object has both components. With neither, the frames still
    // advance but nothing is drawn from them.
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = s;
    else if (auto* img = gameObject()->GetComponent<Image>()) img->sprite = s;
}

}  // namespace tw
