/*
 * Covers the UI factory and the small elements built on the engine's widgets. The first fixture
 * sets up a template, its catalogue key and a scene with a UIController, whose Create and
 * GetOrCreatePopupWindow go from a class marker to the key and on to a cloned object. The second
 * loads a canvas with a ButtonUI and a ProgressUI and checks visibility, clicks, text and fill
 * through the real widgets. The last test needs no scene and checks handlers registered under an
 * identifier.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/Elements/ProgressUI.h"
#include "Core/Tech/UI/IdentifiedSubscriber.h"
#include "Core/Tech/UI/UIController.h"
#include "HeadlessApp.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tests::UiFactory {

// An empty component is enough, because the tests look at where the clone is placed and how many
// there are.
class ElementUI : public Engine::Component {};
// Registered as a type but without a key, for the case in which the factory has to refuse.
class NoKeyUI : public Engine::Component {};

} // namespace Tests::UiFactory

// The key must match the one the fixture adds to the catalogue, and the type name the one in the
// template's text; if either differs, Create finds no element.
DIGSITE_TYPE(Tests::UiFactory::ElementUI, "Tests.UiFactory.ElementUI")
    .Module("Tests")
    .Marker(Core::Tech::UI::AddressableUIAttribute{"UI/Test/Element"});
DIGSITE_TYPE(Tests::UiFactory::NoKeyUI, "Tests.UiFactory.NoKeyUI").Module("Tests");

namespace {

using namespace Core::Tech::UI;
using Tests::UiFactory::ElementUI;

// Reduced to the transform that popups are parented to. It is held by Ref and set by the test
// after the scene object has been found.
class FakeSafeArea final : public App::Core::UI::Utility::SafeArea::ISafeArea {
public:
    Engine::UI::RectTransform* Self() override { return self.Get(); }
    App::Core::UI::Utility::SafeArea::SafeAreaRect Rect() const override { return {}; }
    void Reconfigure(const App::Core::UI::Utility::SafeArea::SafeAreaArgs&) override {}
    Engine::Ref<Engine::UI::RectTransform> self;
};

// A component as well as a provider, so it can be added to a scene object. Just the safe area is
// real; the canvas and transforms are null, so a popup path that needed them would fail here.
class FakePopupCanvas final : public Engine::Component, public App::Core::Canvases::ICanvasProvider {
public:
    Engine::UI::Canvas* Canvas() override { return nullptr; }
    Engine::UI::RectTransform* Self() override { return nullptr; }
    App::Core::UI::Utility::SafeArea::ISafeArea* SafeArea() override { return &safeArea; }
    App::Core::Canvases::UnsafeOverlayArea* UnsafeOverlayArea() override { return nullptr; }
    bool IsPopupActive() const override { return true; }
    FakeSafeArea safeArea;
};

class UiFactoryTest : public ::testing::Test {
protected:
    // The order counts: the template and its catalogue entry come before the scene, one frame lets
    // the scene's objects start, and then the controller can be found and given the loader.
    UiFactoryTest() {
        app.AddContent(
            "Templates/UI/TestElement.json",
            R"({"name":"Element","components":[{"type":"Engine.UI.RectTransform"},{"type":"Tests.UiFactory.ElementUI"}]})");
        // The catalogue is one instance for the whole process, so entries from other tests are
        // removed before this one is added.
        Engine::Assets::ContentCatalogue::Instance().Reset();
        Engine::Assets::ContentCatalogue::Instance().Add("UI/Test/Element", "Templates/UI/TestElement.json",
                                                         Engine::Assets::AssetKind::Template);
        app.LoadScene("Core",
                      R"({"objects":[{"name":"List","components":[{"type":"Engine.UI.RectTransform"}]},
            {"name":"Popups","children":[{"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"}]}]},
            {"name":"UI","components":[{"type":"Core.Tech.UI.UIController"}]}]})");
        app.Frames(1);
        controller = app.Find("UI")->GetComponent<UIController>();
        controller->SetAssetLoader(&loader);
    }
    // Leaves the shared catalogue empty again, so the test key does not reach later tests.
    ~UiFactoryTest() override { Engine::Assets::ContentCatalogue::Instance().Reset(); }

    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    // Owned by the scene and valid as long as the app keeps that scene loaded.
    UIController* controller = nullptr;
};

// Each call must give an object of its own. Two calls leave two different components and two
// children under the list.
TEST_F(UiFactoryTest, CreateClonesTheClassTemplateUnderTheParentEachTime) {
    Engine::Object* list = app.Find("List");
    ElementUI* first = controller->Create<ElementUI>(&list->transform());
    ElementUI* second = controller->Create<ElementUI>(&list->transform());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(list->children().size(), 2u);
    EXPECT_EQ(first->gameObject().parent(), list);
    try {
        (void)controller->Create<Tests::UiFactory::NoKeyUI>(&list->transform());
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        // Here the message has the full registered name. It is an exception and not a null result,
        // because a class without a key is a mistake in the code and not in the content.
        EXPECT_STREQ(e.what(), "Wrong addressable attribute at Tests.UiFactory.NoKeyUI");
    }
}

TEST_F(UiFactoryTest, PopupWindowsAreMadeOncePerClassUnderThePopupSafeArea) {
    auto* popups = app.Find("Popups")->AddComponent<FakePopupCanvas>();
    // The transform has to be in place before the canvas is handed over and a window is asked for,
    // since the new window is parented to it.
    popups->safeArea.self = app.Find("Popups/SafeArea")->GetComponent<Engine::UI::RectTransform>();
    controller->SetPopUpCanvas(popups);
    ElementUI* window = controller->GetOrCreatePopupWindow<ElementUI>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->gameObject().parent(), app.Find("Popups/SafeArea"));
    // The second request gives back the same component, and the single child below confirms that
    // no extra clone was made and dropped.
    EXPECT_EQ(controller->GetOrCreatePopupWindow<ElementUI>(), window);
    EXPECT_EQ(app.Find("Popups/SafeArea")->children().size(), 1u);
}

// The elements refer to their widgets by scene path, such as "Canvas/Buy/Button", so renaming an
// object in the text breaks the references and the lookups in the tests.
class ElementsTest : public ::testing::Test {
protected:
    ElementsTest() {
        app.LoadScene(
            "Hud",
            R"({"objects":[{"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],"children":[
          {"name":"Buy","components":[{"type":"Engine.UI.RectTransform"},
             {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"Canvas/Buy/Button","m_Text":"Canvas/Buy/Button/Label"}}],
           "children":[{"name":"Button","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}],
             "children":[{"name":"Label","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text","fields":{"m_RaycastTarget":false}}]}]}]},
          {"name":"Bar","components":[{"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":0,"y":-300}}},
             {"type":"Core.Tech.UI.Elements.ProgressUI","fields":{"m_Text":"Canvas/Bar/Text","m_Image":"Canvas/Bar/Fill"}}],
           "children":[{"name":"Text","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
                       {"name":"Fill","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image","fields":{"m_Type":3}}]}]}]}]})");
        app.Frames(1);
        button = app.Find("Canvas/Buy")->GetComponent<Elements::ButtonUI>();
        progress = app.Find("Canvas/Bar")->GetComponent<Elements::ProgressUI>();
    }
    Testing::HeadlessApp app;
    Elements::ButtonUI* button = nullptr;
    Elements::ProgressUI* progress = nullptr;
};

// Visibility is the conjunction of two flags, applied to the inner button and not to the object
// that carries ButtonUI.
TEST_F(ElementsTest, ButtonIsShownOnlyWhileActiveAndInteractive) {
    Engine::Object* inner = app.Find("Canvas/Buy/Button");
    // Until a setter runs, the scene's visibility stays.
    EXPECT_TRUE(inner->activeSelf());
    struct Case {
        bool active, interactive, shown;
    };
    // The first case appears again at the end, to show that the button comes back after being
    // hidden. In the third case Active goes off before Interactive comes on, so the button stays
    // hidden throughout.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        button->SetActive(c.active);
        button->SetInteractive(c.interactive);
        EXPECT_EQ(inner->activeSelf(), c.shown) << c.active << c.interactive;
    }
    button->SetText("5$");
    EXPECT_EQ(app.Command("expect-text Canvas/Buy/Button/Label 5$"), "");
}

// Disabling differs from hiding: the button can still be clicked by command, but the click no
// longer reaches OnClick. The count stays at 1 while disabled and goes to 2 once enabled again.
TEST_F(ElementsTest, ButtonRaisesOnClickOnlyWhileEnabled) {
    int clicks = 0;
    auto c = button->OnClick.Connect([&] { ++clicks; });
    EXPECT_EQ(app.Command("click Canvas/Buy/Button"), "");
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    EXPECT_EQ(app.Command("click Canvas/Buy/Button"), "");
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(true);
    EXPECT_EQ(app.Command("click Canvas/Buy/Button"), "");
    EXPECT_EQ(clicks, 2);
}

// The fill follows the whole number shown and not the raw one: 2.9 of 10 reads "2 / 10" and fills
// 0.2, not 0.29.
TEST_F(ElementsTest, ProgressShowsWholeValuesAndAClampedFill) {
    auto* text = app.Find("Canvas/Bar/Text")->GetComponent<Engine::UI::Text>();
    auto* fill = app.Find("Canvas/Bar/Fill")->GetComponent<Engine::UI::Image>();
    struct Case {
        float current, max;
        const char* text;
        float fill;
    };
    // The text keeps values outside the range while the fill is limited: 15 of 10 gives 1 and -3
    // of 10 gives 0. A maximum of zero must not be divided by, so 0 of 0 counts as empty and 5 of
    // 0 as full.
    for (const Case c : {Case{2.9f, 10.0f, "2 / 10", 0.2f}, Case{15, 10, "15 / 10", 1},
                         Case{-3, 10, "-3 / 10", 0}, Case{0, 0, "0 / 0", 0}, Case{5, 0, "5 / 0", 1}}) {
        progress->SetCurrentAndMax(c.current, c.max);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.text;
    }
    // Each setter keeps the other value. The last case left 5 of 0, so SetMax makes it 5 of 4 and
    // SetCurrent then 1 of 4, a quarter.
    progress->SetMax(4);
    progress->SetCurrent(1);
    EXPECT_EQ(text->text(), "1 / 4");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
}

TEST(IdentifiedSubscriberTest, HandlersAreRemovedByTheirIdentifier) {
    IdentifiedSubscriber<int> table;
    std::vector<int> calls;
    Engine::Event<> buy;
    table.Subscribe(
        7, [&](int id) { calls.push_back(id); }, buy);
    table.Subscribe(
        9, [&](int id) { calls.push_back(id); }, buy);
    buy.Invoke();
    // Remove takes the handler off the event and gives it back with its identifier still bound, so
    // it can be called by hand.
    auto removed = table.Remove(7);
    ASSERT_TRUE(removed.has_value());
    (*removed)();
    buy.Invoke();
    // The first Invoke adds 7 and 9, the returned handler adds the second 7, and the second Invoke
    // reaches just the remaining handler, which adds 9.
    EXPECT_EQ(calls, (std::vector<int>{7, 9, 7, 9}));
    // An unknown identifier gives an empty result and leaves the table as it was, with handler 9
    // still in it.
    EXPECT_FALSE(table.Remove(42).has_value());
    EXPECT_EQ(table.Count(), 1u);
    // Create binds an identifier without needing an event: called with 3, the handler stores 30.
    auto callable = table.Create(3, [&](int id) { calls.push_back(id * 10); });
    callable();
    EXPECT_EQ(calls.back(), 30);
}

} // namespace
