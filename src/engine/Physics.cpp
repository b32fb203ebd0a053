#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Scratch.h"
#include "engine/Template.h"

namespace tw {

namespace {

PhysicsWorld* g_Current = nullptr;

// A touching pair by collider instance id, smaller id first.
using PairKey = std::pair<InstanceId, InstanceId>;

PairKey MakeKey(InstanceId a, InstanceId b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Smallest extent a shape gets: Box2D cannot build a polygon or a proxy of zero size.
constexpr float kMinExtent = 1e-4f;

// The shape as Box2D sees it, in the body's frame (body = object position and rotation).
struct ShapeSpec {
    bool circle = true;
    Vec2 center{};
    float radius = 0;
    Vec2 half{};
    bool operator==(const ShapeSpec&) const = default;
};

bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }

// Colliders on one object never report each other; nor do those on layers set apart.
class PairFilter : public b2ContactFilter {
public:
    PairFilter() { meets.fill(~0u); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca->gameObject() != cb->gameObject() && Meet(ca->layer, cb->layer);
    }
    // A layer out of range (set by code past the template check) meets everything.
    bool Meet(int la, int lb) const {
        if (!ValidLayer(la) || !ValidLayer(lb)) return true;
        return (meets[static_cast<std::size_t>(la)] >> lb) & 1u;
    }
    std::array<std::uint32_t, 32> meets{};  // bit b of row a: layers a and b meet
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Collider2D* collider = nullptr;
        // The collider's shape class, found once: Sync runs for every collider every step.
        CircleCollider2D* circle = nullptr;
        BoxCollider2D* box = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        ShapeSpec shape;
        int layer = 0;  // as the pair filter last saw it
        Vec2 position{};
        float angle = 0;  // radians
        bool warned = false;
    };

    PairFilter filter;  // declared first: it must outlive the world that calls it
    b2World world{b2Vec2(0, 0)};
    std::vector<Entry> entries;  // registration order
    std::vector<Rigidbody2D*> rigidbodies;
    std::set<PairKey> touching;  // pairs whose enter has been delivered
    // Nodes of pairs that ended, reused by the next enters so a steady step allocates nothing.
    std::vector<std::set<PairKey>::node_type> freePairs;
    void Forget(std::set<PairKey>::iterator it) {
        auto node = touching.extract(it);
        if (freePairs.size() < 1024) freePairs.push_back(std::move(node));
    }
    bool Touch(const PairKey& k) {
        if (freePairs.empty()) return touching.insert(k).second;
        if (touching.count(k)) return false;
        auto node = std::move(freePairs.back());
        freePairs.pop_back();
        node.value() = k;
        touching.insert(std::move(node));
        return true;
    }
    std::vector<PairKey> pendingExits;  // pairs broken by a collider leaving the world
    bool delivering = false;
    // Scratch of each step, kept so that a step allocates nothing once the sea is busy.
    std::vector<PairKey> now, exits, enters;

    Impl() {
        world.SetAllowSleeping(false);  // a body moved only by SetTransform would sleep and go deaf
        world.SetContactFilter(&filter);
    }

    Entry* Find(const Collider2D* c) {
        for (auto& e : entries)
            if (e.collider == c) return &e;
        return nullptr;
    }

    // Brings the body and its shape up to the object's current transform.
    void Sync(Entry& e) {
        Collider2D* c = e.collider;
        const Transform& t = c->gameObject()->transform();
        const Affine2 m = t.LocalToWorld();
        const Vec2 pos = m.Apply({0, 0});
        const float deg = t.Rotation();
        const Vec2 ls = t.LossyScale();

        ShapeSpec s;
        // Centre through the full matrix (exact under any parent chain), then into the body frame.
        const Vec2 centerWorld = m.Apply(c->offset);
        s.center = (centerWorld - pos).Rotated(-deg);
        if (auto* circle = e.circle) {
            s.circle = true;
            s.radius = std::max(kMinExtent, std::fabs(circle->radius) * std::max(std::fabs(ls.x), std::fabs(ls.y)));
        } else if (auto* box = e.box) {
            s.circle = false;
            s.half = {std::max(kMinExtent, std::fabs(box->size.x * ls.x) * 0.5f),
                      std::max(kMinExtent, std::fabs(box->size.y * ls.y) * 0.5f)};
        }
        if (!Finite(pos) || !std::isfinite(deg) || !Finite(s.center) || !std::isfinite(s.radius) || !Finite(s.half)) {
            if (!e.warned)
                Log::Warning("Collider on '" + c->gameObject()->Path() +
                             "' has a non-finite transform; it keeps its last place.");
            e.warned = true;
            return;
        }
        e.warned = false;

        if (!e.fixture || !(s == e.shape)) {
            if (e.fixture) e.body->DestroyFixture(e.fixture);
            b2CircleShape cs;
            b2PolygonShape ps;
            b2FixtureDef fd;
            if (s.circle) {
                cs.m_p.Set(s.center.x, s.center.y);
                cs.m_radius = s.radius;
                fd.shape = &cs;
            } else {
                ps.SetAsBox(s.half.x, s.half.y, b2Vec2(s.center.x, s.center.y), 0);
                fd.shape = &ps;
            }
            fd.isSensor = true;  // contacts only; nothing pushes anything
            fd.density = 0;      // no mass computation for thin shapes
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            e.fixture = e.body->CreateFixture(&fd);
            e.shape = s;
            e.layer = c->layer;
        } else if (e.layer != c->layer) {
            // Pairs are filtered when they first meet; a new layer has them asked again.
            Refilter(e);
            e.layer = c->layer;
        }
        const float angle = deg * kDeg2Rad;
        if (pos != e.position || angle != e.angle) {
            e.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
            e.position = pos;
            e.angle = angle;
        }
    }

