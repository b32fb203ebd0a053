/*
 * Turns the argument list into an Options value and supplies the fallbacks for the data folder and
 * the asset roots. ParseCommandLine makes one pass from left to right, writing each accepted
 * option straight into the caller's Options, and checks the rules between options only after that
 * pass. HelpText asks DefaultAssetRoots for its answer, so the help shows the roots that would be
 * used on this machine. Nothing here creates a folder or opens a file.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>

// Where the build found the shipped assets and wrote the generated ones.
#ifndef TW_DEFAULT_ASSETS
#define TW_DEFAULT_ASSETS "assets"
#endif
#ifndef TW_GENERATED_ASSETS
#define TW_GENERATED_ASSETS ""
#endif

namespace tw::app {

namespace {
// The whole string has to be a decimal number: "12" passes, "12x" and an empty string do not. A
// minus sign is accepted, so callers that need a lower bound test it themselves. On failure out is
// left unwritten.
bool ParseInt(const std::string& s, std::int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

// Expects the arguments without the program name, since a word that matches no option is an error.
// On false, o keeps the options read before the bad one, so the caller should not go on with it.
// When an option is repeated the last value wins, except for --assets, which collects. error may
// be null.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string* error) {
    // Gives false back so that a rejection is a single return statement which also stores the
    // message.
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
        // then lands on the following option. It does not look at what it takes: "--data-dir
        // --fast" makes "--fast" the directory. At the end of the list it returns false and leaves
        // out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.fast = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--tutorial") o.tutorial = true;
        else if (a == "--check-data") o.checkData = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (a == "--assets") {
            // Read into v first, so an empty or missing value never enters the list of search
            // roots.
            if (!value(v) || v.empty()) return fail("--assets needs a directory");
            o.assetDirs.push_back(v);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--export-save") {
            if (!value(o.exportSave) || o.exportSave.empty()) return fail("--export-save needs a file name");
        } else if (a == "--import-save") {
            if (!value(o.importSave) || o.importSave.empty()) return fail("--import-save needs a file name");
        } else if (a == "--input-script") {
            if (!value(o.inputScript) || o.inputScript.empty()) return fail("--input-script needs a file");
        } else if (a == "--report") {
            if (!value(o.reportDir) || o.reportDir.empty()) return fail("--report needs a directory");
        } else if (a == "--frames") {
            std::int64_t n;
            // Negative counts are refused because -1 in Options stands for a run without a frame
            // limit. Zero is allowed.
            if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a number of frames (0 or more)");
            o.frames = n;
        } else if (a == "--seed") {
            std::int64_t n;
            // With negatives refused, the cast to unsigned below keeps the value as typed. The
            // field is optional, so "--seed 0" is still different from giving no seed.
            if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--seed needs a non-negative number");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--ads") {
            if (!value(v)) return fail("--ads needs complete, fail or ask");
            // The match is exact and case matters: "Fail" ends in the error, which quotes the word
            // it was given.
            if (v == "complete") o.ads = AdsMode::Complete;
            else if (v == "fail") o.ads = AdsMode::Fail;
            else if (v == "ask") o.ads = AdsMode::Ask;
            else return fail("--ads needs complete, fail or ask, not '" + v + "'");
        } else if (a == "--log-level") {
            // The level is checked here but kept as text, so a new level name has to be added to
            // this condition, its message and the help.
            if (!value(v) || (v != "debug" && v != "info" && v != "warning" && v != "error" && v != "none"))
                return fail("--log-level needs debug, info, warning, error or none");
            o.logLevel = v;
        } else if (a == "--window") {
            std::int64_t w, h;
            auto x = v.npos;
            // The order of these tests matters, as each one uses what the previous one filled in:
            // value sets v, find sets x, then the two halves are parsed. For "540x960" x is 3,
            // giving "540" and "960". "540x" fails on the empty second half and "540x960x2" on the
            // "960x2" left after the first x. The smallest size accepted is 90x160.
            if (!value(v) || (x = v.find('x')) == v.npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 90 || h < 160)
                return fail("--window needs WIDTHxHEIGHT, e.g. 540x960");
            // Headless, this is the offscreen frame: an absurd size would exhaust memory.
            if (w > 8192 || h > 8192) return fail("--window is at most 8192x8192");
            // Both numbers are at most 8192 by now, so narrowing to int loses nothing. windowGiven
            // is set even when the size equals the default, which is how an explicit 540x960 can
            // be told from no --window at all.
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
            o.windowGiven = true;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    // These two rules wait until all arguments are read, so the order on the command line does not
    // matter: "--report out --autoplay" is as good as the reverse.
    if (!o.reportDir.empty() && !o.autoplay) return fail("--report needs --autoplay");
    if (!o.exportSave.empty() && !o.importSave.empty()) return fail("--export-save and --import-save go one at a time");
    return true;
}

std::string HelpText() {
    std::string defaults;
    // Each root starts with its own line break, so the text before the insertion can end at its
    // colon and no blank line is left after the last root.
    for (const auto& root : DefaultAssetRoots()) defaults += "\n                          " + root;
    // The raw text is in two pieces with the roots between them. A piece ends at the first closing
    // parenthesis followed directly by a double quote, so that pair must not appear inside the
    // help.
    return R"(Usage: tidewick [options]

  --data-dir DIR        where the save (save.db), the log and analytics go
                        (default: $XDG_DATA_HOME/tidewick, else ~/.local/share/tidewick)
  --assets DIR          an asset root holding Game/...; repeat it for a search path: each
                        file comes from the first root (in the order given) that has it.
                        Given roots replace the defaults, which are the shipped assets and
                        the pictures and sounds the build generated:)" +
           defaults + R"(
  --headless            no window and no audio device; renders offscreen and never sleeps
                        between frames (a headless run goes as fast as it can)
  --frames N            quit after N frames
  --fast                in a window too, do not sleep between frames (the game clock
                        still steps 1/30 s, so a run plays the same at any speed)
  --seed N              seed the random service, so a run is the same every time
  --screenshot FILE     render the last frame offscreen and save it as PNG
  --input-script FILE   play scripted taps, drags, keys and platform messages by frame
  --ads MODE            how the desktop stand-in answers rewarded videos:
                        complete, fail or ask (default ask: a simulated video you can close)
  --autoplay            a built-in player plays the game through the pointer, as a
                        person would: buys, merges, fills the fire slots, passes levels,
                        fights bosses, uses tools, buys upgrades, takes offers (with
                        --ads fail it declines them); a few actions a second
  --report DIR          with --autoplay: write DIR/progression.csv, DIR/summary.txt and,
                        when gnuplot is installed, DIR/progression.png; a progress line
                        every simulated minute
  --tutorial            show the first-run tutorial from where the save left it (a fresh
                        save starts at its first step); without it the tutorial counts
                        as done from the first start on
  --check-data          validate the data tables and templates, print every problem,
                        exit non-zero when any is found
  --export-save FILE    write the whole save (of --data-dir) to FILE as readable JSON and exit
  --import-save FILE    check FILE as a whole, back up the save it replaces into
                        DATA_DIR/backups/, replace the save with it and exit; on any
                        problem nothing changes
  --stats               print frame times every 5 seconds and at exit: mean, 99th
                        percentile and worst, of the whole frame and of its logic and
                        drawing apart (the frame's work, not the sleep to 30 fps)
  --log-level LEVEL     debug, info, warning, error or none (default info)
  --window WxH          window size in pixels (default 540x960); headless, the size of
                        the offscreen frame (default 1080x1920)
  --help                this text

Input script lines: <frame> <verb> <args>; verbs: down X Y, move X Y, up X Y
(reference pixels of the 1080x1920 canvas, origin top-left), tap PATH, drag PATH PATH [FRAMES],
key back, message OBJECT METHOD ARG, screenshot FILE.png, quit; '#' starts a comment.
PATH is an object path such as GameForm/Panel_Bottom/Button_Buy, or @Name.
)";
}

std::vector<std::string> DefaultAssetRoots() {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // In that case the relative "assets" is the only root, looked up from the working directory,
    // and the generated root is left out too.
    if (!std::filesystem::is_directory(TW_DEFAULT_ASSETS, ec)) return {"assets"};
    std::vector<std::string> roots{TW_DEFAULT_ASSETS};
    // Comes second on purpose: the first root that has a file wins, so a shipped file takes
    // precedence over a generated one of the same name.
    if (std::string generated = TW_GENERATED_ASSETS; !generated.empty()) roots.push_back(generated);
    return roots;
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. A variable that
// is set but empty counts as unset; otherwise the path would start at the filesystem root.
// XDG_DATA_HOME=/data gives /data/tidewick.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tidewick";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tidewick";
    return "tidewick-data";
}

}  // namespace tw::app
