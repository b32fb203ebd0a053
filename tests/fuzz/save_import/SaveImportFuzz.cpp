// A save file from the player's hands: the import either refuses it with a message that names the
// file, or accepts a store that writes out and reads back as the same store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/SaveTransfer.h"
#include "engine/SaveFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(tw::fuzz::Text(data, size));
    tw::SaveData store;
    std::string error;
    if (!tw::game::ParseSaveImport(text, "save.json", store, &error)) {
        TW_FUZZ_CHECK(error.starts_with("save.json"), "refusal without the file's name: " + error);
        return 0;
    }
    TW_FUZZ_CHECK(error.empty(), "accepted with an error: " + error);
    const std::string written = tw::SaveToJson(store);
    tw::SaveData again;
    std::string againError;
    TW_FUZZ_CHECK(tw::game::ParseSaveImport(written, "again.json", again, &againError),
                  "an accepted store does not read back: " + againError);
    TW_FUZZ_CHECK(again == store, "the store changed on its way out and back");
    TW_FUZZ_CHECK(tw::SaveToJson(again) == written, "two writes of one store differ");
    return 0;
}