    // Existing pairs of the collider are filtered again at the next step, and pairs it may now
    // form are looked for then (Box2D looks for new pairs only after a body moved).
    static void Refilter(Entry& e) {
        if (!e.fixture) return;
        e.fixture->Refilter();
        e.body->SetTransform(e.body->GetPosition(), e.body->GetAngle());
    }

    void SyncAll() {
        for (auto& e : entries) Sync(e);
    }

    static bool Registered(const Collider2D* c, const PhysicsWorld* w) { return c && c->world() == w; }

    // Tells every trigger handler on the receiver's object about the other collider. Both are
    // looked up by id before each call: a handler may disable, destroy or remove anything.
    void DeliverTo(InstanceId receiverId, InstanceId otherId, bool enter) {
        auto* recv = dynamic_cast<Collider2D*>(GameObject::ComponentFromId(receiverId));
        if (!recv) return;
        GameObject* go = recv->gameObject();
        if (!go || !go->activeInHierarchy()) return;
        const InstanceId goId = go->GetInstanceId();
        Scratch<InstanceId> handlers;
        for (auto& comp : go->components())
            if (dynamic_cast<ITriggerHandler*>(comp.get())) handlers->push_back(comp->GetInstanceId());
        for (InstanceId hid : *handlers) {
            GameObject* owner = GameObject::FromId(goId);
            if (!owner || !owner->activeInHierarchy()) return;
            auto* other = dynamic_cast<Collider2D*>(GameObject::ComponentFromId(otherId));
            if (!other) return;  // the partner was destroyed meanwhile
            Component* h = GameObject::ComponentFromId(hid);
            if (!h || !h->enabled()) continue;
            auto* th = dynamic_cast<ITriggerHandler*>(h);
            if (enter) th->OnTriggerEnter2D(other);
            else th->OnTriggerExit2D(other);
        }
    }

    void DeliverPair(const PairKey& k, bool enter) {
        DeliverTo(k.first, k.second, enter);
        DeliverTo(k.second, k.first, enter);
    }

    void DrainPendingExits() {
        // Only enters add pairs, so this ends: every round delivers pairs already removed.
        while (!pendingExits.empty()) {
            std::vector<PairKey> batch;
            batch.swap(pendingExits);
            for (const auto& k : batch) DeliverPair(k, false);
        }
    }
};

PhysicsWorld::PhysicsWorld() : m_Impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : m_Impl->entries) e.collider->m_World = nullptr;
    for (auto* rb : m_Impl->rigidbodies) rb->m_World = nullptr;
    if (g_Current == this) g_Current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_Current; }
void PhysicsWorld::SetCurrent(PhysicsWorld* world) { g_Current = world; }

std::size_t PhysicsWorld::ColliderCount() const { return m_Impl->entries.size(); }

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return m_Impl->touching.count(MakeKey(a->GetInstanceId(), b->GetInstanceId())) > 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("Layer collision between " + std::to_string(a) + " and " + std::to_string(b) +
                     " ignored: layers are 0..31.");
        return;
    }
    auto& m = m_Impl->filter.meets;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (collide) {
        m[ua] |= 1u << b;
        m[ub] |= 1u << a;
    } else {
        m[ua] &= ~(1u << b);
        m[ub] &= ~(1u << a);
    }
    // Pairs that exist already are asked again at the next step.
    for (auto& e : m_Impl->entries) Impl::Refilter(e);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return m_Impl->filter.Meet(a, b); }

