#pragma once
// Tweens: authored tween components addressed by string id and code tweens. Eases and ease
// curves are in TweenEase.h, included here.
//
// Authored tween (template component, several per object):
//   {"type": "Tween", "id": "Fish_Die", "kind": "scale",
//    "from": [1, 1], "to": [0, 0],          // or "by": [dx, dy] (relative to the value at start)
//    "duration": 0.4, "delay": 0, "loops": 1, "loopType": "restart",
//    "ease": "InBack", "playOnEnable": false, "ignoreTimeScale": false}
//
//  kind        values                          target
//  position    [x, y] or [x, y, z]             world position (a missing z keeps the object's)
//  localPosition  same                         position in the parent's space
//  anchorPos   [x, y]                          UI anchored position (local x, y if no rect)
//  scale       [sx, sy] or one number          local scale
//  alpha       number                          the object's CanvasGroup if it has one, else the
//                                              colour alpha of its renderables ("children": true
//                                              also takes every renderable below it)
//  color       "#RRGGBB[AA]" or [r, g, b, a]   renderable colour (same "children" rule)
//  rotation    degrees                         local rotation about the screen axis
//  fill        number 0..1                     fill amount of an IFillable component (Image)
//  path        "points": [[x, y(, z)], ...]    moves through the points at constant speed;
//              "pathType": "linear" | "catmullRom", "orient": false (turn the object's up
//              axis along the path), "orientOffset": degrees, "space": "world" | "local",
//              "relative": false (points are offsets from the position at start)
//
//  "from" missing: the tween starts from the value the object has when it starts.
//  "loops": count of cycles, -1 forever; "loopType": "restart" | "yoyo" | "incremental".
//  "ease": a name (Linear, InSine, OutSine, InOutSine, InQuad, OutQuad (default), InOutQuad,
//          InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
//          InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack,
//          InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce),
//          or a curve {"keys": [[time, value, inTangent, outTangent], ...]} (tangents may be
//          left out: [time, value]). The curve's value is the fraction from "from" to "to", so
//          with from 0 and to 1 it gives the animated value itself.
//  "playOnEnable": restart every time the object becomes active.
//  Chaining inside a template: "playWith": "<id>" restarts this tween whenever the nearest
//  tween with that id starts from its beginning; "playAfter": "<id>" restarts it when that one
//  completes. "Nearest" looks on the object and below it first, then on each ancestor and below.
//
// Play state (as code sees it):
//  - Play(): from the rewound state starts from the beginning (delay first); a paused tween
//    resumes; a playing or completed tween is left alone (use Restart).
//  - Restart(): Rewind, then Play. Rewind(): back to the start value, stopped.
//  - Start values are taken when the tween leaves the rewound state, so an object moved between
//    Rewind and Play starts from where it now is.
//  - OnStart fires when a run begins (after its delay), OnStep at the end of every loop cycle,
//    OnComplete once per completion. They run after the tweens of the frame have advanced, so
//    they may play, rewind, hide or destroy anything. Complete() by code fires at once.
//  - A tween advances only while its object is active and the component enabled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TweenEase.h"

namespace tw {

class TweenManager;

// Anything with a fill amount (the renderer's Image implements it); fill tweens drive it.
class IFillable {
public:
    virtual ~IFillable() = default;
    virtual void SetFill(float amount) = 0;
    virtual float Fill() const = 0;
};

enum class LoopType { Restart, Yoyo, Incremental };
enum class TweenKind { Position, LocalPosition, AnchorPos, Scale, Alpha, Color, Rotation, Fill, Path, Value };
enum class PathType { Linear, CatmullRom };

bool ParseTweenKind(std::string_view name, TweenKind& out);
const char* TweenKindName(TweenKind kind);

// Up to four floats: a position, scale, colour, angle or plain value.
struct TweenVec {
    float v[4] = {0, 0, 0, 0};
};

// Everything authored about one tween.
struct TweenSettings {
    TweenKind kind = TweenKind::Position;
    TweenVec from, to, by;
    // Which components were given (bit i = v[i]); components not given keep the start value.
    std::uint8_t fromMask = 0, toMask = 0, byMask = 0;
    float duration = 1;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    EaseCurve curve;
    bool ignoreTimeScale = false;
    bool children = false;  // alpha, color: every renderable below the object too

    // Path tweens.
    std::vector<Vec3> points;
    bool pointsHaveZ = false;
    PathType pathType = PathType::Linear;
    bool orient = false;
    float orientOffset = 0;
    bool localSpace = false;
    bool relative = false;

    std::function<void(float)> setter;  // Value tweens
};

namespace detail {

// Play state and value logic shared by authored and code tweens.
class TweenCore {
public:
    enum class State { Rewound, Playing, Paused, Complete };
    struct StepResult {
        bool started = false;
        int steps = 0;
        bool completed = false;
    };

    TweenSettings settings;

