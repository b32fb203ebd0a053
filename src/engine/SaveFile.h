#pragma once
// The save as a readable JSON file, for a player to keep or move their progress:
//
//   {
//     "format": 1,
//     "prefs": {
//       "Fish_CoinCount": {"type": "text", "value": "1200"},
//       "HurtLevel": {"type": "integer", "value": 3}
//     },
//     "settings": {
//       "Setting.MusicVolume": {"type": "real", "value": 0.5}
//     }
//   }
//
// Every row keeps its SQLite type. A real that JSON cannot write holds "inf", "-inf"; a BLOB, and a
// text that is not UTF-8, holds its bytes as "base64"; a NULL row is {"type": "null"}. Keys are
// sorted, so two exports of one store are the same file.
#include <string>

#include "engine/Prefs.h"

namespace tw {

inline constexpr int kSaveFormat = 1;

std::string SaveToJson(const SaveData& data);

// Checks the whole text before anything is used: JSON syntax, the format version (a newer one is
// refused, naming both), the two tables, every key a non-empty string given once, every value of a
// known type. Errors start with `fileName` and say where: the JSON position or the table and key.
// Touches no file.
bool SaveFromJson(const std::string& text, const std::string& fileName, SaveData& out, std::string* error);

}  // namespace tw
