// Input scripts: a script either parses whole (frames in order) or is refused whole with a message
// per bad line; a parsed script then plays to its end against a recorder, and every path it names
// may or may not resolve.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Input.h"
#include "engine/InputScript.h"

namespace {

struct Recorder final : tw::InputScript::Hooks {
    std::optional<tw::Vec2> ResolvePath(const std::string& path) override {
        // Some paths are there, some are not: both ways must be handled.
        if (path.size() % 3 == 0) return std::nullopt;
        return tw::Vec2{static_cast<float>(path.size() * 37 % 1080), static_cast<float>(path.size() * 91 % 1920)};
    }
    void Message(const std::string&, const std::string&, const std::string&) override { ++messages; }
    void Screenshot(const std::string&) override {}
    void Quit() override { quit = true; }
    void Error(const std::string& message) override {
        TW_FUZZ_CHECK(!message.empty(), "an empty error");
        ++errors;
    }
    int messages = 0, errors = 0;
    bool quit = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tw::InputScript;
    InputScript script;
    std::vector<std::string> errors;
    const bool ok = InputScript::Parse(std::string(tw::fuzz::Text(data, size)), "fuzz.txt", script, errors);
    if (!ok) {
        TW_FUZZ_CHECK(!errors.empty(), "refused without a reason");
        TW_FUZZ_CHECK(script.Commands().empty(), "a refused script kept commands");
        for (const std::string& e : errors) TW_FUZZ_CHECK(e.starts_with("fuzz.txt:"), "error without its file: " + e);
        return 0;
    }
    TW_FUZZ_CHECK(errors.empty(), "accepted with errors: " + errors.front());
    std::int64_t last = 0;
    for (const InputScript::Command& c : script.Commands()) {
        TW_FUZZ_CHECK(c.frame >= last, "frames go back at line " + std::to_string(c.line));
        last = c.frame;
    }
    // Play it: the frames themselves may be huge, so step to each command's frame, then a few more
    // for the second halves of taps and drags.
    tw::Input input;
    InputScript::Player player(script, input);
    Recorder hooks;
    std::int64_t frame = 0;
    for (const InputScript::Command& c : script.Commands()) {
        if (player.Failed() || hooks.quit) break;
        frame = c.frame > frame ? c.frame : frame;
        player.Step(frame, hooks);
        input.PollEvents();
    }
    for (int i = 0; i < 600 && !player.Done() && !player.Failed() && !hooks.quit; ++i) {
        player.Step(++frame, hooks);
        input.PollEvents();
    }
    return 0;
}
