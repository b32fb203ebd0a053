/*
 * Checks the input script from both ends: Parse turns text into a command list or a list of
 * errors, and a Player feeds those commands to an Input frame by frame. The parser tests look at
 * fields, line numbers and exact messages, since those are what a script writer gets to see. The
 * player tests replace the game with a recording Hooks class, so lookups, messages, screenshots,
 * quit and errors land in one ordered log. Pointer and back events take the other path, through
 * Input, and show up only after PollEvents.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Input.h"
#include "engine/InputScript.h"

namespace tw::test {
namespace {

using Verb = InputScript::Verb;

TEST(InputScriptParse, ReadsEveryVerb) {
    const char* text =
        "# a comment line\n"
        "\n"
        "0 down 540 1500\n"
        "1 move 540.5 1200   # trailing comment\n"
        "2 up 540 1200\n"
        "3 tap GameForm/Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy\r\n"
        "3 drag @Image_CombineBoard1 @Image_Slot3\n"
        "20 drag A B 4\n"
        "30 key back\n"
        "31 message SDKManager OnRewardVideoCompleted {\"id\": 1, \"t\":\"a#b\"}\n"
        "32 message SDKManager PauseGame\n"
        "40 screenshot shop.PNG\n"
        "50 quit\n";
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputScript::Parse(text, "run.txt", s, errors)) << (errors.empty() ? "" : errors[0]);
    const auto& c = s.Commands();
    // Thirteen lines of text give eleven commands, because the comment line and the blank line
    // produce none.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].verb, Verb::Down);
    EXPECT_EQ(c[0].point, (Vec2{540, 1500}));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].verb, Verb::Move);
    EXPECT_FLOAT_EQ(c[1].point.x, 540.5f);
    EXPECT_EQ(c[2].verb, Verb::Up);
    EXPECT_EQ(c[3].verb, Verb::Tap);
    // This script line ends in \r\n. Exact equality fails if the carriage return stays attached to
    // the path.
    EXPECT_EQ(c[3].a, "GameForm/Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy");
    EXPECT_EQ(c[4].verb, Verb::Drag);
    EXPECT_EQ(c[4].a, "@Image_CombineBoard1");
    EXPECT_EQ(c[4].b, "@Image_Slot3");
    // The first drag names no frame count and gets the default of 10; the next one sets 4 itself.
    EXPECT_EQ(c[4].frames, 10);
    EXPECT_EQ(c[5].frames, 4);
    EXPECT_EQ(c[6].verb, Verb::Key);
    EXPECT_EQ(c[7].verb, Verb::Message);
    EXPECT_EQ(c[7].a, "SDKManager");
    EXPECT_EQ(c[7].b, "OnRewardVideoCompleted");
    EXPECT_EQ(c[7].c, "{\"id\": 1, \"t\":\"a#b\"}");  // a '#' inside a word is no comment
    // The third part of a message is optional: leaving it out gives an empty string, not an error.
    EXPECT_EQ(c[8].c, "");
    EXPECT_EQ(c[9].verb, Verb::Screenshot);
    EXPECT_EQ(c[9].a, "shop.PNG");
    EXPECT_EQ(c[10].verb, Verb::Quit);
    EXPECT_EQ(c[10].frame, 50);
}

struct BadLine {
    const char* line;
    const char* what;  // part of the message
};

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

// Runs once per table row, with valid commands before and after the bad line, so a row fails if
// the error spreads to its neighbours or gets the wrong line number.
TEST_P(InputScriptBadLine, IsReportedWithItsLineAndStopsTheRun) {
    // Two good lines around the bad one: the bad one is line 3.
    std::string text = "0 tap @A\n# note\n" + std::string(GetParam().line) + "\n900 quit\n";
    InputScript s;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(text, "Scripts/run.txt", s, errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(errors[0].rfind("Scripts/run.txt:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().what), std::string::npos) << errors[0];
    // Parsing is all or nothing: the two good commands are dropped as well, so half a script can
    // never be played.
    EXPECT_TRUE(s.Commands().empty());
}

// Each row pairs a bad line with a fragment of its message, so wording around the fragment may
// change freely. The two huge frame numbers differ: the twenty-digit one does not fit in 64 bits,
// while 9000000000000000000 does and is stopped by the limit of 1000000000. Likewise 1e30 is a
// valid float, so the range check has to catch it.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLine,
    ::testing::Values(BadLine{"x tap @A", "expected a frame number"}, BadLine{"-3 tap @A", "negative"},
                      BadLine{"1.5 tap @A", "expected a frame number"}, BadLine{"5", "missing command"},
                      BadLine{"5 jump 1 2", "unknown command 'jump'"}, BadLine{"5 down 10", "expects X Y"},
                      BadLine{"5 down 10 20 30", "expects X Y"}, BadLine{"5 move ten 20", "must be numbers"},
                      BadLine{"5 up 10 nan", "must be numbers"}, BadLine{"5 tap", "one object path"},
                      BadLine{"5 tap A B", "one object path"}, BadLine{"5 tap @", "needs an object name"},
                      BadLine{"5 drag A", "two object paths"}, BadLine{"5 drag A B 0", "frame count"},
                      BadLine{"5 drag A B x", "frame count"}, BadLine{"5 drag A B 3 4", "two object paths"},
                      BadLine{"5 key home", "unknown key 'home'"}, BadLine{"5 key", "a key name"},
                      BadLine{"5 message SDKManager", "OBJECT METHOD"},
                      BadLine{"5 screenshot shot.jpg", "must end in .png"}, BadLine{"5 screenshot", "a file name"},
                      BadLine{"5 quit now", "no arguments"},
                      // Numbers that parse but would keep a run waiting, overflow or land nowhere.
                      BadLine{"99999999999999999999 tap @A", "too large"},
                      BadLine{"9000000000000000000 tap @A", "too large (at most 1000000000)"},
                      BadLine{"5 down 1e30 20", "out of range"}, BadLine{"5 move 20 -200000", "out of range"},
                      BadLine{"5 drag A B 99999999999999999999", "frame count"},
                      // Control bytes are shown escaped, never written raw into the log.
                      BadLine{"5 \x1b[2Jboom", "unknown command '\\x1b[2Jboom'"}));

// A frame is compared with the highest one seen so far, not with the line just above. After 10 and
// 5, frame 12 is fine because it is not below 10.
TEST(InputScriptParse, ReportsEveryBadLineAndFrameOrder) {
    const char* text =
        "10 tap @A\n"
        "5 tap @B\n"   // goes back in time
        "12 tap @C\n"  // fine: after every earlier frame
        "13 fly\n"
        "8 down 1 2\n";
    InputScript s;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(text, "f.txt", s, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "f.txt:2: frame 5 comes after frame 10 (line 1); frames must not decrease");
    EXPECT_EQ(errors[1].rfind("f.txt:4: ", 0), 0u);
    EXPECT_EQ(errors[2].rfind("f.txt:5: ", 0), 0u);
    EXPECT_NE(errors[2].find("frame 8 comes after frame 13 (line 4)"), std::string::npos) << errors[2];

    errors.clear();
    // Empty text is a valid script with no commands.
    EXPECT_TRUE(InputScript::Parse("", "empty.txt", s, errors));
    EXPECT_TRUE(s.Commands().empty());
}

TEST(InputScriptParse, AFileThatIsNoScriptGivesAFewShortErrors) {
    InputScript s;
    std::vector<std::string> errors;
    // Binary: one error, at the line of the first NUL byte.
    EXPECT_FALSE(InputScript::Parse(std::string("0 tap @A\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 20), "shot.png", s, errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"shot.png:4: not a text file (a NUL byte); an input script is lines of text"}));
    EXPECT_TRUE(s.Commands().empty());

    // Many bad lines: the first twenty, then a count; a long word is cut in its message.
    errors.clear();
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "5 " + std::string(10000, 'z') + "\n";
    EXPECT_FALSE(InputScript::Parse(text, "junk.txt", s, errors));
    // Twenty messages plus one summary make 21, and the summary counts the rest: 5000 - 20 = 4980.
    ASSERT_EQ(errors.size(), 21u);
    EXPECT_EQ(errors.back(), "junk.txt: 4980 more bad lines not listed");
    EXPECT_NE(errors[19].find("junk.txt:20: unknown command 'zzz"), std::string::npos) << errors[19].substr(0, 80);
    EXPECT_NE(errors[0].find("... (10000 bytes)"), std::string::npos);
    // The word alone is 10000 bytes, so this bound holds only if the message cuts it.
    EXPECT_LT(errors[0].size(), 300u);
}

// ---- player ----

class Hooks : public InputScript::Hooks {
public:
    std::map<std::string, Vec2> objects;  // canvas reference points, y up
    // All callbacks share this one log, so a test can check the order between different kinds of
    // call.
    std::vector<std::string> calls;
    std::optional<Vec2> ResolvePath(const std::string& path) override {
        // Logged before the lookup, so a path that is not found leaves a trace too.
        calls.push_back("resolve " + path);
        auto it = objects.find(path);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    }
    void Message(const std::string& o, const std::string& m, const std::string& a) override {
        calls.push_back("message " + o + "." + m + "(" + a + ")");
    }
    void Screenshot(const std::string& f) override { calls.push_back("screenshot " + f); }
    void Quit() override { calls.push_back("quit"); }
    void Error(const std::string& e) override { calls.push_back("error " + e); }
};

InputScript ParseOk(const std::string& text) {
    InputScript s;
    std::vector<std::string> errors;
    EXPECT_TRUE(InputScript::Parse(text, "run.txt", s, errors)) << (errors.empty() ? "" : errors[0]);
    return s;
}

// Steps frames [from, to] and returns, per frame, the pointer events the input saw.
std::vector<std::string> PlayFrames(InputScript::Player& p, Input& in, Hooks& h, int from, int to) {
    std::vector<std::string> out;
    for (int f = from; f <= to; ++f) {
        // Step has to come before PollEvents: the player injects its events, and the poll makes
        // them visible as this frame's events. Swapped, each event would be listed a frame late.
        p.Step(f, h);
        in.PollEvents();
        for (const PointerEvent& e : in.FrameEvents()) {
            const char* ph = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Move ? "move" : "up";
            out.push_back(std::to_string(f) + " " + ph + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                          std::to_string(static_cast<int>(e.position.y)));
        }
        if (in.BackPressed()) out.push_back(std::to_string(f) + " back");
    }
    return out;
}

// Script coordinates count y downwards in reference pixels, object points count y upwards. At half
// size, 100 200 becomes 50,100, while the object at 200,300 becomes 100, 960 - 150 = 810.
TEST(InputScriptPlayer, TapIsDownThenUpOnTheNextFrame) {
    Input in;
    in.SetScreenSize(540, 960);  // half the reference size
    Hooks h;
    h.objects["@Button_Buy"] = {200, 300};  // canvas y up: screen y = 960 - 300 / 2
    InputScript::Player p(ParseOk("3 tap @Button_Buy\n5 down 100 200\n6 up 100 200\n7 key back\n"), in);
    auto ev = PlayFrames(p, in, h, 0, 8);
    EXPECT_EQ(ev,
              (std::vector<std::string>{"3 down 100,810", "4 up 100,810", "5 down 50,100", "6 up 50,100", "7 back"}));
    EXPECT_TRUE(p.Done());
}

TEST(InputScriptPlayer, DragMovesOverItsFramesThenReleases) {
    Input in;
    Hooks h;
    h.objects["@A"] = {0, 1920};  // top-left corner of the screen
    h.objects["@B"] = {400, 1520};
    InputScript::Player p(ParseOk("10 drag @A @B 4\n"), in);
    auto ev = PlayFrames(p, in, h, 0, 20);
    // The ends are 0,0 and 400,400 on screen, so four frames move 100 pixels each. The release
    // gets its own frame after the last move, which makes a 4-frame drag end on frame 15.
    EXPECT_EQ(ev, (std::vector<std::string>{"10 down 0,0", "11 move 100,100", "12 move 200,200", "13 move 300,300",
                                            "14 move 400,400", "15 up 400,400"}));
    // Both ends are resolved when the command runs.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"resolve @A", "resolve @B"}));
}

TEST(InputScriptPlayer, HooksRunInOrderAndAMissingObjectStopsTheRun) {
    Input in;
    Hooks h;
    h.objects["@A"] = {10, 10};
    InputScript::Player p(ParseOk("1 message SDKManager OnVideoFailed oops\n"
                                  "1 screenshot a.png\n"
                                  "2 tap @A\n"
                                  "4 tap @Missing\n"
                                  "5 quit\n"),
                          in);
    PlayFrames(p, in, h, 0, 10);
    // A failed run also counts as done, so a loop that waits for Done ends in either case.
    EXPECT_TRUE(p.Failed());
    EXPECT_TRUE(p.Done());
    // Both commands of frame 1 run in script order. Nothing follows the error, so the quit on
    // frame 5 was never reached.
    EXPECT_EQ(h.calls,
              (std::vector<std::string>{"message SDKManager.OnVideoFailed(oops)", "screenshot a.png", "resolve @A",
                                        "resolve @Missing", "error run.txt:4: no active object at '@Missing'"}));
}

TEST(InputScriptPlayer, CatchesUpOnSkippedFramesInOrder) {
    Input in;
    Hooks h;
    h.objects["@A"] = {10, 1910};
    InputScript::Player p(ParseOk("1 tap @A\n2 tap @A\n9 quit\n"), in);
    p.Step(5, h);  // frames 1..4 were never stepped
    in.PollEvents();
    // One Step plays everything due up to frame 5. The first tap's release and the second tap's
    // press both fall on frame 2, and the release must come first or the presses would overlap.
    ASSERT_EQ(in.FrameEvents().size(), 4u);
    EXPECT_EQ(in.FrameEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(in.FrameEvents()[1].phase, PointerPhase::Up);
    EXPECT_EQ(in.FrameEvents()[2].phase, PointerPhase::Down);
    EXPECT_EQ(in.FrameEvents()[3].phase, PointerPhase::Up);
    // The quit on frame 9 is still waiting, so the script is not finished yet.
    EXPECT_FALSE(p.Done());
    p.Step(9, h);
    EXPECT_TRUE(p.Done());
    EXPECT_EQ(h.calls.back(), "quit");
}

}  // namespace
}  // namespace tw::test
