/*
 * Reads a dictionary XML text with pugixml and adds the strings of the service's current language
 * to that service. Malformed XML, a missing root or a refused string ends the parse with a warning
 * and false. A document without the current language still counts as success.
 */
#include "startup/XmlLocalizationHelper.h"

#include <pugixml.hpp>

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/LocalizationService.h"

namespace tw::game {

namespace {
std::string Where(const std::string& text, std::ptrdiff_t offset) {
    int line = 1, col = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return Format("line {0}, column {1}", line, col);
}

bool Fail(const std::string& text, const std::string& message, const std::string& detail) {
    Log::Warning(Format("Can not parse dictionary '{0}' with exception '{1}'.", text, message + "\n" + detail));
    return false;
}
}  // namespace

bool XmlLocalizationHelper::ParseDictionary(fw::LocalizationService& localization, const std::string& text,
                                            const fw::UserData&) {
    const std::string language = localization.LanguageName();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) return Fail(text, result.description(), Where(text, result.offset));
    pugi::xml_node root = doc.child("Dictionaries");
    if (!root) return Fail(text, "The root element 'Dictionaries' is missing.", Where(text, 0));
    for (pugi::xml_node dictionary : root.children("Dictionary")) {
        // A missing attribute reads as an empty string in pugixml, not as null. Several
        // dictionaries of the same language are all added.
        if (language != dictionary.attribute("Language").value()) continue;
        for (pugi::xml_node s : dictionary.children("String")) {
            std::string key = s.attribute("Key").value();
            if (!localization.AddRawString(key, s.attribute("Value").value())) {
                Log::Warning(Format("Can not add raw string with key '{0}' which may be invalid or duplicate.", key));
                return false;
            }
        }
    }
    return true;
}

}  // namespace tw::game
