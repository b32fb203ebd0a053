#pragma once
#include "mainscreen/UGuiForm.h"

namespace tw::game {

// Base of the full-screen layouts (resource-bar screens, the tutorial mask); adds nothing of its own.
class IPxLayout : public UGuiForm {
public:
    const char* TypeName() const override { return "IPxLayout"; }
};

}  // namespace tw::game
