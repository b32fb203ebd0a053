#pragma once
// "+diamonds" over a weakened fish that died (or the diamond bonus); gone after its show.
#include "sea/Entity.h"

namespace tw {
class Text;
}

namespace tw::game {

class DeadDiamondTip : public Entity {
public:
    const char* TypeName() const override { return "DeadDiamondTip"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

private:
    Text* DiamondText = nullptr;
};

}  // namespace tw::game
