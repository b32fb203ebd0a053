// The dictionary XML, in each language: the parse answers true or false without harm, and every
// string it added goes through the hole filling ("{0}", "{1:F2}") that the screen applies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/LocalizationService.h"
#include "startup/XmlLocalizationHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tw::fw::Language;
    if (size == 0) return 0;
    static constexpr Language kLanguages[] = {Language::English, Language::ChineseSimplified,
                                              Language::ChineseTraditional, Language::Unspecified};
    tw::fw::LocalizationService localization;
    localization.SetLanguage(kLanguages[data[0] % 4]);
    const std::string text(tw::fuzz::Text(data + 1, size - 1));
    tw::game::XmlLocalizationHelper::ParseDictionary(localization, text, {});
    // The keys are not listed by the service: look up those the text could have named.
    for (std::size_t at = text.find("Key=\""); at != std::string::npos; at = text.find("Key=\"", at + 1)) {
        const std::size_t end = text.find('"', at + 5);
        if (end == std::string::npos) break;
        const std::string key = text.substr(at + 5, end - at - 5);
        if (!localization.HasRawString(key)) continue;
        const std::vector<tw::FormatArg> args = {tw::FormatArg(7), tw::FormatArg(std::string("x"))};
        (void)localization.GetString(key, args);
    }
    return 0;
}