    State state() const { return m_State; }
    bool IsPlaying() const { return m_State == State::Playing; }
    bool Started() const { return m_Started; }
    double Elapsed() const { return m_Elapsed; }

    void Play();
    void Pause();
    void Rewind(GameObject* obj);
    StepResult Advance(GameObject* obj, float dt);
    // Jumps to the end value (one cycle of an endless tween) and stops.
    void CompleteNow(GameObject* obj);

private:
    void Capture(GameObject* obj);
    void ApplyAt(GameObject* obj, double elapsed);
    float Progress(double elapsed) const;
    float EaseAt(float t) const;
    TweenVec Read(GameObject* obj) const;
    void Write(GameObject* obj, const TweenVec& v) const;
    void BuildPath();
    void ApplyPath(GameObject* obj, float p) const;
    Vec3 PathPoint(float s, Vec2* dir) const;

    State m_State = State::Rewound;
    bool m_Started = false;   // the delay of this run is over and the start values are taken
    bool m_Captured = false;  // start values exist (kept across Rewind so it can restore them)
    double m_DelayElapsed = 0;
    double m_Elapsed = 0;
    TweenVec m_Start, m_End;
    float m_BaseRotation = 0;
    std::vector<Vec3> m_PathPts;   // resolved points
    std::vector<Vec3> m_Samples;   // dense polyline along the path
    std::vector<float> m_Lengths;  // arc length at each sample
};

class TweenNode {
public:
    virtual ~TweenNode() = default;
    virtual void ManagerStep(float scaledDt, float unscaledDt) = 0;

protected:
    friend class ::tw::TweenManager;
    TweenManager* m_Manager = nullptr;
    int m_Slot = -1;
};

}  // namespace detail

// A list of callbacks that can be added, removed by handle, or replaced as a whole.
class TweenCallbacks {
public:
    int Add(std::function<void()> fn);
    bool Remove(int handle);
    void Set(std::function<void()> fn);  // replaces every callback with this one
    void Clear() { m_List.clear(); }
    bool Empty() const { return m_List.empty(); }
    std::size_t Count() const { return m_List.size(); }

private:
    friend class TweenComponent;
    std::vector<std::pair<int, std::function<void()>>> m_List;
    int m_Next = 1;
};

// An authored tween on an object (see the top of this file for the template schema).
class TweenComponent : public Component, private detail::TweenNode {
public:
    std::string id;
    bool playOnEnable = false;
    std::string playWith;   // id of the tween this one starts with
    std::string playAfter;  // id of the tween this one follows

    TweenCallbacks OnStart;
    TweenCallbacks OnStep;
    TweenCallbacks OnComplete;

    ~TweenComponent() override;

    TweenSettings& Settings() { return m_Core.settings; }
    const TweenSettings& Settings() const { return m_Core.settings; }
    // The custom ease curve; editing it through here makes the tween use it.
    EaseCurve& Curve() {
        m_Core.settings.useCurve = true;
        return m_Core.settings.curve;
    }

    void Play();
    void Restart();
    void Rewind();
    void Pause();
    void TogglePause();  // pauses a playing tween, else plays
    void Complete(bool withCallbacks = true);
    bool IsPlaying() const { return m_Core.IsPlaying(); }
    bool IsComplete() const { return m_Core.state() == detail::TweenCore::State::Complete; }
    bool IsRewound() const { return m_Core.state() == detail::TweenCore::State::Rewound; }
    double Elapsed() const { return m_Core.Elapsed(); }

