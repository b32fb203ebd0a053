/*
 * Parses a line-based input script and plays it back frame by frame. Parse turns each line, a
 * frame number followed by a verb and its arguments, into a Command, collecting errors and keeping
 * no commands if there are any. The Player's Step then runs the commands that are due, injecting
 * pointer and back input into Input and passing messages, screenshots and quitting to the hooks.
 * Taps and drags inject their first event at once and queue the rest in m_Pending, sorted by
 * frame. Step must run before the Input::PollEvents that is meant to see its events.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/Format.h"
#include "engine/Input.h"

namespace tw {

namespace {

// Plain comparisons, independent of the locale and valid for negative char values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Cuts a comment: `#` at the start of the line or after white space.
std::string_view StripComment(std::string_view line) {
    // A '#' inside a word stays part of it, so "Item#2" is one word while "Item #2" loses its end.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, untrimmed at its end.
std::string_view NextWord(std::string_view& rest) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    // An empty word means that the line has run out; callers use this as their end mark.
    std::size_t n = 0;
    while (n < rest.size() && !IsSpace(rest[n])) ++n;
    std::string_view w = rest.substr(0, n);
    rest.remove_prefix(n);
    return w;
}

bool ParseInt64(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be consumed, so "12x" fails, as does a value that overflows 64 bits.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", so finiteness is checked separately.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool EndsWithPng(std::string_view s) {
    // The bare name ".png" is refused: something must come before the extension.
    if (s.size() <= 4) return false;
    std::string ext(s.substr(s.size() - 4));
    // tolower is undefined for negative values, hence the unsigned char. "A.PNG" passes.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

std::string Quote(std::string_view s) { return QuoteInput(s); }

// About a year at 30 frames a second: a later frame is a typo, and would keep the run waiting.
constexpr std::int64_t kMaxFrame = 1'000'000'000;
// Reference pixels: far outside any screen, still exact in a float.
constexpr float kMaxCoordinate = 100000.0f;
// A file that is not a script at all would otherwise give one error per line.
constexpr std::size_t kMaxErrors = 20;

// Lets Parse tell a number too big for 64 bits from a word that is no number.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& out,
                        std::vector<std::string>& errors) {
    // Parsing replaces the previous contents of out but only appends to errors, so the caller may
    // gather the errors of several files in one list.
    out.m_File = fileName;
    out.m_Commands.clear();
    // Success is judged by growth from this count, so entries already in the list do not make this
    // file fail.
    std::size_t errorsBefore = errors.size();
    if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
        // The line number is one plus the newlines before the NUL.
        errors.push_back(fileName + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + nul, '\n')) +
                         ": not a text file (a NUL byte); an input script is lines of text");
        return false;
    }
    // Counts failures beyond the listed ones too: 25 bad lines give 20 messages and a closing "5
    // more".
    std::size_t failures = 0;
    std::int64_t lastFrame = -1;
    int lastFrameLine = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    // Using <= lets a last line without a newline through. Empty text is one blank line, and so a
    // valid script with no commands.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string_view line(text.data() + pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        auto fail = [&](const std::string& what) {
            if (++failures <= kMaxErrors) errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + what);
        };

        std::string_view rest = Trim(StripComment(line));
        if (rest.empty()) continue;

        Command cmd;
        cmd.line = lineNo;
        std::string_view frameWord = NextWord(rest);
        if (!ParseInt64(frameWord, cmd.frame)) {
            // Twenty nines in a row overflow and get "too large"; "abc" gets "expected a frame
            // number".
            fail(AllDigits(frameWord) ? "frame " + Quote(frameWord) + " is too large"
                                      : "expected a frame number, got " + Quote(frameWord));
            continue;
        }
        if (cmd.frame < 0) {
            fail("frame " + std::string(frameWord) + " is negative");
            continue;
        }
        if (cmd.frame > kMaxFrame) {
            fail("frame " + std::string(frameWord) + " is too large (at most " + std::to_string(kMaxFrame) + ")");
            continue;
        }
        // Equal frames are allowed and run in file order. Lines rejected up to the verb check
        // below leave lastFrame as it was.
        if (cmd.frame < lastFrame) {
            fail("frame " + std::to_string(cmd.frame) + " comes after frame " + std::to_string(lastFrame) + " (line " +
                 std::to_string(lastFrameLine) + "); frames must not decrease");
            continue;
        }
        std::string_view verb = NextWord(rest);
        if (verb.empty()) {
            fail("missing command after the frame number");
            continue;
        }
        // What follows the verb, word by word (the message argument keeps the raw rest).
        std::string_view argsRest = rest;
        std::vector<std::string_view> args;
        // Works on a copy, so argsRest and rest keep the text after the verb.
        for (std::string_view r = rest;;) {
            std::string_view w = NextWord(r);
            if (w.empty()) break;
            args.push_back(w);
        }
        // Reports the failure itself, so callers chain it with && and a line yields one error. The
        // chain also keeps args from being indexed before its size is known.
        auto wantArgs = [&](std::size_t lo, std::size_t hi, const char* usage) {
            if (args.size() >= lo && args.size() <= hi) return true;
            fail(std::string("'") + std::string(verb) + "' expects " + usage + ", got " + std::to_string(args.size()) +
                 " argument" + (args.size() == 1 ? "" : "s"));
            return false;
        };
        auto checkPath = [&](std::string_view p) {
            if (p == "@") {
                fail("'@' needs an object name after it");
                return false;
            }
            return true;
        };

        bool ok = true;
        if (verb == "down" || verb == "move" || verb == "up") {
            cmd.verb = verb == "down" ? Verb::Down : verb == "move" ? Verb::Move : Verb::Up;
            ok = wantArgs(2, 2, "X Y");
            if (ok && (!ParseFloat(args[0], cmd.point.x) || !ParseFloat(args[1], cmd.point.y))) {
                fail("coordinates must be numbers, got " + Quote(args[0]) + " " + Quote(args[1]));
                ok = false;
            } else if (ok && (std::fabs(cmd.point.x) > kMaxCoordinate || std::fabs(cmd.point.y) > kMaxCoordinate)) {
                fail("coordinates " + std::string(args[0]) + " " + std::string(args[1]) +
                     " are out of range (at most " + std::to_string(static_cast<int>(kMaxCoordinate)) +
                     " reference pixels either way)");
                ok = false;
            }
        } else if (verb == "tap") {
            cmd.verb = Verb::Tap;
            ok = wantArgs(1, 1, "one object path") && checkPath(args[0]);
            if (ok) cmd.a = args[0];
        } else if (verb == "drag") {
            cmd.verb = Verb::Drag;
            ok = wantArgs(2, 3, "two object paths and optionally a frame count") && checkPath(args[0]) &&
                 checkPath(args[1]);
            if (ok && args.size() == 3) {
                std::int64_t n = 0;
                // The limit also guarantees that the cast to int below fits. When the count is
                // left out, cmd.frames keeps its default.
                if (!ParseInt64(args[2], n) || n < 1 || n > 100000) {
                    fail("drag frame count must be a whole number from 1 to 100000, got " + Quote(args[2]));
                    ok = false;
                } else {
                    cmd.frames = static_cast<int>(n);
                }
            }
            if (ok) {
                cmd.a = args[0];
                cmd.b = args[1];
            }
        } else if (verb == "key") {
            cmd.verb = Verb::Key;
            ok = wantArgs(1, 1, "a key name");
            if (ok && args[0] != "back") {
                fail("unknown key " + Quote(args[0]) + " (the only key is 'back')");
                ok = false;
            }
        } else if (verb == "message") {
            cmd.verb = Verb::Message;
            if (args.size() < 2) {
                fail("'message' expects OBJECT METHOD [ARG]");
                ok = false;
            } else {
                // The third part is the raw remainder with only its ends trimmed, so spaces inside
                // survive: "Shop Say a  b" gives "Shop", "Say" and "a  b". It is empty when there
                // is no argument.
                std::string_view r = argsRest;
                cmd.a = NextWord(r);
                cmd.b = NextWord(r);
                cmd.c = Trim(r);
            }
        } else if (verb == "screenshot") {
            cmd.verb = Verb::Screenshot;
            ok = wantArgs(1, 1, "a file name");
            if (ok && !EndsWithPng(args[0])) {
                fail("screenshot file " + Quote(args[0]) + " must end in .png");
                ok = false;
            }
            if (ok) cmd.a = args[0];
        } else if (verb == "quit") {
            cmd.verb = Verb::Quit;
            ok = wantArgs(0, 0, "no arguments");
        } else {
            fail("unknown command " + Quote(verb) +
                 " (expected down, move, up, tap, drag, key, message, screenshot or quit)");
            ok = false;
        }
        // A bad line still fixes the frame order for the lines after it.
        lastFrame = cmd.frame;
        lastFrameLine = lineNo;
        if (ok) out.m_Commands.push_back(std::move(cmd));
    }
    if (failures > kMaxErrors)
        errors.push_back(fileName + ": " + std::to_string(failures - kMaxErrors) + " more bad lines not listed");
    if (errors.size() != errorsBefore) {
        // All or nothing: one bad line discards the good ones, so a partial script is not played.
        out.m_Commands.clear();
        return false;
    }
    return true;
}

// ---- player ----

InputScript::Player::Player(const InputScript& script, Input& input)
    : m_Commands(script.Commands()), m_File(script.FileName()), m_Input(input) {}

Vec2 InputScript::Player::RefToScreen(Vec2 p) const {
    if (referenceToScreen) return referenceToScreen(p);
    // Without a hook, the screen width stands for 1080 reference units: at 540 wide, k = 0.5 and
    // (200, 100) becomes (100, 50).
    float k = static_cast<float>(m_Input.ScreenWidth()) / 1080.0f;
    return p * k;
}

Vec2 InputScript::Player::CanvasToScreen(Vec2 p) const {
    if (canvasToScreen) return canvasToScreen(p);
    float k = static_cast<float>(m_Input.ScreenWidth()) / 1080.0f;
    // Canvas y grows upwards and screen y downwards, so it is flipped. On a 540x960 screen, canvas
    // (100, 200) lands at (50, 860).
    return {p.x * k, static_cast<float>(m_Input.ScreenHeight()) - p.y * k};
}

std::optional<Vec2> InputScript::Player::Resolve(const Command& c, const std::string& path, Hooks& hooks) {
    std::optional<Vec2> p = hooks.ResolvePath(path);
    if (!p) {
        hooks.Error(m_File + ":" + std::to_string(c.line) + ": no active object at " + Quote(path));
        // A path that cannot be resolved stops playback for good: Step runs nothing more and Done
        // turns true.
        m_Failed = true;
        return std::nullopt;
    }
    return CanvasToScreen(*p);
}

void InputScript::Player::Schedule(std::int64_t frame, int phase, Vec2 screen) {
    // Inserting after entries of the same frame keeps them in the order they were scheduled, while
    // the list stays sorted for RunPending.
    auto at = std::upper_bound(m_Pending.begin(), m_Pending.end(), frame,
                               [](std::int64_t f, const Pending& p) { return f < p.frame; });
    m_Pending.insert(at, Pending{frame, phase, screen});
}

void InputScript::Player::RunPending(std::int64_t frame) {
    std::size_t n = 0;
    // Takes overdue entries as well as those of this frame, so a jump in frame numbers delays
    // events but drops none.
    while (n < m_Pending.size() && m_Pending[n].frame <= frame) {
        // The phase is stored as an int and must be a PointerPhase value, as Step passes it.
        m_Input.InjectPointer(static_cast<PointerPhase>(m_Pending[n].phase), m_Pending[n].screen);
        ++n;
    }
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(n));
}

void InputScript::Player::Step(std::int64_t frame, Hooks& hooks) {
    const auto& cmds = m_Commands;
    while (!m_Failed && !m_Quit && m_Next < cmds.size() && cmds[m_Next].frame <= frame) {
        const Command& c = cmds[m_Next++];
        // Queued events due by this command's frame go first. With a tap at 10 and a down at 11,
        // the tap's Up is injected before the new Down, which would otherwise be ignored as a
        // repeated press.
        RunPending(c.frame);
        switch (c.verb) {
            case Verb::Down: m_Input.InjectPointer(PointerPhase::Down, RefToScreen(c.point)); break;
            case Verb::Move: m_Input.InjectPointer(PointerPhase::Move, RefToScreen(c.point)); break;
            case Verb::Up: m_Input.InjectPointer(PointerPhase::Up, RefToScreen(c.point)); break;
            case Verb::Tap: {
                auto p = Resolve(c, c.a, hooks);
                if (!p) break;
                m_Input.InjectPointer(PointerPhase::Down, *p);
                // Releasing a frame later lets the press count as held for a frame when Step is
                // called for each frame.
                Schedule(c.frame + 1, static_cast<int>(PointerPhase::Up), *p);
                break;
            }
            case Verb::Drag: {
                auto a = Resolve(c, c.a, hooks);
                if (!a) break;
                // Both ends are resolved before anything is injected, so a missing target leaves
                // no press hanging. They are fixed here: an object that moves during the drag is
                // not followed.
                auto b = Resolve(c, c.b, hooks);
                if (!b) break;
                m_Input.InjectPointer(PointerPhase::Down, *a);
                // With 4 frames from frame 10, moves at 11 to 14 reach 25, 50, 75 and 100 percent
                // of the way, and the Up follows at 15, on the target.
                for (int k = 1; k <= c.frames; ++k)
                    Schedule(c.frame + k, static_cast<int>(PointerPhase::Move),
                             Vec2::Lerp(*a, *b, static_cast<float>(k) / static_cast<float>(c.frames)));
                Schedule(c.frame + c.frames + 1, static_cast<int>(PointerPhase::Up), *b);
                break;
            }
            case Verb::Key: m_Input.InjectBack(); break;
            case Verb::Message: hooks.Message(c.a, c.b, c.c); break;
            case Verb::Screenshot: hooks.Screenshot(c.a); break;
            case Verb::Quit:
                // The flag ends the loop, so later commands of the same frame are skipped and
                // queued events stay unsent.
                m_Quit = true;
                hooks.Quit();
                break;
        }
    }
    // Covers events due after the last command run, including frames that have no command at all.
    if (!m_Failed && !m_Quit) RunPending(frame);
}

bool InputScript::Player::Done() const {
    // Waiting for the queue lets a script that ends in a tap or drag still deliver its release.
    return m_Failed || m_Quit || (m_Next >= m_Commands.size() && m_Pending.empty());
}

}  // namespace tw
