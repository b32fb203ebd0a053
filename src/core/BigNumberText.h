#pragma once
// Big numbers on screen. Every text that shows a BigInteger goes through Show, so a change of the
// player's number format rewrites all of them at once, on open forms and live tips alike.
#include <optional>
#include <string>
#include <string_view>

#include "core/BigInteger.h"

namespace tw {
class Text;
}

namespace tw::game {

class BigNumberText {
public:
    BigNumberText() = delete;

    // "letters", "scientific": the values of the setting "Setting.NumberFormat".
    static const char* FormatName(NumberFormat format);
    static std::optional<NumberFormat> ParseFormat(std::string_view name);

    // The text shows prefix + value.CustomString(), now and after every format change.
    static void Show(Text* text, const BigInteger& value, std::string prefix = {});

    // Switches the format and rewrites every big-number text alive; no change, no work.
    static void SetFormat(NumberFormat format);
    // The same, and the choice is stored for the next start.
    static void ChooseFormat(NumberFormat format);
    // At launch: the stored choice; a value nobody wrote is logged and letters stay.
    static void ApplyStoredFormat();
};

}  // namespace tw::game
