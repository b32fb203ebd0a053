/*
 * Checks that widgets written as JSON templates come out as working components. Templates::Build
 * looks up component types by name, so the fixture registers them before any build. One test
 * follows a valid form from JSON to live toggles, button and list; the other checks that a bad
 * property fails the build with a message.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ScrollList.h"
#include "engine/Template.h"
#include "engine/Widgets.h"

namespace tw::test {
namespace {

class WidgetTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterInputComponents();
        // The templates below name TestGraphic, which is a test-only type, so it needs its own
        // entry. The factory ignores the JSON and just adds the component.
        ComponentRegistry::Instance().Register(
            "TestGraphic",
            [](GameObject& o, const Json&, TemplateContext&) -> Component* { return o.AddComponent<TestGraphic>(); });
    }
    Templates templates;
};

TEST_F(WidgetTemplateTest, AuthoredWidgetsAreBuiltAndWired) {
    Json root = Json::parse(R"({
      "name": "UpgradeForm",
      "rect": {"size": [1080, 1920]},
      "components": [{"type": "ToggleGroup"}],
      "children": [
        {"name": "BaseToggle", "rect": {"size": [300, 100]},
         "components": [{"type": "TestGraphic"}, {"type": "Toggle", "isOn": true, "graphic": "Check", "group": "."}],
         "children": [{"name": "Check", "components": [{"type": "TestGraphic"}]}]},
        {"name": "SkillToggle", "rect": {"size": [300, 100]},
         "components": [{"type": "TestGraphic"}, {"type": "Toggle", "graphic": "Check", "group": "."}],
         "children": [{"name": "Check", "components": [{"type": "TestGraphic"}]}]},
        {"name": "CloseButton", "rect": {"size": [100, 100]},
         "components": [{"type": "TestGraphic"},
                        {"type": "Button", "transition": "None", "pressScale": 0.9, "interactable": false}]},
        {"name": "CannonList", "rect": {"size": [800, 1000]},
         "components": [{"type": "RecyclingScrollList", "itemTemplate": "Game/UI/UIItems/CannonListItem",
                         "itemHeight": 200, "spacing": 10}]}
      ]
    })");
    std::string error;
    auto form = templates.Build(root, "UpgradeForm.json", &error);
    ASSERT_TRUE(form) << error;
    // The tree is woken before the checks, which look at live state such as the toggle graphics
    // and their group.
    form->AwakeTree();

    auto* base = form->Find("BaseToggle")->GetComponent<Toggle>();
    auto* skill = form->Find("SkillToggle")->GetComponent<Toggle>();
    ASSERT_TRUE(base && skill);
    EXPECT_TRUE(base->isOn());
    // The group "." in the JSON resolves to the form at the template's root, not to the toggle's
    // own object.
    EXPECT_EQ(base->Group(), form->GetComponent<ToggleGroup>());
    // Each toggle's "Check" is its own child, though both share the name. The graphic is enabled
    // only on the toggle that is on.
    EXPECT_TRUE(form->Find("BaseToggle/Check")->GetComponent<Graphic>()->enabled());
    EXPECT_FALSE(form->Find("SkillToggle/Check")->GetComponent<Graphic>()->enabled());
    // Nothing touches the base toggle directly: it goes off because both share a group that keeps
    // one toggle on.
    skill->SetIsOn(true);
    EXPECT_FALSE(base->isOn());

    auto* close = form->Find("CloseButton")->GetComponent<Button>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->transition, Selectable::Transition::None);
    EXPECT_FLOAT_EQ(close->pressScale, 0.9f);
    EXPECT_FALSE(close->interactable);

    auto* list = form->Find("CannonList")->GetComponent<RecyclingScrollList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->itemTemplate, "Game/UI/UIItems/CannonListItem");
    EXPECT_FLOAT_EQ(list->itemHeight, 200);
    EXPECT_FLOAT_EQ(list->spacing, 10);
    EXPECT_TRUE(form->Find("CannonList")->GetComponent<RectMask>());  // the viewport clips
    // The JSON gives CannonList neither a mask nor children; both come with the list component.
    EXPECT_TRUE(form->Find("CannonList/Content"));
}

TEST_F(WidgetTemplateTest, BadWidgetPropertiesNameTheirLine) {
    std::string text = R"({
  "name": "Bad",
  "components": [
    {"type": "Button", "transition": "Sparkle"},
    {"type": "RecyclingScrollList", "itemHeight": 0}
  ]
})";
    Json root = Json::parse(text);
    std::string error;
    auto obj = templates.Build(root, "Bad.json", &error);
    // A bad property yields no object at all, rather than a form with the widget left out.
    EXPECT_FALSE(obj);
    EXPECT_EQ(error.rfind("Bad.json:", 0), 0u) << error;
    // The message repeats the rejected value, so the author can search the template for it.
    EXPECT_NE(error.find("unknown transition 'Sparkle'"), std::string::npos) << error;
}

}  // namespace
}  // namespace tw::test
