/*
 * Records how an automatic run progresses: rows in a CSV file, a regular line on stderr, and at
 * the end a text summary and a chart. Open comes first, Frame once per frame, Finish last. Frame
 * polls the save and the main form, while event handlers count kills and boss results between
 * those polls. Without a report folder the stderr lines still appear but no file is written.
 */
#include "app/PlayReport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/GameView.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "framework/EventPool.h"
#include "mainscreen/GameForm.h"

namespace tw::app {

namespace fs = std::filesystem;
using game::GameEntry;
using namespace autoplay;

namespace {
// Counted in frames at 30 per simulated second: a CSV row every 300 frames (10 s) and a progress
// line every 1800 (one minute).
constexpr int kSampleFrames = 30 * 10;
constexpr int kProgressFrames = 30 * 60;

// The category number is the index, so the names must stay in the order of the enum's numbers.
// Index 0 is a filler, and a number outside 1 to 14 gives an empty name.
const char* CategoryColumn(int c) {
    static const char* names[] = {"",          "hurt",        "sf_earning",   "mf_earning", "bf_earning",
                                  "net_prob",  "net_range",   "lower_cost",   "higher_price",
                                  "fire_speed", "critical",   "bounds",       "electrified", "laser",
                                  "weak"};
    return c >= 1 && c <= 14 ? names[c] : "";
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Level codes are the first number times 100 plus the second, so 203 reads "2-3".
std::string LevelText(int code) { return std::to_string(code / 100) + "-" + std::to_string(code % 100); }
}  // namespace

// The columns must match the order in ProgressLine. Chart also picks columns 1, 2 and 4 by
// position, so new ones are best added after those.
std::string ProgressHeader() {
    std::string h = "seconds,level_code,coins,log10_coins,diamonds,best_cannon,kills";
    for (int c = game::DRUpgrade::FirstCategory; c <= game::DRUpgrade::LastCategory; ++c)
        h += std::string(",") + CategoryColumn(c);
    return h + ",income_per_min";
}

// Precision is switched midway: seconds get one decimal, the logarithm three. Coin amounts go out
// as full digit strings, so the stream's precision does not touch them.
std::string ProgressLine(const ProgressRow& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << r.seconds << ',' << r.levelCode << ',' << r.coins.ToString() << ',';
    out.precision(3);
    out << Log10(r.coins) << ',' << r.diamonds << ',' << r.bestCannon << ',' << r.kills;
    for (int level : r.upgradeLevels) out << ',' << level;
    out << ',' << r.incomePerMinute.ToString();
    return out.str();
}

// Works on the decimal digits, because a coin count can outgrow a double. For the 20 digits
// 12345678901234567890 it takes log10 of the first 15, about 14.092, and adds 5 for the rest,
// giving about 19.092. Zero and negative values give 0, as does a single coin.
double Log10(const BigInteger& value) {
    if (value <= BigInteger(0)) return 0;
    const std::string digits = value.ToString();
    // Fifteen leading digits carry all a double can hold.
    const std::size_t lead = std::min<std::size_t>(digits.size(), 15);
    const double head = std::stod(digits.substr(0, lead));
    return std::log10(head) + static_cast<double>(digits.size() - lead);
}

// Puts a level on a number line: 203 becomes 2.3. The gnuplot script in Chart repeats this
// formula, so the two should change together.
double LevelAxis(int levelCode) { return levelCode / 100 + (levelCode % 100) / 10.0; }

// Fractions of a second are cut off and minutes do not roll over into hours: 3725 seconds give
// "62:05".
std::string Clock(double seconds) {
    const auto s = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    return buf;
}

PlayReport::PlayReport(std::string dir) : m_Dir(std::move(dir)) {}

// Covers a run that ends without Finish. The handlers capture this, so they have to be removed
// before the object goes away. After Finish both steps find nothing left to do.
PlayReport::~PlayReport() {
    Unsubscribe();
    if (m_Csv) std::fclose(m_Csv);
}

// With no folder set it succeeds without opening anything, and m_Csv stays null, which later code
// tests before writing. An existing folder is fine, but its progression.csv is overwritten.
bool PlayReport::Open(std::string* error) {
    if (m_Dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(m_Dir, ec);
    if (ec || !fs::is_directory(m_Dir, ec)) {
        if (error) *error = "Cannot make the report folder '" + m_Dir + "'.";
        return false;
    }
    const std::string csv = (fs::path(m_Dir) / "progression.csv").string();
    m_Csv = std::fopen(csv.c_str(), "w");
    if (!m_Csv) {
        if (error) *error = "Cannot write '" + csv + "'.";
        return false;
    }
    std::fprintf(m_Csv, "%s\n", ProgressHeader().c_str());
    return true;
}

// Frame calls this each time because the event service may not exist yet at the start; the flag
// keeps the handlers from being added twice. Events sent before it succeeds are not counted.
void PlayReport::Subscribe() {
    if (m_Subscribed || !GameEntry::Event) return;
    m_Subscribed = true;
    using namespace game;
    m_KillToken = GameEntry::Event->Subscribe<FishEvent>([this](const fw::EventSender&, const FishEvent& e) {
        if (e.EventType == FishEventType::FishKilled) ++m_Kills;
    });
    m_FormToken =
        GameEntry::Event->Subscribe<GameFormEvent>([this](const fw::EventSender&, const GameFormEvent& e) {
            using T = GameFormEvent::GameFormEventType;
            if (e.EventType == T::BossKilled) ++m_BossWins;
            else if (e.EventType == T::BossGone || e.EventType == T::BossFormFailed) ++m_BossFailures;
        });
    m_CommonToken = GameEntry::Event->Subscribe<BackgroundCommonEvent>(
        [this](const fw::EventSender&, const BackgroundCommonEvent& e) {
            if (e.EventType == BgCommonEventType::BossChallengeStart) ++m_BossAttempts;
        });
}

// Each token is handed back with the id of its own event type. The flag makes a second call do
// nothing.
void PlayReport::Unsubscribe() {
    if (!m_Subscribed || !GameEntry::Event) return;
    m_Subscribed = false;
    GameEntry::Event->Unsubscribe(game::FishEvent::EventId(), m_KillToken);
    GameEntry::Event->Unsubscribe(game::GameFormEvent::EventId(), m_FormToken);
    GameEntry::Event->Unsubscribe(game::BackgroundCommonEvent::EventId(), m_CommonToken);
}

// Time, level and kills come from the arguments and the tracked fields, the rest from the save at
// this moment. Without save data those remaining fields keep their defaults.
ProgressRow PlayReport::Sample(double seconds) const {
    ProgressRow r;
    r.seconds = seconds;
    r.levelCode = m_LevelCode;
    r.kills = m_Kills;
    game::PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return r;
    r.coins = data->GetCoinCount();
    r.diamonds = data->GetDiamondCount();
    r.bestCannon = data->GetCannonMaxLevel();
    for (int c = game::DRUpgrade::FirstCategory; c <= game::DRUpgrade::LastCategory; ++c)
        r.upgradeLevels.push_back(SavedUpgradeLevel(*data, c));
    // m_Earned spans the last 60 seconds, so its plain sum is already the income per minute.
    // During the first minute it is simply what was earned so far.
    for (const auto& [second, earned] : m_Earned) r.incomePerMinute = r.incomePerMinute + earned;
    return r;
}

void PlayReport::Frame(std::int64_t frame, const AutoPlayer& player) {
    Subscribe();
    game::PersistentDataComponent* data = GameEntry::PersistentData;
    game::GameForm* form = MainForm();
    // Until both the save data and the main form exist, nothing is tracked, sampled or printed.
    if (!data || !form) return;
    const double seconds = frame / 30.0;
    const std::int64_t second = frame / 30;

    // Earnings: every rise of the coin count (purchases only lower it).
    const BigInteger coins = data->GetCoinCount();
    // m_HaveCoins keeps the balance found on the first frame from counting as income. Counts of
    // 100, 150, 120, 130 on successive frames earn 50 + 10 = 60. Gains are grouped by whole
    // second, and entries 60 or more seconds old are dropped: at second 75 those from 16 to 75
    // remain.
    if (m_HaveCoins && coins > m_LastCoins) {
        if (m_Earned.empty() || m_Earned.back().first != second) m_Earned.emplace_back(second, BigInteger(0));
        m_Earned.back().second = m_Earned.back().second + (coins - m_LastCoins);
    }
    while (!m_Earned.empty() && m_Earned.front().first <= second - 60) m_Earned.pop_front();
    m_LastCoins = coins;
    m_HaveCoins = true;

    const auto level = data->GetCurrentLevel();
    const int code = level.First * 100 + level.Second;
    // Any change of level is logged, so a level that is left and entered again appears twice in
    // the summary.
    if (code != m_LevelCode) {
        m_LevelCode = code;
        m_LevelsReached.emplace_back(code, seconds);
        if (form->Chapter && form->Chapter->Type == game::LevelType::Boss) m_BossesReached.emplace_back(code, seconds);
    }

    // The board and upgrades are read only twice per simulated second, so the spells measured
    // below are accurate to about half a second.
    if (frame % 15 == 0) {
        bool consistent = true;
        const BoardView board = ReadBoard(*form, *data, consistent);
        const auto cheapest = CheapestCoinUpgrade(ReadUpgrades(*data));
        // A cannon is only buyable with both a free board slot and enough coins, so a full board
        // with no affordable upgrade counts as stuck however rich the player is.
        const bool canBuyCannon = FreeBoardSlot(board) >= 0 && coins >= form->CannonCost;
        const bool canUpgrade = cheapest && *cheapest <= coins;
        const bool stuck = !canBuyCannon && !canUpgrade;
        // -1 means no spell is running. The record is updated while a spell lasts, so one still
        // open when the run ends counts too: stuck since 120.0 and checked at 130.5 gives 10.5
        // seconds from 120.
        if (stuck && m_StuckSince < 0) m_StuckSince = seconds;
        if (!stuck) m_StuckSince = -1;
        if (m_StuckSince >= 0 && seconds - m_StuckSince > m_LongestStuck) {
            m_LongestStuck = seconds - m_StuckSince;
            m_LongestStuckAt = m_StuckSince;
        }
        // A board whose objects disagree with the save is not judged. Such a reading also ends a
        // running jam, so the next one is timed from its own start.
        const bool jammed = consistent && FreeBoardSlot(board) < 0 && !ChooseBoardMove(board);
        if (jammed && m_JamSince < 0) m_JamSince = seconds;
        if (!jammed) m_JamSince = -1;
        if (m_JamSince >= 0 && seconds - m_JamSince > m_LongestJam) {
            m_LongestJam = seconds - m_JamSince;
            m_LongestJamAt = m_JamSince;
        }
    }

    // Frame 0 qualifies, so the file can start with a row at time zero. The flush after each row
    // keeps the file readable while the run goes on.
    if (frame % kSampleFrames == 0 && m_Csv) {
        std::fprintf(m_Csv, "%s\n", ProgressLine(Sample(seconds)).c_str());
        std::fflush(m_Csv);
    }
    if (frame > 0 && frame % kProgressFrames == 0) {
        const ProgressRow r = Sample(seconds);
        std::fprintf(stderr, "[autoplay %s] level %s, coins %s, diamonds %d, best cannon %d, kills %lld, %s/min; %s\n",
                     Clock(seconds).c_str(), LevelText(code).c_str(), r.coins.CustomString().c_str(), r.diamonds,
                     r.bestCannon, static_cast<long long>(r.kills), r.incomePerMinute.CustomString().c_str(),
                     player.LastAction().c_str());
    }
}

// Writes a last row whatever the frame number, so the CSV reaches the end of the run. The file is
// closed before Chart has gnuplot read it, and the pointer is cleared so that the destructor does
// not close it again.
void PlayReport::Finish(std::int64_t frame, const AutoPlayer& player) {
    const double seconds = frame / 30.0;
    if (m_Csv) {
        std::fprintf(m_Csv, "%s\n", ProgressLine(Sample(seconds)).c_str());
        std::fclose(m_Csv);
        m_Csv = nullptr;
    }
    Unsubscribe();
    if (m_Dir.empty()) return;
    std::ofstream out(fs::path(m_Dir) / "summary.txt");
    const auto& c = player.counters();
    out << "Simulated time: " << Clock(seconds) << " (" << frame << " frames)\n";
    out << "Final level: " << LevelText(m_LevelCode) << "\n\n";
    out << "Levels reached (m:ss):\n";
    for (const auto& [code, at] : m_LevelsReached) out << "  " << LevelText(code) << "  " << Clock(at) << "\n";
    out << "\nBosses reached (m:ss):\n";
    for (const auto& [code, at] : m_BossesReached) out << "  " << LevelText(code) << "  " << Clock(at) << "\n";
    out << "\nBoss attempts: " << m_BossAttempts << ", beaten: " << m_BossWins << ", failed: " << m_BossFailures
        << "\n";
    out << "Longest time with nothing affordable (no cannon for a free slot, no upgrade for coins): "
        << Clock(m_LongestStuck) << " from " << Clock(m_LongestStuckAt) << "\n";
    out << "Longest time with a full board and nothing to merge: " << Clock(m_LongestJam) << " from "
        << Clock(m_LongestJamAt) << "\n";
    out << "\nPlayer actions: " << c.purchases << " purchases, " << c.merges << " merges, " << c.moves
        << " moves into fire slots, " << c.upgrades << " upgrades, " << c.tools << " tools released, " << c.offers
        << " videos asked for, " << c.treasures << " treasures tapped, " << c.levelButtonPresses
        << " level button presses\n";
    out << "Kills: " << m_Kills << "\n";
    out.close();
    Chart();
}

// The chart is optional: without gnuplot, or when it fails, a message goes to stderr and the CSV
// and summary stay as they are.
void PlayReport::Chart() {
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "gnuplot is not installed: no progression.png (scripts/setup.sh installs it).\n");
        return;
    }
    {
        // The enclosing block closes the stream, and so flushes the script, before gnuplot is
        // started on it. The script stays in the folder, so the chart can be drawn again by hand.
        std::ofstream gp(fs::path(m_Dir) / "progression.gp");
        gp << "set datafile separator ','\n"
              "set terminal pngcairo size 1200,700 font 'sans,11'\n"
              "set output 'progression.png'\n"
              "set title 'Autoplay progression'\n"
              "set xlabel 'simulated minutes'\n"
              "set ylabel 'level (1.3 = 1-3)'\n"
              "set y2label 'log10(coins)'\n"
              "set ytics nomirror\n"
              "set y2tics\n"
              "set grid\n"
              "set key left top\n"
              "plot 'progression.csv' using ($1/60):(floor($2/100)+($2-100*floor($2/100))/10.0) "
              "with steps lw 2 title 'level', "
              "'' using ($1/60):4 axes x1y2 with lines lw 2 title 'log10(coins)'\n";
    }
    // The script names its files without a path, so gnuplot has to run inside the report folder.
    // With && it is not started at all when the cd fails.
    const std::string cmd = "cd " + ShellQuote(m_Dir) + " && gnuplot progression.gp";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "gnuplot failed: no progression.png.\n");
}

}  // namespace tw::app
