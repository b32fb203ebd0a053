// Template JSON as the loader reads it, built with every component of the game registered: bad
// JSON is refused with a position, a bad value fails the build with a message, and whatever builds
// is a tree that frees cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "BootedGame.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tw::Templates& templates = tw::fuzz::BootedGame().engine().templates();
    const std::string text(tw::fuzz::Text(data, size));
    tw::Json json;
    std::string error;
    if (!tw::ParseJson(text, "Fuzz.json", json, &error)) {
        TW_FUZZ_CHECK(error.starts_with("Fuzz.json:"), "refused JSON without its position: " + error);
        return 0;
    }
    error.clear();
    std::unique_ptr<tw::GameObject> root = templates.Build(json, "Fuzz.json", &error);
    if (!root) {
        TW_FUZZ_CHECK(!error.empty(), "a template failed without a message");
        return 0;
    }
    return 0;
}
