#pragma once
// Text operations every screen uses to show terms: the element shows the term in the current
// language with its named parameters, and follows language changes by itself.
#include <string>

namespace tw {
class GameObject;
class Text;
}  // namespace tw

namespace tw::game {

class LocalizedTextExtensions {
public:
    LocalizedTextExtensions() = delete;

    // The element shows the translation of term (empty: back to its plain text).
    static void SetTerm(Text* text, const std::string& term);
    // Sets the named parameter and refreshes the element's text at once.
    static void SetParameterValue(Text* text, const std::string& parameter, const std::string& value);
    static void SetParameterValue(Text* text, const std::string& parameter, int value);
    // Parameter "Int" as decimal text.
    static void SetParameterValueInt(Text* text, int value);
    // Parameter "String".
    static void SetParameterValueString(Text* text, const std::string& value);

    // Localizes every text of the tree now, inactive ones included (a form at its first open).
    static void LocalizeAllTexts(GameObject& root);
};

}  // namespace tw::game
