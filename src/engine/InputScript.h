#pragma once
// Scripted input: a text file of timed pointer, key and platform-message commands.
//
//   <frame> <verb> <args>          # comment
//   30 tap GameForm/Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy
//   40 tap @Button_Buy             # first active object of that name: open forms, then the scene
//   50 drag @Image_CombineBoard1 @Image_Slot3 12
//   60 down 540 1500               # reference pixels of the 1080 x 1920 canvas, origin top-left
//   61 move 540 1200
//   62 up 540 1200
//   70 key back
//   80 message SDKManager OnRewardVideoCompleted 0   # the argument: the rest of the line
//   90 screenshot shop.png
//   99 quit
//
// Frames never decrease. A `#` at the start of a word starts a comment.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace tw {

class Input;

class InputScript {
public:
    enum class Verb { Down, Move, Up, Tap, Drag, Key, Message, Screenshot, Quit };
    struct Command {
        std::int64_t frame = 0;
        Verb verb = Verb::Quit;
        int line = 0;
        Vec2 point;           // down / move / up
        std::string a, b, c;  // tap: a; drag: a -> b; message: object a, method b, argument c; screenshot: a
        int frames = 10;      // drag duration
    };

    // Parses the whole text; every malformed line adds "<file>:<line>: <what>" to errors (the
    // first 20, then one line that counts the rest; a file with a NUL byte is one error).
    // False (and `out` empty) when there was any error.
    static bool Parse(const std::string& text, const std::string& fileName, InputScript& out,
                      std::vector<std::string>& errors);

    const std::vector<Command>& Commands() const { return m_Commands; }
    const std::string& FileName() const { return m_File; }

    // What the player needs from the running game.
    class Hooks {
    public:
        virtual ~Hooks() = default;
        // Centre of the object at `path` (or "@Name") in canvas reference pixels, y up.
        virtual std::optional<Vec2> ResolvePath(const std::string& path) = 0;
        virtual void Message(const std::string& object, const std::string& method, const std::string& arg) = 0;
        virtual void Screenshot(const std::string& file) = 0;
        virtual void Quit() = 0;
        virtual void Error(const std::string& message) = 0;
    };

    // Plays a script into an Input, one frame at a time. Pointer commands are injected, so they
    // take effect in the input phase of the frame they are stepped in.
    class Player {
    public:
        Player(const InputScript& script, Input& input);

        // Script coordinates (reference pixels, top-left) to screen pixels. Default: the canvas
        // is scaled to the screen's width.
        std::function<Vec2(Vec2)> referenceToScreen;
        // Canvas reference pixels (y up, as ResolvePath answers) to screen pixels.
        std::function<Vec2(Vec2)> canvasToScreen;

        // Runs every command due by `frame` (commands of frames that were skipped run too), and
        // the pending halves of earlier taps and drags.
        void Step(std::int64_t frame, Hooks& hooks);
        // Every command has run and no tap or drag is still under way.
        bool Done() const;
        // A command failed (the hooks were told); nothing further runs.
        bool Failed() const { return m_Failed; }

    private:
        struct Pending {
            std::int64_t frame;
            int phase;  // PointerPhase
            Vec2 screen;
        };
        Vec2 RefToScreen(Vec2 topLeftRef) const;
        Vec2 CanvasToScreen(Vec2 canvas) const;
        std::optional<Vec2> Resolve(const Command& c, const std::string& path, Hooks& hooks);
        void Schedule(std::int64_t frame, int phase, Vec2 screen);
        void RunPending(std::int64_t frame);

        // Copies: the player may outlive the parsed script.
        std::vector<Command> m_Commands;
        std::string m_File;
        Input& m_Input;
        std::size_t m_Next = 0;
        std::vector<Pending> m_Pending;  // kept in frame order, stable
        bool m_Failed = false;
        bool m_Quit = false;
    };

private:
    std::string m_File;
    std::vector<Command> m_Commands;
};

}  // namespace tw