void PhysicsWorld::Register(Collider2D* c) {
    if (c->m_World == this) return;
    if (c->m_World) c->m_World->Unregister(c);
    b2BodyDef def;
    // Dynamic everywhere: kinematic and static pairs never report in Box2D 2.4.
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.allowSleep = false;
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    Impl::Entry e;
    e.collider = c;
    e.circle = dynamic_cast<CircleCollider2D*>(c);
    e.box = dynamic_cast<BoxCollider2D*>(c);
    e.body = m_Impl->world.CreateBody(&def);
    m_Impl->entries.push_back(e);
    c->m_World = this;
    m_Impl->Sync(m_Impl->entries.back());
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (c->m_World != this) return;
    auto& v = m_Impl->entries;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->collider == c) {
            m_Impl->world.DestroyBody(it->body);
            v.erase(it);
            break;
        }
    c->m_World = nullptr;
    const InstanceId id = c->GetInstanceId();
    auto& t = m_Impl->touching;
    for (auto it = t.begin(); it != t.end();) {
        if (it->first == id || it->second == id) {
            m_Impl->pendingExits.push_back(*it);
            m_Impl->Forget(it++);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->m_World == this) return;
    if (rb->m_World) rb->m_World->Unregister(rb);
    m_Impl->rigidbodies.push_back(rb);
    rb->m_World = this;
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (rb->m_World != this) return;
    auto& v = m_Impl->rigidbodies;
    v.erase(std::remove(v.begin(), v.end(), rb), v.end());
    rb->m_World = nullptr;
}

void PhysicsWorld::Step(float dt) {
    Impl& im = *m_Impl;
    if (im.delivering) {
        Log::Warning("PhysicsWorld::Step called from a trigger handler; ignored.");
        return;
    }
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;

    // Velocities are integrated here rather than by Box2D: Box2D caps a body's travel at
    // 2 units per step (60 units/s at 30 fps), and this way contacts see this frame's positions.
    for (Rigidbody2D* rb : im.rigidbodies) {
        if (rb->bodyType() == RigidbodyType2D::Static) continue;
        const Vec2 v = rb->velocity();
        const float w = rb->angularVelocity();
        Transform& t = rb->gameObject()->transform();
        if (v.x != 0 || v.y != 0) {
            const Vec3 p = t.Position();
            t.SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
        }
        if (w != 0) t.SetRotation(t.Rotation() + w * dt);
    }

    im.SyncAll();
    im.world.Step(dt, 1, 1);

    // Touching pairs are diffed against the last step instead of taken from a contact listener:
    // Box2D also ends contacts outside the step whenever a shape is rebuilt (a radius or scale
    // change), which a listener would report as a spurious exit and enter.
    std::vector<PairKey>& now = im.now;
    now.clear();
    for (b2Contact* c = im.world.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching())
            now.push_back(
                MakeKey(ColliderOf(c->GetFixtureA())->GetInstanceId(), ColliderOf(c->GetFixtureB())->GetInstanceId()));
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<PairKey>& exits = im.exits;
    std::vector<PairKey>& enters = im.enters;
    exits.clear();
    enters.clear();
    std::set_difference(im.touching.begin(), im.touching.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), im.touching.begin(), im.touching.end(), std::back_inserter(enters));

    im.delivering = true;
    im.DrainPendingExits();
    for (const auto& k : exits)
        if (auto it = im.touching.find(k); it != im.touching.end()) {
            im.Forget(it);
            im.DeliverPair(k, false);
        }
    for (const auto& k : enters) {
        auto* a = dynamic_cast<Collider2D*>(GameObject::ComponentFromId(k.first));
        auto* b = dynamic_cast<Collider2D*>(GameObject::ComponentFromId(k.second));
        // A handler earlier in this delivery may have taken one of them out of the world.
        if (!Impl::Registered(a, this) || !Impl::Registered(b, this)) continue;
        if (!im.Touch(k)) continue;
        im.DeliverPair(k, true);
    }
    im.DrainPendingExits();
    im.delivering = false;
}

