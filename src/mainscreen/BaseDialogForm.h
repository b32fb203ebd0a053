#pragma once
#include "mainscreen/UGuiForm.h"

namespace tw::game {

// Base of the toast; adds nothing of its own.
class BaseDialogForm : public UGuiForm {
public:
    const char* TypeName() const override { return "BaseDialogForm"; }
};

}  // namespace tw::game
