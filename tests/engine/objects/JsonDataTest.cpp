// Broken JSON in templates and animations is a data error naming file and line, never a crash;
// templates that multiply through includes are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Template.h"
#include "support/AssetRoots.h"

namespace tw {
namespace {

class JsonData : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) { m_Assets.Write(name, text); }

private:
    test::ScratchAssets m_Assets;
};

// Numbers a double cannot hold, and plain syntax errors: each names the file, its line and column.
TEST_F(JsonData, EveryJsonErrorNamesFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"{\n  \"name\": \"A\",\n  \"active\": 1e999\n}", "A.json:3:13: ", "number overflow"},
        {"{\n  \"name\": \"A\",\n  \"rect\": {\"size\": [-1e400, 0]}\n}", "A.json:3:21: ", "number overflow"},
        {"{\n  \"name\": \"A\",\n  oops\n}", "A.json:3:3: ", "syntax error"},
        {"", "A.json:1:1: ", "syntax error"},
    };
    for (const auto& c : cases) {
        Templates templates;
        Write("A.json", c.text);
        std::string error;
        EXPECT_EQ(templates.Instantiate("A.json", &error), nullptr) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        auto problems = templates.Check("A.json");
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0], error);
    }
    std::string error;
    EXPECT_EQ(
        AnimatorController::Parse("{\n \"states\": [\n  {\"name\": \"Swim\", \"speed\": 1e999}]}", "Swim.json", &error),
        nullptr);
    EXPECT_EQ(error.rfind("Swim.json:3:", 0), 0u) << error;
}

TEST_F(JsonData, ATemplateThatMultipliesThroughIncludesIsRefused) {
    // Each level includes the next twice: 2^16 objects, well inside the nesting limit.
    const int levels = 16;
    for (int i = 0; i < levels; ++i) {
        std::string next = "T" + std::to_string(i + 1) + ".json";
        Write("T" + std::to_string(i) + ".json",
              i + 1 == levels ? std::string("{}")
                              : "{\"children\": [{\"template\": \"" + next + "\"}, {\"template\": \"" + next + "\"}]}");
    }
    Templates templates;
    std::string error;
    EXPECT_EQ(templates.Instantiate("T0.json", &error), nullptr);
    EXPECT_EQ(error.rfind("T0.json:", 0), 0u) << error;
    EXPECT_NE(error.find("expands to more than"), std::string::npos) << error;
    EXPECT_FALSE(templates.Check("T0.json").empty());

    // The bound is per build: a modest tree of the same templates built right after still builds.
    Write("Small.json", "{\"children\": [{\"template\": \"T12.json\"}]}");
    EXPECT_NE(templates.Instantiate("Small.json", &error), nullptr) << error;
}

}  // namespace
}  // namespace tw