    // The first tween with this id on the object itself.
    static TweenComponent* Find(GameObject* obj, const std::string& id);
    // The first with this id on the object or below it (depth first).
    static TweenComponent* FindInChildren(GameObject* obj, const std::string& id, bool includeInactive = true);
    // Every tween with this id on the object and below it; an empty id gives every tween.
    static std::vector<TweenComponent*> FindAll(GameObject* obj, const std::string& id, bool includeInactive = true);
    // These act on every tween with the id on the object and below it (inactive ones included);
    // they return how many they touched.
    static int PlayById(GameObject* obj, const std::string& id);
    static int RestartById(GameObject* obj, const std::string& id);
    static int RewindById(GameObject* obj, const std::string& id);
    static int PauseById(GameObject* obj, const std::string& id);
    static int TogglePauseById(GameObject* obj, const std::string& id);
    static int CompleteById(GameObject* obj, const std::string& id);
    static int RewindAll(GameObject* obj) { return RewindById(obj, ""); }
    static int TogglePauseAll(GameObject* obj) { return TogglePauseById(obj, ""); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Tween"; }

private:
    friend class TweenManager;
    enum class Link { With, After };
    void ManagerStep(float scaledDt, float unscaledDt) override;
    void Sync();  // in the manager's list exactly while live and playing
    void ResolveLinks(bool warn);
    void TriggerFollowers(Link kind);
    static void Fire(InstanceId self, int which);  // 0 start, 1 step, 2 complete

    detail::TweenCore m_Core;
    bool m_Live = false;  // between OnEnable and OnDisable
    bool m_LinksResolved = false;
    bool m_Triggering = false;  // guards against cyclic playWith chains
    std::vector<std::pair<InstanceId, Link>> m_Followers;
};

using TweenId = std::uint64_t;

// A tween made in code. Owned by the manager; the pointer stays valid until the manager's next
// Update after the tween ends (completes, is killed or loses its object). Keep Id() to refer to
// it for longer.
class Tweener : private detail::TweenNode {
public:
    TweenId Id() const { return m_Id; }
    Tweener* SetEase(Ease e);
    Tweener* SetEase(EaseCurve curve);
    Tweener* SetDelay(float seconds);
    Tweener* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tweener* SetUpdate(bool ignoreTimeScale);
    Tweener* SetRelative(bool relative = true);  // the end value is an offset from the start
    Tweener* SetPathType(PathType type);
    Tweener* SetOrient(bool orient, float offsetDegrees = 0);
    // The tween dies with this object too (Value tweens have no object of their own).
    Tweener* SetLink(GameObject* obj);
    Tweener* OnComplete(std::function<void()> fn);
    Tweener* OnStart(std::function<void()> fn);
    Tweener* OnStep(std::function<void()> fn);
    Tweener* OnUpdate(std::function<void()> fn);

    void Pause();
    void Play();
    bool IsPlaying() const { return !m_Dead && m_Core.IsPlaying(); }
    bool IsAlive() const { return !m_Dead; }
    // Jumps to the end, fires OnComplete, ends.
    void Complete();
    // Ends at once where it is (with complete: at the end value, with its OnComplete).
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    Tweener(TweenManager* m, TweenId id, InstanceId target) : m_Owner(m), m_Id(id), m_Target(target) {}
    void ManagerStep(float scaledDt, float unscaledDt) override;
    GameObject* Target() const;
    bool TargetGone() const;
    void Die();

    TweenManager* m_Owner;
    TweenId m_Id;
    InstanceId m_Target;  // 0: no object
    InstanceId m_Link = 0;
    bool m_Dead = false;
    bool m_Killed = false;  // ended by Kill: pending callbacks are dropped
    detail::TweenCore m_Core;
    std::function<void()> m_OnComplete, m_OnStart, m_OnStep, m_OnUpdate;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine (set by it); authored tweens register with it.
    static TweenManager* Current();
    static void SetCurrent(TweenManager* m);

    // Code tweens start at once. A null or destroyed object gives a tween that is already dead.
    Tweener* Move(GameObject* obj, Vec3 to, float duration);
    Tweener* LocalMove(GameObject* obj, Vec3 to, float duration);
    Tweener* AnchorMove(GameObject* obj, Vec2 to, float duration);
    Tweener* Scale(GameObject* obj, Vec2 to, float duration);
    Tweener* Fade(GameObject* obj, float to, float duration);
    Tweener* ColorTo(GameObject* obj, Color to, float duration);
    Tweener* Rotate(GameObject* obj, float toDegrees, float duration);
    Tweener* FillTo(GameObject* obj, float to, float duration);
    Tweener* Value(float from, float to, float duration, std::function<void(float)> setter);
    // Through world points (z kept), at constant speed.
    Tweener* PathMove(GameObject* obj, std::vector<Vec2> points, float duration, PathType type = PathType::Linear);

    // Advances code tweens and the playing authored tweens, then runs their callbacks.
    void Update(float scaledDt, float unscaledDt);

    Tweener* Find(TweenId id);
    bool Kill(TweenId id, bool complete = false);
    // Kills the code tweens of this object; returns how many.
    int KillAll(GameObject* obj, bool complete = false);
    void KillAll();                   // every code tween
    std::size_t ActiveCount() const;  // code tweens and playing authored tweens in the frame list

private:
    friend class TweenComponent;
    friend class Tweener;
    struct Pending {
        bool component;
        std::uint64_t id;
        int which;  // 0 start, 1 step, 2 complete
    };
    Tweener* Make(GameObject* obj, TweenKind kind, float duration);
    void Add(detail::TweenNode* n);
    void Remove(detail::TweenNode* n);
    void Compact();
    void FireTweener(TweenId id, int which);

    std::vector<detail::TweenNode*> m_Nodes;
    std::unordered_map<TweenId, std::unique_ptr<Tweener>> m_Tweeners;
    std::vector<TweenId> m_Order;  // creation order of m_Tweeners, for deterministic sweeps
    std::vector<Pending> m_Pending;
    std::vector<Pending> m_PendingSpare;
    TweenId m_NextId = 1;
    bool m_Holes = false;
};

// Registers the "Tween" template component.
void RegisterTweenComponents();

}  // namespace tw
