#pragma once
// Export and import of the whole save as JSON (engine/SaveFile.h has the file's layout), and the
// checks an imported save must pass before it replaces anything: beyond the file's own shape, the
// game's own keys must hold what the game reads from them.
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace tw::game {

// What is wrong with the game's known keys in data, one message a key ("prefs key 'X': ...").
std::vector<std::string> CheckGameKeys(const SaveData& data);

// The whole check of an import, on text alone (no file is read or written): true with the parsed
// store in *out, or false with the first problem in *error, which starts with fileName.
bool ParseSaveImport(const std::string& text, const std::string& fileName, SaveData& out, std::string* error);

// Writes the store of dataDir as JSON to file. The store is only read.
bool ExportSave(const std::string& dataDir, const std::string& file, std::string* error);

// Checks file as a whole, then replaces the store of dataDir with it in one transaction, after a
// backup of the store it replaces. On any error nothing is changed. *backup gets the backup's path
// (empty when the replaced store was empty).
bool ImportSave(const std::string& dataDir, const std::string& file, std::string* error, std::string* backup);

}  // namespace tw::game
