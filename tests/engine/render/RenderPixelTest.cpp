// Offscreen pixel checks of the drawing order, blending, transforms and fills.
#include "RenderTestUtil.h"

#include "engine/Template.h"
#include "engine/Widgets.h"

namespace tw::test {
namespace {

// The middle of the frame, pixel (270, 480), is where world (0, 0) and canvas point (540, 960)
// both land. Screen rows count downward while world and canvas y go up, so kCy - n probes above
// the centre and kH - n probes 2n reference pixels above the bottom edge.
constexpr int kCx = RenderScene::kW / 2, kCy = RenderScene::kH / 2;

// One pair of overlapping sprites. aOnTop says whether A, the one created first, must hide B.
struct SortCase {
    int layerA, orderA, layerB, orderB;
    bool aOnTop;
};

class SortingTest : public RenderScene, public ::testing::WithParamInterface<SortCase> {};

// Both sprites have the same size and place, so the centre pixel shows only the winner: red for A,
// blue for B. A is always created first, so on a full tie B is the later sibling and wins.
TEST_P(SortingTest, HigherLayerThenOrderThenLaterSiblingDrawsOnTop) {
    const SortCase& c = GetParam();
    AddSprite("A", {0, 0}, {1, 0, 0, 1}, c.orderA, c.layerA);
    AddSprite("B", {0, 0}, {0, 0, 1, 1}, c.orderB, c.layerB);
    Draw();
    if (c.aOnTop) EXPECT_TRUE(Near(Px(kCx, kCy), 255, 0, 0));
    else EXPECT_TRUE(Near(Px(kCx, kCy), 0, 0, 255));
}

// The last two cases put layer and order in conflict: layer 2 with order 0 beats layer 1 with
// order 100, and layer 3 with order -5 beats layer 0 with order 50.
INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         ::testing::Values(SortCase{1, 1, 1, 0, true}, SortCase{1, 0, 1, 1, false},
                                           SortCase{1, 3, 1, 3, false},   // tie: hierarchy order
                                           SortCase{2, 0, 1, 100, true},  // layer beats order
                                           SortCase{0, 50, 3, -5, false}));

TEST_F(RenderScene, SpriteSizeComesFromItsPixelsAtOneHundredPerUnit) {
    // 100 px sprite = 1 unit = 50 screen pixels here, centred on the pivot.
    AddSprite("S", {2, -1}, Color::White(), 0);
    Draw();
    // Two units right is +100 pixels. One unit down is +50, because the y axis is flipped on
    // screen, which gives pixel (370, 530).
    int sx = kCx + 100, sy = kCy + 50;
    EXPECT_TRUE(Near(Px(sx, sy), 255, 255, 255));
    // The sprite reaches 25 pixels from its centre. Probing at 24 and 27 brackets that edge and
    // leaves a little room for how the border pixels are rounded.
    EXPECT_TRUE(Near(Px(sx - 24, sy + 24), 255, 255, 255));
    EXPECT_TRUE(Near(Px(sx - 27, sy), 0, 0, 0));
    EXPECT_TRUE(Near(Px(sx, sy + 27), 0, 0, 0));
}

TEST_F(RenderScene, UiDrawsOverTheWorldWhateverTheWorldOrder) {
    // Scaled by 4, the fish is 200 pixels wide and reaches 100 from the centre, so it shows on
    // both sides of the panel, which reaches only 50.
    AddSprite("Fish", {0, 0}, {1, 0, 0, 1}, 30000, 7)->transform().localScale = {4, 4};
    // The canvas order is far below the fish's 30000. If the two were compared with each other,
    // the panel would be hidden.
    GameObject* canvas = AddCanvas("Canvas", -100);
    AddImage(canvas, "Panel", {540, 960}, {200, 200}, {0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(Px(kCx, kCy), 0, 255, 0));
    EXPECT_TRUE(Near(Px(kCx + 60, kCy), 255, 0, 0));  // world sprite outside the panel
    EXPECT_EQ(renderer.LastStats().worldDrawn, 1);
    EXPECT_EQ(renderer.LastStats().uiDrawn, 1);
}

// Roots are created in the reverse of their sorting order, so creation order alone would put green
// over red at the centre. Order 5 must beat order 1 instead.
TEST_F(RenderScene, CanvasesDrawBySortingOrderIncludingNestedOverrides) {
    GameObject* high = AddCanvas("High", 5);
    AddImage(high, "Red", {540, 960}, {200, 200}, {1, 0, 0, 1});
    GameObject* low = AddCanvas("Low", 1);
    AddImage(low, "Green", {540, 960}, {200, 200}, {0, 1, 0, 1});
    // A nested canvas with its own order rises above both roots.
    GameObject* nested = AddCanvas("Form", 9, low);
    // Blue is 100 reference pixels wide inside the 200 of RedTop at the same point. It shows only
    // if Form's own order 9 counts, since its parent Low has order 1 and would leave it under
    // High's 5.
    AddImage(nested, "Blue", {540, 1200}, {100, 100}, {0, 0, 1, 1});
    AddImage(high, "RedTop", {540, 1200}, {200, 200}, {1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(Px(kCx, kCy), 255, 0, 0));
    EXPECT_TRUE(Near(Px(kCx, kH - 600), 0, 0, 255));
    // The nested canvas counts as a canvas of its own: two roots plus Form.
    EXPECT_EQ(renderer.LastStats().canvases, 3);
}

TEST_F(RenderScene, CanvasGroupAlphaBlendsOverWhatIsBelow) {
    renderer.background = {0, 0, 1, 1};
    GameObject* canvas = AddCanvas("Canvas");
    GameObject* group = canvas->CreateChild("Group");
    // The group is stretched over the whole canvas so that AddImage's bottom-left anchors inside
    // it still mean canvas coordinates. Inner is stretched for the same reason.
    group->rect().anchorMin = {0, 0};
    group->rect().anchorMax = {1, 1};
    group->rect().sizeDelta = {0, 0};
    auto* g = group->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    AddImage(group, "Half", {300, 960}, {200, 200}, Color::White());
    GameObject* inner = group->CreateChild("Inner");
    inner->rect().anchorMin = {0, 0};
    inner->rect().anchorMax = {1, 1};
    inner->rect().sizeDelta = {0, 0};
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(inner, "Quarter", {800, 960}, {200, 200}, Color::White());
    Draw();
    // White at 0.5 over blue gives 255 * 0.5 = 128 in red and green, and at 0.25 it gives 64. Blue
    // stays 255 because both layers have it full. The tolerance of 2 covers rounding in the blend.
    EXPECT_TRUE(Near(Px(150, kCy), 128, 128, 255, 2));
    EXPECT_TRUE(Near(Px(400, kCy), 64, 64, 255, 2));

    g->alpha = 0;  // a fully transparent group draws nothing at all
    Draw();
    // Zero tolerance here: the background must be untouched. The count of 0 also covers Inner,
    // whose product with the outer alpha is 0 as well.
    EXPECT_TRUE(Near(Px(150, kCy), 0, 0, 255, 0));
    EXPECT_EQ(renderer.LastStats().uiDrawn, 0);
}

// A turn of the bar and which of three probe points it must then cover.
struct RotationCase {
    float degrees;
    bool onDiagonal, onXAxis, onYAxis;
};

class RotationTest : public RenderScene, public ::testing::WithParamInterface<RotationCase> {};

// The bar is 100 pixels long on each side of the centre but only 5 thick on each side. A probe 60
// pixels out is therefore hit only when the bar points straight at it.
TEST_P(RotationTest, ThinBarCoversWhereItIsTurned) {
    const RotationCase& c = GetParam();
    GameObject* bar = AddSprite("Bar", {0, 0}, Color::White(), 0);
    bar->transform().localScale = {4, 0.2f};  // 200 x 10 screen pixels
    bar->transform().localRotation = c.degrees;
    Draw();
    // 60 px from the centre along 45 degrees (counter-clockwise, y up), along +x and along +y.
    EXPECT_EQ(Near(Px(kCx + 42, kCy - 42), 255, 255, 255), c.onDiagonal);
    EXPECT_EQ(Near(Px(kCx + 60, kCy), 255, 255, 255), c.onXAxis);
    EXPECT_EQ(Near(Px(kCx, kCy - 60), 255, 255, 255), c.onYAxis);
}

// The -45 case is the one that fixes the direction of the turn. The bar then runs from upper left
// to lower right and misses all three probes; with the sign reversed it would hit the diagonal
// one.
INSTANTIATE_TEST_SUITE_P(Cases, RotationTest,
                         ::testing::Values(RotationCase{0, false, true, false}, RotationCase{45, true, false, false},
                                           RotationCase{90, false, false, true},
                                           RotationCase{-45, false, false, false}));

// A fill setting with points that must be painted and points that must stay background. Either
// list may be empty, as in the cases for amounts 0 and 1.
struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<int, int>> covered, empty;  // screen offsets from the image centre (y down)
};

class FillTest : public RenderScene, public ::testing::WithParamInterface<FillCase> {};

// The image is 400 reference pixels square, so it covers offsets from -100 to 100 on screen.
// Probes stay within that range, so a black one means the fill left it out, not that it missed the
// image.
TEST_P(FillTest, FilledImageDrawsOnlyItsFraction) {
    const FillCase& c = GetParam();
    GameObject* canvas = AddCanvas("Canvas");
    Image* img = AddImage(canvas, "Fill", {540, 960}, {400, 400}, Color::White(), Solid(Color::White(), 64, 64));
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    Draw();
    // The offset is streamed into the message because a case holds several probes and the colour
    // alone would not tell which one failed.
    for (auto [dx, dy] : c.covered) EXPECT_TRUE(Near(Px(kCx + dx, kCy + dy), 255, 255, 255)) << dx << "," << dy;
    for (auto [dx, dy] : c.empty) EXPECT_TRUE(Near(Px(kCx + dx, kCy + dy), 0, 0, 0)) << dx << "," << dy;
}

using FM = Image::FillMethod;
// Linear origin 0 starts at the left or the bottom, and 1 at the opposite side. Vertical from the
// top at 0.25 paints offsets -100 to -50, so -80 is covered and -20 is not. Radial origin 2 starts
// at the top, where a clockwise quarter paints the upper right. Origin 0 starts at the bottom, so
// half a turn counter-clockwise paints the right side and clockwise the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(FillCase{FM::Horizontal, 0, true, 0.5f, {{-50, 0}, {-5, 90}}, {{50, 0}, {5, -90}}},
                      FillCase{FM::Horizontal, 1, true, 0.5f, {{50, 0}}, {{-50, 0}}},
                      FillCase{FM::Vertical, 0, true, 0.5f, {{0, 50}}, {{0, -50}}},
                      FillCase{FM::Vertical, 1, true, 0.25f, {{0, -80}}, {{0, -20}, {0, 50}}},
                      FillCase{
                          FM::Radial360, 2, true, 0.25f, {{50, -50}, {90, -10}}, {{-50, -50}, {50, 50}, {-50, 50}}},
                      FillCase{FM::Radial360, 0, false, 0.5f, {{50, 0}, {10, -80}}, {{-50, 0}}},
                      FillCase{FM::Radial360, 0, true, 0.5f, {{-50, 0}}, {{50, 0}}},
                      FillCase{FM::Horizontal, 0, true, 0.0f, {}, {{0, 0}, {-90, 0}}},
                      FillCase{FM::Radial360, 1, true, 1.0f, {{0, 0}, {-90, -90}, {90, 90}}, {}}));