namespace {

// Collects the fixtures that pass the test into a list the caller owns.
template <class Test>
class QueryCollect : public b2QueryCallback {
public:
    QueryCollect(Test test, std::vector<Collider2D*>& out) : m_Test(std::move(test)), m_Out(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (m_Test(f)) m_Out.push_back(ColliderOf(f));
        return true;
    }

private:
    Test m_Test;
    std::vector<Collider2D*>& m_Out;
};

bool LayerSelected(const Collider2D* c, int mask) {
    if (c->layer < 0 || c->layer > 31) return mask == kAllLayers;
    return (static_cast<unsigned>(mask) >> c->layer) & 1u;
}

void SortByCreation(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return a->GetInstanceId() < b->GetInstanceId(); });
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircle(center, radius, out, layerMask);
    return out;
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out, int layerMask) {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius)) return;
    radius = std::max(0.0f, radius);
    m_Impl->SyncAll();
    b2CircleShape probe;
    probe.m_p.Set(center.x, center.y);
    probe.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    auto test = [&](b2Fixture* f) {
        return LayerSelected(ColliderOf(f), layerMask) &&
               b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    };
    QueryCollect<decltype(test)> q(test, out);
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    m_Impl->world.QueryAABB(&q, box);
    SortByCreation(out);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) return out;
    m_Impl->SyncAll();
    const b2Vec2 p(point.x, point.y);
    auto test = [&](b2Fixture* f) { return LayerSelected(ColliderOf(f), layerMask) && f->TestPoint(p); };
    QueryCollect<decltype(test)> q(test, out);
    b2AABB box;
    box.lowerBound.Set(point.x - kMinExtent, point.y - kMinExtent);
    box.upperBound.Set(point.x + kMinExtent, point.y + kMinExtent);
    m_Impl->world.QueryAABB(&q, box);
    SortByCreation(out);
    return out;
}

// ---- components ----

Collider2D::~Collider2D() {
    if (m_World) m_World->Unregister(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (m_World) m_World->Unregister(this);
}

Vec2 Collider2D::WorldCenter() const { return gameObject()->transform().TransformPoint(offset); }

float CircleCollider2D::WorldRadius() const {
    const Vec2 s = gameObject()->transform().LossyScale();
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rigidbody2D::~Rigidbody2D() {
    if (m_World) m_World->Unregister(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (m_World) m_World->Unregister(this);
}

// ---- templates ----

namespace {

bool ReadColliderCommon(Collider2D& c, const Json& props, TemplateContext& ctx) {
    c.offset = ctx.Vec2Of(props, "offset", c.offset);
    c.isTrigger = ctx.Bool(props, "isTrigger", c.isTrigger);
    c.layer = ctx.Int(props, "layer", c.layer);
    c.SetEnabled(ctx.Bool(props, "enabled", true));  // e.g. a net whose collider opens later
    if (c.layer < 0 || c.layer > 31) {
        ctx.Error("layer must be between 0 and 31, got " + std::to_string(c.layer), "layer");
        return false;
    }
    return true;
}

// Attaches only when no reader or check of this component reported an error.
template <class T>
Component* Attach(GameObject& owner, std::unique_ptr<T> c, bool ok, TemplateContext& ctx, std::size_t errorsBefore) {
    if (!ok || ctx.Errors().size() != errorsBefore) return nullptr;
    return owner.AttachComponent(std::move(c));
}

}  // namespace

void RegisterPhysicsComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register("CircleCollider2D", [](GameObject& owner, const Json& props, TemplateContext& ctx) -> Component* {
        const std::size_t errors = ctx.Errors().size();
        auto c = std::make_unique<CircleCollider2D>();
        bool ok = ReadColliderCommon(*c, props, ctx);
        c->radius = ctx.Float(props, "radius", c->radius);
        if (c->radius < 0) {
            ctx.Error("radius must not be negative", "radius");
            ok = false;
        }
        return Attach(owner, std::move(c), ok, ctx, errors);
    });
    reg.Register("BoxCollider2D", [](GameObject& owner, const Json& props, TemplateContext& ctx) -> Component* {
        const std::size_t errors = ctx.Errors().size();
        auto c = std::make_unique<BoxCollider2D>();
        bool ok = ReadColliderCommon(*c, props, ctx);
        c->size = ctx.Vec2Of(props, "size", c->size);
        if (c->size.x < 0 || c->size.y < 0) {
            ctx.Error("size must not be negative", "size");
            ok = false;
        }
        return Attach(owner, std::move(c), ok, ctx, errors);
    });
    reg.Register("Rigidbody2D", [](GameObject& owner, const Json& props, TemplateContext& ctx) -> Component* {
        const std::size_t errors = ctx.Errors().size();
        auto rb = std::make_unique<Rigidbody2D>();
        bool ok = true;
        const std::string type = ctx.String(props, "bodyType", "Dynamic");
        if (type == "Dynamic") rb->SetBodyType(RigidbodyType2D::Dynamic);
        else if (type == "Kinematic") rb->SetBodyType(RigidbodyType2D::Kinematic);
        else if (type == "Static") rb->SetBodyType(RigidbodyType2D::Static);
        else {
            ctx.Error("bodyType must be \"Dynamic\", \"Kinematic\" or \"Static\", got \"" + type + "\"", "bodyType");
            ok = false;
        }
        rb->SetVelocity(ctx.Vec2Of(props, "velocity", {}));
        rb->SetAngularVelocity(ctx.Float(props, "angularVelocity", 0));
        return Attach(owner, std::move(rb), ok, ctx, errors);
    });
}

}  // namespace tw
