#pragma once
// The treasure chest that swims across the sea on its authored path; a tap opens the treasure
// offer. An untapped chest leaves when its path ends.
#include "core/UIFormId.h"
#include "sea/Entity.h"

namespace tw::game {

class Treasure : public Entity {
public:
    static constexpr int TreasureFormId = static_cast<int>(UIFormId::TreasureForm);

    const char* TypeName() const override { return "Treasure"; }
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

    // What a tap does: the tap sound, the treasure form, and the chest leaves.
    void OnTapped();

private:
    void HideSelf();
};

}  // namespace tw::game
