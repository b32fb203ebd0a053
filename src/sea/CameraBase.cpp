#include "sea/CameraBase.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Template.h"

namespace tw::game {

namespace {
InstanceId s_MainRig = 0;  // the rig the renderer's camera follows; a dead id resolves to nothing
}

float CameraBase::FittedSize(float baseSize, float screenWidth, float screenHeight, float standardWidth,
                             float standardHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || standardHeight <= 0) return baseSize;
    float screenAspect = screenWidth / screenHeight;
    float standardAspect = standardWidth / standardHeight;
    // Taller than the design: widen the view so the full design width stays on screen.
    if (screenAspect < standardAspect) return baseSize * (standardAspect / screenAspect);
    return baseSize;
}

void CameraBase::Awake() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    Vec2 screen = engine->ScreenSize();
    device_width = screen.x;
    device_height = screen.y;
    s_MainRig = gameObject()->GetInstanceId();
    engine->renderer().camera().Follow(gameObject());
    SetCameraSize();
}

void CameraBase::SetCameraSize() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    Camera& cam = engine->renderer().camera();
    // From the default size every time, so calling it twice does not grow the view twice.
    if (m_BaseSize <= 0) m_BaseSize = kDefaultOrthographicSize;
    cam.orthographicSize = FittedSize(m_BaseSize, device_width, device_height, standard_width, standard_height);
}

void CameraBase::Update(float) {
    if (!ShakeFlag) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    Random& random = engine->random();
    Transform& t = gameObject()->transform();
    Vec3 p = t.LocalPosition() - deltaPos;
    // A random point inside the unit sphere, a tenth of a unit at most.
    Vec3 d;
    do {
        d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (d.x * d.x + d.y * d.y + d.z * d.z > 1);
    deltaPos = d * 0.1f;
    t.SetLocalPosition(p + deltaPos);
}

CameraBase* CameraBase::Main() {
    if (GameObject* rig = GameObject::FromId(s_MainRig))
        if (auto* c = rig->GetComponent<CameraBase>()) return c;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* rig = engine->world().CreateChild("Main Camera");
    return rig->AddComponent<CameraBase>();
}

void RegisterCameraBaseComponent() {
    ComponentRegistry::Instance().Register("CameraBase",
                                           [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
                                               auto* c = owner.AddComponent<CameraBase>();
                                               c->standard_width = ctx.Float(p, "standard_width", c->standard_width);
                                               c->standard_height = ctx.Float(p, "standard_height", c->standard_height);
                                               return c;
                                           });
}

}  // namespace tw::game
