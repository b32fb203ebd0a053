// The asset search path: a name resolves to the first root that holds it, and never outside
// the roots, whichever root it is looked for in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "support/AssetRoots.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Two roots side by side in a scratch folder ("first" searched before "second"), with a file
// next to them that no asset name may reach.
class TwoRoots : public ::testing::Test {
protected:
    void SetUp() override {
        Write(first / "Game/Both.txt", "from first");
        Write(second / "Game/Both.txt", "from second");
        Write(first / "Game/OnlyFirst.txt", "first only");
        Write(second / "Game/OnlySecond.txt", "second only");
        Write(second / "Game/Textures/Fish/A.png", "png");
        Write(first / "Game/Textures/Fish/B.svg", "svg");
        Write(first / "Game/Textures/Fish/A.png", "shipped png");
        fs::create_directories(second / "Game/Folder");
        Write(dir / "outside.txt", "secret");
        m_Roots.emplace(std::vector<std::string>{first.string(), second.string()});
    }
    void TearDown() override { m_Roots.reset(); }
    static void Write(const fs::path& p, const std::string& text) { test::WriteFile(p, text); }
    static std::string Read(const std::string& name, std::string* error = nullptr) {
        std::string text;
        return Assets::ReadText(name, text, error) ? text : "<none>";
    }

    test::TempDir dir;
    fs::path first = dir / "first", second = dir / "second";

private:
    std::optional<test::ScopedAssetRoots> m_Roots;
};

TEST_F(TwoRoots, TheFirstRootThatHoldsANameWins) {
    struct Case {
        const char* name;
        const char* text;
        const fs::path* root;
    } cases[] = {
        {"Game/Both.txt", "from first", &first},
        {"Game/OnlyFirst.txt", "first only", &first},
        {"Game/OnlySecond.txt", "second only", &second},
        {"Game/./OnlySecond.txt", "second only", &second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.name), c.text);
        EXPECT_TRUE(Assets::Exists(c.name));
        std::string path;
        ASSERT_TRUE(Assets::Resolve(c.name, path));
        // The path itself is what the sound and music loaders open.
        EXPECT_EQ(fs::path(path), *c.root / c.name);
    }
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(Assets::ReadBytes("Game/OnlySecond.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second only");
}

TEST_F(TwoRoots, ANameInNoRootIsNotFoundInAnyOfThem) {
    std::string error;
    EXPECT_EQ(Read("Game/Nope.txt", &error), "<none>");
    EXPECT_EQ(error, "Asset 'Game/Nope.txt' not found under '" + first.string() + "' or '" + second.string() + "'");
    EXPECT_FALSE(Assets::Exists("Game/Nope.txt"));
    // A folder is not a file, in whichever root it is, and reading one says so.
    EXPECT_FALSE(Assets::Exists("Game/Folder"));
    for (const char* folder : {"Game/Folder", "Game/Textures", "Game/"}) {
        SCOPED_TRACE(folder);
        std::string why;
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(Assets::ReadBytes(folder, bytes, &why));
        EXPECT_EQ(why, "Asset '" + std::string(folder) + "' is a folder, not a file");
        EXPECT_EQ(Read(folder, &why), "<none>");
        EXPECT_EQ(why, "Asset '" + std::string(folder) + "' is a folder, not a file");
    }
    std::string path;
    ASSERT_TRUE(Assets::Resolve("Game/Nope.txt", path));
    EXPECT_EQ(fs::path(path), first / "Game/Nope.txt");
}

TEST_F(TwoRoots, NamesThatLeaveTheRootsAreRefusedEvenWhereTheFileExists) {
    const std::string inSecond = (second / "Game/OnlySecond.txt").string();
    const std::string cases[] = {
        "../outside.txt",                     // next to the roots
        "Game/../../outside.txt",             // out through a folder
        "../second/Game/OnlySecond.txt",      // from the first root into the second
        inSecond,                             // absolute, to a file inside a root
        (dir / "outside.txt").string(),       // absolute, outside
        "Game\\Both.txt",                     // backslash
        std::string("Game/Both.txt\0x", 15),  // NUL
        "",
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        std::string error, path;
        EXPECT_FALSE(Assets::Resolve(name, path, &error));
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        EXPECT_EQ(Read(name), "<none>");
        EXPECT_FALSE(Assets::Exists(name));
        EXPECT_TRUE(Assets::List(name).empty());
    }
}

