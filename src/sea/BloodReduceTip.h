#pragma once
// The damage number over a hit fish: "-n" plain, or inside the critical frame for a critical hit.
#include "sea/Entity.h"
#include "sea/EntityData.h"

namespace tw {
class GameObject;
class Text;
}  // namespace tw

namespace tw::game {

class BloodReduceTip : public Entity {
public:
    const char* TypeName() const override { return "BloodReduceTip"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

private:
    BloodReduceTipData Data{0, 0};
    Text* ReduceText = nullptr;
    GameObject* CriticalPanel = nullptr;
    Text* CriticalText = nullptr;
};

}  // namespace tw::game
