#pragma once
// Every form of the game; the DRUIForm row with the same id says which template opens. The ids
// come from the form list of GameIds.h.
#include "core/GameIds.h"

namespace tw::game {

enum class UIFormId : int {
    Undefined = 0,
#define TW_FORM_ENUMERATOR(name, id) name = id,
    TW_FORM_IDS(TW_FORM_ENUMERATOR)
#undef TW_FORM_ENUMERATOR
};

}  // namespace tw::game
