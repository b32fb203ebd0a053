/*
 * Keeps big numbers on screen in step with the chosen format. Show gives a text a callback instead
 * of a finished string; SetFormat switches the global format and has the callbacks run again.
 * ChooseFormat also writes the choice to the settings, and ApplyStoredFormat reads it back through
 * ParseFormat.
 */
#include "core/BigNumberText.h"

#include <utility>

#include "core/Constant.h"
#include "core/GameEntry.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "framework/SettingService.h"

namespace tw::game {

const char* BigNumberText::FormatName(NumberFormat format) {
    return format == NumberFormat::Scientific ? "scientific" : "letters";
}

std::optional<NumberFormat> BigNumberText::ParseFormat(std::string_view name) {
    if (name == "letters") return NumberFormat::Letters;
    if (name == "scientific") return NumberFormat::Scientific;
    return std::nullopt;
}

void BigNumberText::Show(Text* text, const BigInteger& value, std::string prefix) {
    if (!text) return;
    // Value and prefix are captured by copy, so the callback does not depend on the caller's
    // objects.
    text->SetSource([value, prefix = std::move(prefix)] { return prefix + value.CustomString(); });
}

void BigNumberText::SetFormat(NumberFormat format) {
    if (BigInteger::DisplayFormat() == format) return;
    // The format must change before the refresh, because the rebuilt strings depend on it.
    BigInteger::SetDisplayFormat(format);
    Text::RefreshAllSources();
}

void BigNumberText::ChooseFormat(NumberFormat format) {
    SetFormat(format);
    if (!GameEntry::Setting) return;
    GameEntry::Setting->SetString(Constant::Setting::NumberFormat, FormatName(format));
    GameEntry::Setting->Save();
}

void BigNumberText::ApplyStoredFormat() {
    const std::string stored =
        GameEntry::Setting ? GameEntry::Setting->GetString(Constant::Setting::NumberFormat) : std::string();
    if (stored.empty()) {
        SetFormat(NumberFormat::Letters);
        return;
    }
    if (auto format = ParseFormat(stored)) {
        SetFormat(*format);
        return;
    }
    SetFormat(NumberFormat::Letters);
    Log::Warning(Format("Number format '{0}' in the settings is unknown; 'letters' stays.", stored));
}

}  // namespace tw::game
