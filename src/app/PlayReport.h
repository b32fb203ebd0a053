#pragma once
// What an autoplay run measured: a CSV row every ten simulated seconds, a summary of when each
// level and boss was reached, and a chart drawn by gnuplot when it is installed. Progress goes to
// stderr once a simulated minute.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/BigInteger.h"

namespace tw::app {

using game::BigInteger;
class AutoPlayer;

// One sampled moment of the run.
struct ProgressRow {
    double seconds = 0;
    int levelCode = 0;
    BigInteger coins;
    int diamonds = 0;
    int bestCannon = 0;
    std::int64_t kills = 0;
    std::vector<int> upgradeLevels;  // one per upgrade category, in category order
    BigInteger incomePerMinute;
};

// The CSV header and one line of it (no trailing newline).
std::string ProgressHeader();
std::string ProgressLine(const ProgressRow& row);
// log10 of a positive big number from its digits (0 for zero and below).
double Log10(const BigInteger& value);
// A level code as the chart's y value: 1-3 -> 1.3.
double LevelAxis(int levelCode);
// "m:ss" of simulated seconds.
std::string Clock(double seconds);

class PlayReport {
public:
    // dir empty: progress lines only.
    explicit PlayReport(std::string dir);
    ~PlayReport();
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // Makes the folder and opens the CSV; false with a message when that fails.
    bool Open(std::string* error);
    // After every frame.
    void Frame(std::int64_t frame, const AutoPlayer& player);
    // Writes summary.txt and the chart; called once, before the game shuts down.
    void Finish(std::int64_t frame, const AutoPlayer& player);

private:
    void Subscribe();
    void Unsubscribe();
    ProgressRow Sample(double seconds) const;
    void Chart();

    std::string m_Dir;
    std::FILE* m_Csv = nullptr;
    bool m_Subscribed = false;
    std::uint64_t m_KillToken = 0, m_FormToken = 0, m_CommonToken = 0;

    std::int64_t m_Kills = 0;
    int m_BossAttempts = 0, m_BossWins = 0, m_BossFailures = 0;
    BigInteger m_LastCoins;
    bool m_HaveCoins = false;
    // Coins earned per simulated second over the last minute.
    std::deque<std::pair<std::int64_t, BigInteger>> m_Earned;
    int m_LevelCode = 0;
    std::vector<std::pair<int, double>> m_LevelsReached;  // code, seconds
    std::vector<std::pair<int, double>> m_BossesReached;
    // Stretches with nothing to buy (no cannon, no upgrade for coins) and with a full board that
    // has nothing to merge.
    double m_StuckSince = -1, m_LongestStuck = 0, m_LongestStuckAt = 0;
    double m_JamSince = -1, m_LongestJam = 0, m_LongestJamAt = 0;
    std::vector<std::string> m_Boss;  // boss log lines
};

}  // namespace tw::app
