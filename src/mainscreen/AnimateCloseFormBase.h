#pragma once
// Dialogs with authored open and close tweens: "BG_In" on the root opens; "Frame_Out" (root or
// below) starts the close and the form closes when "BG_Out" on the root completes.
#include "mainscreen/UGuiForm.h"

namespace tw::game {

class AnimateCloseFormBase : public UGuiForm {
public:
    const char* TypeName() const override { return "AnimateCloseFormBase"; }

    // Subclasses call it from their open hook.
    virtual void AnimateOpen();
    // Subclasses call it from their close buttons.
    virtual void AnimateClose();

    void OnClose(bool isShutdown, const fw::UserData& userData) override;
};

}  // namespace tw::game
