#pragma once
// 2D trigger physics: colliders and rigid bodies on scene objects, enter/exit reports after each
// step, overlap queries. Box2D stays behind this header.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace tw {

class Collider2D;
class Rigidbody2D;

// Implemented by any component that wants to hear about colliders touching one on its own object.
// Calls arrive after the physics step, never from inside it, so a handler may enable, disable,
// create or destroy anything.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

// Layer filters for queries: bit n selects layer n.
constexpr int kAllLayers = -1;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world that colliders join when they are enabled. Set it before building objects: a
    // collider enabled while no world is current stays out until it is enabled again.
    static PhysicsWorld* Current();
    static void SetCurrent(PhysicsWorld* world);

    // Moves rigid bodies by their velocity, pushes every collider's transform, steps, then
    // delivers exits and enters (exits first; each pair in the order the colliders were created).
    // Exits owed by colliders disabled since the last step are delivered here too.
    void Step(float dt);

    // Colliders whose shape overlaps the circle / contains the point, ordered by creation.
    // Transforms are read as they are now, not as of the last step.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    // The same into a list the caller keeps (cleared first), for queries made every frame.
    void OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapPoint(Vec2 point, int layerMask = kAllLayers);

    std::size_t ColliderCount() const;  // colliders with a body in this world
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // Whether colliders on layers a and b meet at all (by default every pair does). Pairs that
    // do not meet are never tested, touched or reported: a crowd of fish costs nothing among
    // itself. Queries ignore this; they take a layer mask of their own.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);

    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// Base of the shapes. Sizes are in the object's local units and follow its lossy scale. Every
// collider reports enter/exit with every other whose layer meets its own (isTrigger is kept for
// the game's own use).
// Reports go to the enabled ITriggerHandler components of the collider's own object, while that
// object is active. A collider disabled, deactivated or destroyed while touching owes its
// partners an exit, delivered at the next step; a destroyed collider is never passed on (its
// partners hear nothing more of it).
class Collider2D : public Component {
public:
    ~Collider2D() override;
    Vec2 offset{};
    bool isTrigger = false;
    int layer = 0;  // 0..31

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Collider2D"; }

    PhysicsWorld* world() const { return m_World; }
    // Centre of the shape in world space (offset applied).
    Vec2 WorldCenter() const;

protected:
    Collider2D() = default;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_World = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    // Radius in world units (scaled by the larger axis of the lossy scale).
    float WorldRadius() const;
    const char* TypeName() const override { return "CircleCollider2D"; }
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    const char* TypeName() const override { return "BoxCollider2D"; }
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Moves its object by its velocity every physics step (world units and degrees per second of
// the step's time). No gravity; a static body does not move.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    Vec2 velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 v) { m_Velocity = v; }
    float angularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float degreesPerSecond) { m_AngularVelocity = degreesPerSecond; }
    RigidbodyType2D bodyType() const { return m_BodyType; }
    void SetBodyType(RigidbodyType2D t) { m_BodyType = t; }

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Rigidbody2D"; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_World = nullptr;
    Vec2 m_Velocity{};
    float m_AngularVelocity = 0;
    RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
};

// Template factories "CircleCollider2D", "BoxCollider2D", "Rigidbody2D".
void RegisterPhysicsComponents();

}  // namespace tw
