#pragma once
// The localization part of --check-data: the term file itself (rows that do not read, duplicate
// keys, a language without a translation, translations that disagree on their parameters) and
// every term the game shows (named by the code, by the tips table, by any template) defined in
// every language, in the term file or in the default dictionary. Each problem reads
// "<file>:<line>: <what>".
#include <string>
#include <vector>

namespace tw::game {

std::vector<std::string> CheckLocalization(const std::string& termsAsset = "Game/Localization/Terms.tsv");

}  // namespace tw::game
