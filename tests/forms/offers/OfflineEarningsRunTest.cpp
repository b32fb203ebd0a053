// Coming back after two hours through the real start path: the desktop stand-in reads
// last_exit.txt, the bridge runs the offline check, the offline form opens and a scripted tap takes
// the earnings, plainly or four times by video; the coins are read back from save.db.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "OfferRun.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "forms/OfflineForm.h"

namespace tw::game::test {
namespace {

// A cap of 240 minutes and 5000 coins for a full cap at level 1-1: two hours pay 2500 (a second
// or two more on a slow start still rounds down to 2500).
const std::vector<Cell> kCells = {{"Param", 2, "Offline_Reward", 3, "240"}, {"Chapter", 1, "101", 4, "5000"}};
constexpr int kTap = 240;

struct ComeBackCase {
    const char* name;
    const char* button;
    int paid;
};

void PrintTo(const ComeBackCase& c, std::ostream* os) { *os << c.name; }

class OfflineComeBack : public ::testing::TestWithParam<ComeBackCase> {};

TEST_P(OfflineComeBack, TwoHoursAwayArePaidThroughTheOfflineForm) {
    const ComeBackCase& c = GetParam();
    TempDir data;
    {
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::ofstream(data.path() / "last_exit.txt") << now - 7200 << '\n';
    }
    BigInteger before;
    {
        GameRun run(RunOptions()
                        .Cells(kCells)
                        .Ads(app::AdsMode::Complete)
                        .DataDir(data.path())
                        .ScriptText(std::to_string(kTap) + " tap @" + c.button + "\n"));
        ASSERT_NE(run.UntilMainScreen(), nullptr);
        ASSERT_LT(run.FrameIndex(), kTap);
        ASSERT_TRUE(run.RunUntil([&] { return run.OpenForm<OfflineForm>(UIFormId::OfflineEarning) != nullptr; }, 60))
            << "no offline form after two hours away";
        auto* form = run.OpenForm<OfflineForm>(UIFormId::OfflineEarning);
        EXPECT_EQ(form->Coins, BigInteger(2500));
        EXPECT_EQ(form->CoinText->text(), BigInteger(2500).CustomString());
        before = GameEntry::PersistentData->GetCoinCount();
        run.RunTo(kTap + 40);
        EXPECT_EQ(run.OpenForm<OfflineForm>(UIFormId::OfflineEarning), nullptr) << "the form stayed open";
        const auto sent = [&] {
            std::vector<std::string> out;
            for (const std::string& line : run.AnalyticsLines())
                if (line.find("\"key\":\"TW_offline_reward\"") != std::string::npos) out.push_back(line);
            return out;
        }();
        ASSERT_EQ(sent.size(), 1u);
        // Seconds away: 7200, or a second or two more on a slow start.
        EXPECT_NE(sent[0].find("\"TW_time\":720"), std::string::npos) << sent[0];
    }
    // The run has ended: what it stored is what the next start reads.
    Storage store;
    std::string errors;
    ASSERT_TRUE(store.Open((data.path() / "save.db").string(), [&](const std::string& e) { errors += e; })) << errors;
    EXPECT_EQ(store.Prefs().GetString(PersistentDataComponent::kCoinCount, ""),
              (before + BigInteger(c.paid)).ToString());
    store.Close();
}

INSTANTIATE_TEST_SUITE_P(Buttons, OfflineComeBack,
                         ::testing::Values(ComeBackCase{"Plain", "NormalButton", 2500},
                                           ComeBackCase{"FourTimesByVideo", "MulButton", 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::game::test