TEST_F(RenderScene, FillAmountOnlyAppliesToFilledImages) {
    GameObject* canvas = AddCanvas("Canvas");
    Image* img = AddImage(canvas, "Plain", {540, 960}, {400, 400}, Color::White());
    // The type is left at its default. A left-to-right fill of 0.2 would end 60 pixels left of the
    // centre, so white at +80 shows that the amount was ignored.
    img->SetFillAmount(0.2f);
    Draw();
    EXPECT_TRUE(Near(Px(kCx + 80, kCy), 255, 255, 255));
    // Amounts above 1 are clamped when set, so 7 reads back as 1.
    img->SetFillAmount(7);
    EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(RenderScene, SlicedImageKeepsBordersAtTheirPixelSize) {
    // 30 x 30: a 10 px red frame around blue.
    std::vector<std::uint8_t> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Indexes 0 to 9 and 20 to 29 are frame on each axis, which leaves a 10 x 10 blue
            // middle.
            bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
            std::uint8_t* p = &px[(y * 30 + x) * 4];
            p[0] = frame ? 255 : 0;
            p[1] = 0;
            p[2] = frame ? 0 : 255;
            p[3] = 255;
        }
    SpritePtr s = SpriteCache::FromPixels("frame", 30, 30, px);
    // Borders are given in the picture's own pixels and match the painted frame. Both images share
    // this sprite, so only the image type makes them draw differently.
    for (float& b : s->border) b = 10;
    GameObject* canvas = AddCanvas("Canvas");
    Image* sliced = AddImage(canvas, "Sliced", {300, 960}, {300, 300}, Color::White(), s);
    sliced->type = Image::Type::Sliced;
    AddImage(canvas, "Simple", {800, 960}, {300, 300}, Color::White(), s);
    Draw();
    // 20 screen px in from the left edge = 40 reference px: inside the sliced border's 10, inside the
    // stretched simple border's 100.
    int slicedLeft = 150 - 75, simpleLeft = 400 - 75;
    // The sliced border is 10 reference pixels, or 5 on screen, so 2 pixels in is still red. The
    // simple image stretches the picture 300 / 30 = 10 times, frame included.
    EXPECT_TRUE(Near(Px(slicedLeft + 2, kCy), 255, 0, 0));
    EXPECT_TRUE(Near(Px(slicedLeft + 20, kCy), 0, 0, 255));
    EXPECT_TRUE(Near(Px(simpleLeft + 20, kCy), 255, 0, 0));
}

