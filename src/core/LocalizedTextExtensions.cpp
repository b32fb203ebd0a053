/*
 * Null-tolerant wrappers around a text element's term and parameters. Each setter first checks the
 * element and logs a warning naming the term or parameter when it is null, then returns without
 * effect. The int and fixed-name variants all end in the string overload of SetParameterValue, so
 * the check lives there once.
 */
#include "core/LocalizedTextExtensions.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace tw::game {

namespace {
// A template without the text a form binds is an authoring error; say which term it was for.
bool Present(const Text* text, const std::string& what) {
    if (text) return true;
    Log::Warning(Format("Can not localize a missing text ({0}).", what));
    return false;
}
}  // namespace

void LocalizedTextExtensions::SetTerm(Text* text, const std::string& term) {
    if (Present(text, "term '" + term + "'")) text->SetTerm(term);
}

void LocalizedTextExtensions::SetParameterValue(Text* text, const std::string& parameter, const std::string& value) {
    if (Present(text, "parameter '" + parameter + "'")) text->SetParameter(parameter, value);
}

void LocalizedTextExtensions::SetParameterValue(Text* text, const std::string& parameter, int value) {
    SetParameterValue(text, parameter, std::to_string(value));
}

void LocalizedTextExtensions::SetParameterValueInt(Text* text, int value) { SetParameterValue(text, "Int", value); }

void LocalizedTextExtensions::SetParameterValueString(Text* text, const std::string& value) {
    SetParameterValue(text, "String", value);
}

void LocalizedTextExtensions::LocalizeAllTexts(GameObject& root) {
    // Only texts that report themselves as localized are refreshed; the others keep what they
    // show.
    for (Text* t : root.GetComponentsInChildren<Text>(true))
        if (t->IsLocalized()) t->Localize();
}

}  // namespace tw::game
