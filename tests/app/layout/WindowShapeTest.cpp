// The main screen at the window shapes players use: a small and a full-size portrait phone, a taller
// phone and a landscape desktop window. Every main control is on screen, none covers another, the
// sea shows between the title bar and the fire slots, and a tap on a control reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

using test::PixelRect;

struct Shape {
    int w, h;
};
std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

const char* const kFunction = "Panel_Bottom/Image_CombineBG/Panel_Function/";
// The controls a player reaches on the main screen, by path under the form.
std::vector<std::string> ControlPaths() {
    std::vector<std::string> paths = {
        std::string(kFunction) + "Button_Buy",
        std::string(kFunction) + "Button_Shop",
        std::string(kFunction) + "Button_Upgrade",
        std::string(kFunction) + "Button_Auto",
        std::string(kFunction) + "Button_Sale",
        "Panel_Bottom/Image_CombineBG/Image_Retrive",
        "Panel_Title/Button_Setting",
        "Panel_Title/Panel_Source/Image_Button",
        "Panel_Title/Image_CoinBG",
        "Panel_Title/Image_DiamondBG",
        "Panel_Boost/Button_DoubleEarning",
        "Panel_Boost/Button_MoreFish",
        "Panel_Boost/Button_DoubleBullet",
        "Panel_Boost/Button_DiamondBonus",
    };
    for (int i = 1; i <= 5; ++i) paths.push_back("Panel_Fire/Image_Slot" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) paths.push_back("Item/Image_ItemBase" + std::to_string(i));
    return paths;
}

PixelRect Union(PixelRect a, PixelRect b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(PixelRect a, PixelRect b) {
    // One pixel of rounding at a shared edge is not an overlap.
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

bool Inside(PixelRect inner, PixelRect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
           inner.y + inner.h <= outer.y + outer.h + 1;
}

// What a control takes on screen: its own rect and every label it carries, which may hang outside.
PixelRect Extent(test::GameRun& run, GameObject& control) {
    PixelRect r = run.ScreenRectOf(control);
    std::vector<GameObject*> stack{&control};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& ch : o->children()) {
            if (!ch->activeSelf()) continue;
            if (auto* t = ch->GetComponent<Text>(); t && !t->text().empty()) r = Union(r, run.ScreenRectOf(*ch));
            stack.push_back(ch.get());
        }
    }
    return r;
}

bool Within(const GameObject* hit, const GameObject* control) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == control) return true;
    return false;
}

class WindowShape : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        run = std::make_unique<test::GameRun>(test::RunOptions().Window(GetParam().w, GetParam().h).Seed(7));
        form = run->Start({}, 30);
        ASSERT_NE(form, nullptr);
        root = form->CachedObject();
        for (const std::string& path : ControlPaths()) {
            GameObject* obj = root->Find(path);
            ASSERT_NE(obj, nullptr) << path;
            controls.push_back({path, obj});
        }
    }
    std::unique_ptr<test::GameRun> run;
    GameForm* form = nullptr;
    GameObject* root = nullptr;
    std::vector<std::pair<std::string, GameObject*>> controls;
};

TEST_P(WindowShape, ControlsAreOnScreenApartAndTheSeaShows) {
    const Shape s = GetParam();
    const PixelRect screen{0, 0, s.w, s.h};
    const Rect col = run->engine().renderer().ColumnRect();
    const PixelRect column{static_cast<int>(col.x), 0, static_cast<int>(col.w), s.h};
    std::vector<PixelRect> extents;
    for (auto& [path, obj] : controls) {
        const PixelRect e = Extent(*run, *obj);
        EXPECT_TRUE(Inside(e, screen)) << path << " at " << e << " leaves the " << s.w << "x" << s.h << " window";
        EXPECT_TRUE(Inside(e, column)) << path << " at " << e << " leaves the column " << column;
        extents.push_back(e);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(extents[i], extents[j]))
                << controls[i].first << " " << extents[i] << " overlaps " << controls[j].first << " " << extents[j];

    // The sea between the title bar and the fire slots: the backdrop, not the empty clear colour.
    auto shot = run->Screenshot("main.png");
    ASSERT_TRUE(shot);
    const PixelRect title = run->ScreenRectOf(*root->Find("Panel_Title"));
    const PixelRect fire = run->ScreenRectOf(*root->Find("Panel_Fire/Image_Slot1"));
    const PixelRect sea{column.x + column.w / 4, title.y + title.h, column.w / 2, fire.y - (title.y + title.h)};
    ASSERT_GT(sea.h, s.h / 4) << "the sea is squeezed to " << sea;
    const test::Rgb clear = test::ToRgb(run->engine().renderer().background);
    EXPECT_LT(shot->ShareNear(sea, clear, 12), 0.02) << "the sea region " << sea << " shows the clear colour";
    // The rows the title bar and the board leave free above and below the art on a taller screen.
    const PixelRect topOfSea{sea.x, sea.y, sea.w, std::max(1, sea.h / 10)};
    EXPECT_LT(shot->ShareNear(topOfSea, clear, 12), 0.02) << "no backdrop under the title bar at " << topOfSea;

    if (column.w < s.w) {
        // Beside the column: the backdrop, dimmed, so the play column reads as the game.
        const PixelRect band{0, sea.y, column.x, sea.h};
        EXPECT_LT(shot->ShareNear(band, clear, 12), 0.5) << "the band " << band << " is left empty";
        EXPECT_LT(shot->Average(band).Sum(), shot->Average(sea).Sum()) << "the band is not dimmed";
    }
}

TEST_P(WindowShape, ATapAtAControlsCentreReachesIt) {
    EventSystem& events = run->engine().events();
    for (auto& [path, obj] : controls) {
        if (!obj->activeInHierarchy()) continue;
        const PixelRect r = run->ScreenRectOf(*obj);
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        GameObject* hit = events.RaycastUI(centre);
        EXPECT_TRUE(Within(hit, obj)) << path << " at " << r << ": the tap lands on "
                                      << (hit ? hit->name() : std::string("nothing"));
    }
    // And a real press and release opens what the button opens.
    run->Click(root->Find(std::string(kFunction) + "Button_Shop"));
    run->Run(3);
    EXPECT_TRUE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::ShopForm));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1080, 2400}, Shape{1280, 720}),
                         ShapeName);

// Taps from an input script in reference pixels land on the same control at every shape.
TEST(WindowShapeScript, ReferencePixelTapOpensTheShopAtEveryShape) {
    for (Shape s : {Shape{540, 960}, Shape{1080, 2400}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The shop button's centre on the reference 1080 x 1920 screen.
        test::GameRun run(test::RunOptions().Window(s.w, s.h).Seed(7).Script({"200 down 150 1840", "201 up 150 1840"}));
        ASSERT_NE(run.UntilMainScreen(), nullptr);
        run.RunTo(204);
        EXPECT_TRUE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::ShopForm));
    }
}

}  // namespace
}  // namespace tw::game