TEST_F(TwoRoots, SymbolicLinksOutOfTheirRootAreRefusedAndThoseInsideItLoad) {
    fs::create_symlink(dir / "outside.txt", first / "Game/Leak.txt");
    fs::create_directory_symlink(dir.path(), first / "Game/Up");
    fs::create_directory_symlink("../../..", second / "Game/Folder/Back");        // relative, to the scratch folder
    fs::create_symlink(first / "Game/OnlyFirst.txt", second / "Game/Cross.txt");  // into the other root
    fs::create_symlink("OnlyFirst.txt", first / "Game/Alias.txt");
    fs::create_directory_symlink(first / "Game/Textures", first / "Game/Pictures");
    struct Case {
        const char* name;
        const char* text;  // nullptr: refused
    } cases[] = {
        {"Game/Leak.txt", nullptr},
        {"Game/Up/outside.txt", nullptr},
        {"Game/Up/first/Game/Both.txt", "from first"},  // out and back in: the file is inside
        {"Game/Folder/Back/outside.txt", nullptr},
        {"Game/Cross.txt", nullptr},
        {"Game/Alias.txt", "first only"},
        {"Game/Pictures/Fish/A.png", "shipped png"},
        {"Game/Both.txt", "from first"},
        {"Game/OnlySecond.txt", "second only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error, path;
        EXPECT_EQ(Assets::Resolve(c.name, path, &error), c.text != nullptr) << error;
        EXPECT_EQ(Read(c.name), c.text ? c.text : "<none>");
        if (!c.text) {
            EXPECT_NE(error.find("a symbolic link leads out of the asset root"), std::string::npos) << error;
        }
    }

    // A root that is itself a link is still that root.
    fs::create_directory_symlink(first, dir / "linked");
    test::ScopedAssetRoots linked({(dir / "linked").string()});
    EXPECT_EQ(Read("Game/OnlyFirst.txt"), "first only");
    EXPECT_EQ(Read("Game/Leak.txt"), "<none>");
}

TEST_F(TwoRoots, ListingMergesTheRootsAndNamesEachFileOnce) {
    EXPECT_EQ(Assets::List("Game"),
              (std::vector<std::string>{"Game/Both.txt", "Game/OnlyFirst.txt", "Game/OnlySecond.txt",
                                        "Game/Textures/Fish/A.png", "Game/Textures/Fish/B.svg"}));
    EXPECT_EQ(Assets::List("Game/Textures", ".png"), (std::vector<std::string>{"Game/Textures/Fish/A.png"}));
    EXPECT_EQ(Read("Game/Textures/Fish/A.png"), "shipped png");
    EXPECT_TRUE(Assets::List("Game/Nope").empty());
}

TEST_F(TwoRoots, TheRootsCanBeOneOrNone) {
    Assets::SetRoot(second.string());
    EXPECT_EQ(Assets::Roots(), (std::vector<std::string>{second.string()}));
    EXPECT_EQ(Read("Game/Both.txt"), "from second");
    EXPECT_FALSE(Assets::Exists("Game/OnlyFirst.txt"));

    // Empty folder names are no roots; with none left every name is refused.
    Assets::SetRoots({"", ""});
    EXPECT_TRUE(Assets::Roots().empty());
    std::string error, path;
    EXPECT_FALSE(Assets::Resolve("Game/Both.txt", path, &error));
    EXPECT_NE(error.find("no asset root"), std::string::npos) << error;
    EXPECT_TRUE(Assets::List("Game").empty());
}

}  // namespace
}  // namespace tw
