#pragma once
// The dictionary parser the framework's localization service uses: an XML document
//   <Dictionaries>
//     <Dictionary Language="English"> <String Key="Splash_Loading" Value="Loading..." /> </Dictionary>
//   </Dictionaries>
// of which only the dictionary of the current language goes in.
#include <string>

#include "framework/EventPool.h"

namespace tw::fw {
class LocalizationService;
}

namespace tw::game {

class XmlLocalizationHelper {
public:
    XmlLocalizationHelper() = delete;
    // True when the whole dictionary of the current language went in. Strings added before a
    // failure stay.
    static bool ParseDictionary(fw::LocalizationService& localization, const std::string& text,
                                const fw::UserData& userData);
};

}  // namespace tw::game
