/*
 * Feeds argument lists straight to ParseCommandLine and checks the Options it fills, or the error
 * text when it returns false. No runner or window is started, so the cases cover parsing alone.
 * Accepted lists are checked field by field, refused ones by a fragment of their message. The
 * asset roots and the help text come from separate functions and are compared with the paths the
 * build defines.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using tw::app::AdsMode;
using tw::app::Options;
using tw::app::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
    Options o;
    std::string err;
    // Switches without a value stand directly before other options, so a switch that swallowed its
    // neighbour would fail here. --report is accepted because --autoplay is in the same list;
    // alone it is refused.
    ASSERT_TRUE(ParseCommandLine(
        {"--data-dir", "/tmp/d", "--assets",   "/a",           "--headless", "--frames",       "60",
         "--fast",     "--seed", "7",          "--screenshot", "s.png",      "--input-script", "in.txt",
         "--ads",      "fail",   "--autoplay", "--log-level",  "warning",    "--window",       "720x1280",
         "--report",   "/tmp/r", "--stats"},
        o, &err))
        << err;
    // Exporting and importing exclude each other, so each gets its own call and its own Options.
    Options exporting, importing;
    ASSERT_TRUE(ParseCommandLine({"--export-save", "out.json"}, exporting, &err)) << err;
    EXPECT_EQ(exporting.exportSave, "out.json");
    ASSERT_TRUE(ParseCommandLine({"--import-save", "in.json"}, importing, &err)) << err;
    EXPECT_EQ(importing.importSave, "in.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDirs, std::vector<std::string>{"/a"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_TRUE(o.fast);
    // Stops the test here if no seed was stored, since reading an empty optional on the next line
    // is undefined.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_EQ(o.ads, AdsMode::Fail);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.reportDir, "/tmp/r");
    EXPECT_EQ(o.logLevel, "warning");
    // The width comes first: 720x1280 gives 720 across and 1280 down.
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.windowGiven);
    EXPECT_TRUE(o.stats);
}

TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain: mostly the flag at fault, but the refused word for
        // --ads maybe, and 8192 for a 9000x16000 window.
        const char* mentions;
    } cases[] = {
        {{"--frames"}, "--frames"},       {{"--frames", "-3"}, "--frames"}, {{"--frames", "ten"}, "--frames"},
        {{"--seed", "x"}, "--seed"},      {{"--ads", "maybe"}, "maybe"},    {{"--log-level", "loud"}, "--log-level"},
        {{"--window", "12"}, "--window"}, {{"--window", "9000x16000"}, "8192"}, {{"--data-dir"}, "--data-dir"},   {{"--assets"}, "--assets"},
        {{"--assets", ""}, "--assets"},   {{"--bogus"}, "--bogus"},
        {{"--report"}, "--report"},       {{"--report", "/tmp/r"}, "--autoplay"},
        {{"--export-save"}, "--export-save"}, {{"--import-save", ""}, "--import-save"},
        {{"--export-save", "a.json", "--import-save", "b.json"}, "one at a time"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        Options o;
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, o, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// Each --assets adds a root after the ones before it; none given means the build's own pair.
TEST(CommandLine, AssetRootsInTheOrderGivenOrTheShippedThenTheGenerated) {
    Options o;
    std::string err;
    // --headless between the roots shows that repeated --assets need not be adjacent to add up.
    ASSERT_TRUE(
        ParseCommandLine({"--assets", "/mods", "--headless", "--assets", "/shipped", "--assets", "/built"}, o, &err))
        << err;
    EXPECT_EQ(o.assetDirs, (std::vector<std::string>{"/mods", "/shipped", "/built"}));
    EXPECT_EQ(tw::app::DefaultAssetRoots(), (std::vector<std::string>{TW_SHIPPED_ASSETS, TW_GENERATED_ASSETS}));
    const std::string help = tw::app::HelpText();
    EXPECT_NE(help.find(TW_GENERATED_ASSETS), std::string::npos) << help;
}

TEST(CommandLine, HelpAndDefaults) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--help"}, o, &err));
    EXPECT_TRUE(o.help);
    EXPECT_FALSE(o.headless);
    // Stands for no frame limit; a typed negative count such as -3 is refused.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.ads, AdsMode::Ask);
    // The parser leaves the list empty and does not fill in DefaultAssetRoots itself.
    EXPECT_TRUE(o.assetDirs.empty());
    EXPECT_FALSE(o.tutorial);
    ASSERT_TRUE(ParseCommandLine({"--tutorial"}, o, &err)) << err;
    EXPECT_TRUE(o.tutorial);
    // A new option is covered here only once its flag is added to this list.
    for (const char* flag : {"--data-dir", "--assets", "--headless", "--frames", "--fast", "--seed", "--screenshot",
                             "--input-script", "--ads", "--autoplay", "--report", "--tutorial", "--check-data", "--stats", "--log-level", "--help",
                             "--export-save", "--import-save"})
        EXPECT_NE(tw::app::HelpText().find(flag), std::string::npos) << flag;
}