// The mask must reach grandchildren, since Big sits under Content and not directly under the
// viewport. It must also end with its subtree, so After, a later sibling outside the viewport, is
// drawn whole.
TEST_F(RenderScene, RectMaskClipsItsSubtree) {
    GameObject* canvas = AddCanvas("Canvas");
    GameObject* viewport = canvas->CreateChild("Viewport");
    viewport->rect().anchorMin = viewport->rect().anchorMax = {0, 0};
    viewport->rect().sizeDelta = {200, 200};
    viewport->rect().anchoredPosition = {540, 960};
    viewport->AddComponent<RectMask>();
    GameObject* content = viewport->CreateChild("Content");
    // With no size, Content's bottom-left corner and its pivot are the same point, so Big's
    // position {0, 0} centres it there.
    content->rect().sizeDelta = {0, 0};
    AddImage(content, "Big", {0, 0}, {600, 600}, Color::White());
    AddImage(canvas, "After", {540, 400}, {100, 100}, {0, 1, 0, 1});  // not clipped
    Draw();
    // The viewport reaches 50 pixels from the centre and Big would reach 150. The probe at 60 is
    // black only because of the clipping.
    EXPECT_TRUE(Near(Px(kCx + 40, kCy), 255, 255, 255));
    EXPECT_TRUE(Near(Px(kCx + 60, kCy), 0, 0, 0));
    EXPECT_TRUE(Near(Px(kCx, kH - 200), 0, 255, 0));
}

