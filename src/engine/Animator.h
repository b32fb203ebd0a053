#pragma once
// Frame animation: a named controller holds states, each a list of sprites played at a frame rate.
// The animator swaps the sprite of the SpriteRenderer or Image on its own object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Sprite.h"

namespace tw {

struct AnimatorState {
    std::string name;
    std::vector<std::string> frameNames;  // sprite asset names
    std::vector<SpritePtr> frames;
    float fps = 12;
    bool loop = true;
};

// {"name": "Shark", "default": "Swim",
//  "states": [{"name": "Swim", "frames": ["Game/Textures/Fish/Shark_0.png", ...], "fps": 12, "loop": true}]}
class AnimatorController {
public:
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;

    const AnimatorState* Find(const std::string& state) const;
    // Parses a controller; false with *error naming the file for bad data. Sprites load at once.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& fileForErrors,
                                                     std::string* error);
    // Loads and caches an asset ("Game/Animations/Shark.json") for the run of the engine.
    static std::shared_ptr<AnimatorController> Load(const std::string& assetName, std::string* error = nullptr);
};

class Animator : public Component {
public:
    // Switches controller and plays its default state from the start.
    void SetController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& controller() const { return m_Controller; }

    // Plays a state from its first frame; an unknown state warns and changes nothing.
    bool Play(const std::string& state);
    void Stop() { m_Playing = false; }
    const std::string& CurrentState() const { return m_State; }
    bool IsPlaying() const { return m_Playing; }
    int CurrentFrame() const { return m_Frame; }
    float speed = 1;

    void Awake() override;
    bool WantsUpdate() const override { return true; }
    void Update(float dt) override;
    const char* TypeName() const override { return "Animator"; }

private:
    void ApplyFrame();
    std::shared_ptr<AnimatorController> m_Controller;
    const AnimatorState* m_Current = nullptr;
    std::string m_State;
    float m_Time = 0;
    int m_Frame = 0;
    bool m_Playing = false;
};

}  // namespace tw