TEST_F(RenderScene, RootCanvasIsLaidOutToFillTheScreen) {
    GameObject* canvas = AddCanvas("Canvas");
    // An arbitrary position that layout must overwrite. Draw places the root at the middle of the
    // reference screen, (540, 960).
    canvas->transform().SetLocalPosition({123, 45, 0});
    GameObject* bar = canvas->CreateChild("TopBar");
    // Anchored along the top edge with its pivot on that edge, the bar takes its width from the
    // canvas and hangs 100 reference pixels down, which is 50 on screen. Rows 10 and 45 are inside
    // it and row 55 is below.
    bar->rect().anchorMin = {0, 1};
    bar->rect().anchorMax = {1, 1};
    bar->rect().pivot = {0.5f, 1};
    bar->rect().sizeDelta = {0, 100};
    bar->AddComponent<Image>()->color = {1, 1, 0, 1};
    Draw();
    EXPECT_EQ(canvas->RectSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(canvas->transform().Position().xy(), (Vec2{540, 960}));
    EXPECT_TRUE(Near(Px(2, 10), 255, 255, 0));
    EXPECT_TRUE(Near(Px(kW - 3, 45), 255, 255, 0));
    EXPECT_TRUE(Near(Px(kCx, 55), 0, 0, 0));

    // The width still maps 540 pixels to 1080 units, so the scale stays at one half and the height
    // becomes 1170 * 2 = 2340.
    renderer.OnResize(540, 1170);  // a taller phone: the canvas grows, the bar stays at the top
    Draw();
    EXPECT_NEAR(canvas->RectSize().y, 2340, 0.01);
    EXPECT_TRUE(Near(Px(kCx, 10), 255, 255, 0));
    EXPECT_TRUE(Near(Px(kCx, 60), 0, 0, 0));
}

// A canvas in the world takes part in the same layer and order sorting as sprites. Here it shares
// layer 2 with the fish, so changing its order from 1 to -1 moves it from over the fish to under
// it.
TEST_F(RenderScene, WorldSpaceCanvasDrawsAmongWorldRenderables) {
    GameObject* fish = AddSprite("Fish", {0, 0}, {0, 0, 1, 1}, 0, 2);
    GameObject* hp = fish->CreateChild("Canvas");
    hp->rect().sizeDelta = {100, 20};
    hp->transform().localScale = {0.01f, 0.01f};  // canvas pixels to units
    auto* c = hp->AddComponent<Canvas>();
    c->worldSpace = true;
    c->sortingLayer = 2;
    c->sortingOrder = 1;
    GameObject* fill = hp->CreateChild("Fill");
    fill->rect().anchorMin = {0, 0};
    fill->rect().anchorMax = {1, 1};
    fill->rect().sizeDelta = {0, 0};
    fill->AddComponent<Image>()->color = {1, 0, 0, 1};
    // The fish moves after the canvas has been attached, so the canvas must follow its parent.
    fish->transform().SetLocalPosition({1, 1, 0});
    Draw();
    // 1 x 0.2 units over the fish: 50 x 10 pixels at (320, 430).
    EXPECT_TRUE(Near(Px(kCx + 50, kCy - 50), 255, 0, 0));
    // The strip is 10 pixels high, 5 on each side of its middle, so 10 pixels lower only the fish
    // shows.
    EXPECT_TRUE(Near(Px(kCx + 50, kCy - 50 + 10), 0, 0, 255));
    EXPECT_NEAR(hp->transform().Position().x, 1, 1e-5);  // the renderer leaves it where it is

    c->sortingOrder = -1;  // now under the fish
    Draw();
    EXPECT_TRUE(Near(Px(kCx + 50, kCy - 50), 0, 0, 255));
}

// Three ways to be hidden: a disabled component, an inactive parent and an inactive object of its
// own. B lies away from the probed pixel, so it is the worldDrawn count that would reveal it.
TEST_F(RenderScene, InactiveAndDisabledThingsDrawNothing) {
    GameObject* a = AddSprite("A", {0, 0}, {1, 0, 0, 1}, 0);
    GameObject* parent = world->CreateChild("Parent");
    AddSprite("B", {2, 0}, {1, 0, 0, 1}, 0, 1, parent);
    a->GetComponent<SpriteRenderer>()->SetEnabled(false);
    parent->SetActive(false);
    GameObject* canvas = AddCanvas("Canvas");
    Image* img = AddImage(canvas, "I", {540, 960}, {100, 100}, Color::White());
    img->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(renderer.LastStats().worldDrawn, 0);
    EXPECT_EQ(renderer.LastStats().uiDrawn, 0);
    EXPECT_TRUE(Near(Px(kCx, kCy), 0, 0, 0, 0));
}

TEST_F(RenderScene, CameraPositionAndSizeMoveTheWorldButNotTheUi) {
    AddSprite("S", {2, 0}, Color::White(), 0);
    GameObject* canvas = AddCanvas("Canvas");
    AddImage(canvas, "I", {100, 100}, {40, 40}, {0, 1, 0, 1});
    // Moving the camera onto the sprite brings it to the middle of the frame. The image stays at
    // canvas point (100, 100), which is screen (50, kH - 50).
    renderer.camera().position = {2, 0, 0};
    Draw();
    EXPECT_TRUE(Near(Px(kCx, kCy), 255, 255, 255));
    EXPECT_TRUE(Near(Px(50, kH - 50), 0, 255, 0));
    renderer.camera().orthographicSize = 19.2f;  // twice the view: the 1-unit sprite is 25 px
    Draw();
    // A 25-pixel sprite reaches 12.5 from its centre, so 11 is inside and 14 is outside.
    EXPECT_TRUE(Near(Px(kCx + 11, kCy), 255, 255, 255));
    EXPECT_TRUE(Near(Px(kCx + 14, kCy), 0, 0, 0));
}

// Two objects ask for the same missing picture and the frame is drawn twice, yet one warning is
// allowed. Neither a repeated Get nor a repeated Render may log again.
TEST_F(RenderScene, MissingSpriteWarnsOnceAndShowsMagenta) {
    ScratchAssets assets;
    LogCapture log;
    // The cache is shared by the whole process. It is emptied first so that the Get below really
    // misses and logs, and emptied again at the end so that later tests do not inherit its
    // entries.
    SpriteCache::Instance().Clear();
    for (int i = 0; i < 2; ++i) {
        GameObject* o = world->CreateChild("Ghost");
        o->AddComponent<SpriteRenderer>()->sprite = SpriteCache::Instance().Get("Game/Textures/Fish/Nope.png");
    }
    // A path that climbs out of the asset root is refused with its own warning. The caller still
    // gets a non-null placeholder sprite.
    SpritePtr refused = SpriteCache::Instance().Get("../outside.png");
    Draw();
    Draw();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Game/Textures/Fish/Nope.png"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "outside.png"), 1);
    ASSERT_TRUE(refused && refused->placeholder);
    // A placeholder handed out for a missing file does not count as loaded.
    EXPECT_FALSE(SpriteCache::Instance().IsLoaded("Game/Textures/Fish/Nope.png"));
    EXPECT_TRUE(Near(Px(kCx, kCy), 255, 0, 255));
    SpriteCache::Instance().Clear();
}

TEST_F(RenderScene, SvgAndPngAssetsLoadAndDrawTheirColours) {
    ScratchAssets assets;
    SpriteCache::Instance().Clear();
    assets.Write("Game/Textures/Scene/red.svg", SvgRect("#ff0000", 200, 100));
    SpritePtr svg = SpriteCache::Instance().Get("Game/Textures/Scene/red.svg");
    ASSERT_FALSE(svg->placeholder);
    EXPECT_EQ(svg->PixelSize(), (Vec2{200, 100}));
    // At 100 pixels per unit, 200 x 100 pixels is 2 x 1 units.
    EXPECT_EQ(svg->WorldSize(), (Vec2{2, 1}));

    // A PNG written by the renderer itself comes back with the same pixels.
    renderer.background = {0, 1, 0, 1};
    // Nothing was added to the world, so the saved frame is plain green background.
    Draw();
    std::string err;
    // SavePng fails when the folder does not exist, so this relies on red.svg having been written
    // to the same folder before.
    ASSERT_TRUE(renderer.SavePng((assets.root() / "Game/Textures/Scene/green.png").string(), &err)) << err;
    SpritePtr png = SpriteCache::Instance().Get("Game/Textures/Scene/green.png");
    ASSERT_FALSE(png->placeholder);
    EXPECT_EQ(png->PixelSize(), (Vec2{kW, kH}));
    EXPECT_EQ(png->texture->pixels()[1], 255);
    SpriteCache::Instance().Clear();
}

TEST_F(RenderScene, MetaFileGivesPivotAndBorder) {
    ScratchAssets assets;
    SpriteCache::Instance().Clear();
    assets.Write("Game/Textures/UI/btn.svg", SvgRect("#ffffff", 100, 100));
    // The settings file is named after the whole picture name, extension included, and must be in
    // place before Get loads the sprite. At 50 pixels per unit, the 100-pixel picture becomes 2
    // units wide instead of 1.
    assets.Write("Game/Textures/UI/btn.svg.meta.json",
                 R"({"pivot": [0, 0], "border": [1, 2, 3, 4], "pixelsPerUnit": 50})");
    SpritePtr s = SpriteCache::Instance().Get("Game/Textures/UI/btn.svg");
    EXPECT_EQ(s->pivot, (Vec2{0, 0}));
    EXPECT_EQ(s->border[3], 4);
    EXPECT_EQ(s->WorldSize(), (Vec2{2, 2}));
    SpriteCache::Instance().Clear();
}

TEST_F(RenderScene, SceneFromTemplateDrawsBlendedAndSorted) {
    ScratchAssets assets;
    SpriteCache::Instance().Clear();
    assets.Write("Game/Textures/Scene/red.svg", SvgRect("#ff0000"));
    assets.Write("Game/Textures/Scene/blue.svg", SvgRect("#0000ff"));
    // Front is listed before Back, so sibling order alone would put blue on top; sortingOrder has
    // to decide. Measured from the centre, red spans -25 to 25 pixels, blue 15 to 65 and the veil
    // 45 to 95, which gives each probe below its own mix. The group's alpha halves both the veil
    // and the bar.
    Json scene = Json::parse(R"({
      "name": "Scene",
      "children": [
        {"name": "Front", "transform": {"position": [0, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": "Game/Textures/Scene/red.svg", "sortingLayer": "Fish", "sortingOrder": 2}]},
        {"name": "Back", "transform": {"position": [0.8, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": "Game/Textures/Scene/blue.svg", "sortingLayer": "Fish", "sortingOrder": 1}]},
        {"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0.5}],
         "children": [
           {"name": "Veil", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "size": [100, 100], "position": [680, 960]},
            "components": [{"type": "Image", "color": "#FFFFFF"}]},
           {"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "size": [400, 400], "position": [540, 400]},
            "components": [{"type": "Image", "color": "#00FF00", "imageType": "Filled", "fillMethod": "Horizontal",
                            "fillOrigin": "Left", "fillAmount": 0.5}]}
         ]}
      ]})");
    Templates templates;
    std::string err;
    auto tree = templates.Build(scene, "scene.json", &err);
    ASSERT_TRUE(tree) << err;
    // The world takes ownership of the built tree, so tree must not be used after this.
    world->AddChild(std::move(tree));
    Draw();
    EXPECT_TRUE(Near(Px(kCx, kCy), 255, 0, 0));               // red over blue
    EXPECT_TRUE(Near(Px(kCx + 35, kCy), 0, 0, 255));          // only blue reaches there
    EXPECT_TRUE(Near(Px(kCx + 55, kCy), 128, 128, 255, 2));   // half-white veil over blue
    // Green at half alpha over black gives 128. The unfilled half must leave the background
    // exactly black.
    EXPECT_TRUE(Near(Px(kCx - 50, kH - 200), 0, 128, 0, 2));  // left half of the bar
    EXPECT_TRUE(Near(Px(kCx + 50, kH - 200), 0, 0, 0, 0));
    SpriteCache::Instance().Clear();
}

// A bad value must fail the whole build: no tree comes back, and the error names the file passed
// to Build and the field or value at fault.
TEST(RenderTemplates, BadValuesNameTheirFileAndLine) {
    // This test has no fixture, so it registers the component types itself, as RenderScene::SetUp
    // does for the others.
    RegisterRenderComponents();
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A",
             "components": [{"type": "SpriteRenderer", "sortingLayer": "Nowhere"}]})",
         "unknown sorting layer 'Nowhere'"},
        {R"({"name": "A",
             "components": [{"type": "Image", "fillMethod": "Spiral"}]})",
         "fillMethod"},
        {R"({"name": "A",
             "components": [{"type": "Text", "alignment": "Middle"}]})",
         "alignment"},
        {R"({"name": "A",
             "components": [{"type": "ParticleSystem", "startSize": "big"}]})",
         "startSize"},
    };
    for (const Case& c : cases) {
        // A new Templates and a new err for each case keep one failure from passing for the next.
        Templates t;
        std::string err;
        auto tree = t.Build(Json::parse(c.json), "bad.json", &err);
        EXPECT_FALSE(tree) << c.json;
        EXPECT_NE(err.find("bad.json:"), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// A second renderer is run on the fixture's world. Layout must still happen without a drawing
// surface, while saving must fail, fill in the error and leave no file behind.
TEST_F(RenderScene, NoneBackendLaysOutCanvasesWithoutDrawing) {
    Renderer none;
    std::string err;
    ASSERT_TRUE(none.Init(RenderBackend::None, 1080, 2340, "", &err));
    GameObject* canvas = AddCanvas("Canvas");
    none.Render(*world);
    EXPECT_NEAR(canvas->RectSize().y, 2340, 0.01);
    TempDir dir;
    EXPECT_FALSE(none.SavePng((dir / "never.png").string(), &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(RenderScene, NativeSizeAndPreserveAspect) {
    GameObject* canvas = AddCanvas("Canvas");
    Image* img = AddImage(canvas, "Icon", {540, 960}, {400, 200}, Color::White(), Solid(Color::White(), 100, 50));
    // The native size is pixels * 100 / pixelsPerUnit in reference pixels: 100 x 50 at 100 per
    // unit, and 200 x 100 at 50. It is stored in the rect, so a later change to the sprite needs
    // another call.
    img->SetNativeSize();
    EXPECT_EQ(img->gameObject()->RectSize(), (Vec2{100, 50}));
    img->sprite->pixelsPerUnit = 50;  // a denser picture is drawn larger
    img->SetNativeSize();
    EXPECT_EQ(img->gameObject()->RectSize(), (Vec2{200, 100}));

    img->gameObject()->SetRectSize({400, 400});
    img->preserveAspect = true;
    // The 2:1 picture is fitted into the 400 x 400 rect at full width and half height. Without
    // preserveAspect the image would reach 100 pixels above the centre, and the probe at 55 would
    // be white.
    Rect r = img->DrawRect();
    EXPECT_FLOAT_EQ(r.w, 400);
    EXPECT_FLOAT_EQ(r.h, 200);
    EXPECT_FLOAT_EQ(r.y, -100);  // centred on the pivot
    Draw();
    EXPECT_TRUE(Near(Px(kCx, kCy - 45), 255, 255, 255));
    EXPECT_TRUE(Near(Px(kCx, kCy - 55), 0, 0, 0));
}

}  // namespace
}  // namespace tw::test
