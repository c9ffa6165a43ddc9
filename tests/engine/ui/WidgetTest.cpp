/*
 * Drives a menu loaded from a scene file through touches and through script commands, and checks
 * what its button, toggle, slider and an added scroll view make of them. A fed touch is acted on
 * in the next frame, so each feed is followed by app.Frames(1). A command does the whole press by
 * itself and returns an empty text, or the reason why it could not. Positions are in pixels on a
 * 1920 x 1080 screen with y upwards: elements anchored to the centre count from (960, 540), which
 * puts the Play button's centre at (660, 540).
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// An element that acts on press and on release and takes no click, as the HUD's hold buttons do.
class PressRecorder final : public Engine::Component,
                            public Engine::UI::IPointerDownHandler,
                            public Engine::UI::IPointerUpHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Note("up"); }
    // Keeps the two lists in step: an event and its time share an index, so the time between press
    // and release can be read off.
    void Note(const char* what) {
        seen.emplace_back(what);
        times.push_back(Engine::Time::time());
    }
    std::vector<std::string> seen;
    std::vector<float> times; // game time of each
};

using Engine::Input;
using Engine::Object;
using Engine::Vector2;
using namespace Engine::UI;

// A menu from a scene file: a button with a label, a toggle and a slider.
constexpr const char* kMenu = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],
   "children":[
    {"name":"Play","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":-300,"y":0},"m_SizeDelta":{"x":200,"y":80}}},
        {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}],
     "children":[{"name":"Label","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchorMin":{"x":0,"y":0},"m_AnchorMax":{"x":1,"y":1},"m_SizeDelta":{"x":0,"y":0}}},
        {"type":"Engine.UI.Text","fields":{"m_Text":"<b>Play</b> now","m_RaycastTarget":false}}]}]},
    {"name":"Sound","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":0,"y":0},"m_SizeDelta":{"x":80,"y":80}}},
        {"type":"Engine.UI.Image"},
        {"type":"Engine.UI.Toggle","fields":{"m_IsOn":false,"m_Graphic":"Canvas/Sound/Check"}}],
     "children":[{"name":"Check","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"}]}]},
    {"name":"Volume","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":300,"y":0},"m_SizeDelta":{"x":200,"y":40}}},
        {"type":"Engine.UI.Image"},
        {"type":"Engine.UI.Slider","fields":{"m_MaxValue":10,"m_WholeNumbers":true,
            "m_FillRect":"Canvas/Volume/Fill","m_HandleRect":"Canvas/Volume/Handle"}}],
     "children":[
        {"name":"Fill","components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":0,"y":0}}},{"type":"Engine.UI.Image","fields":{"m_RaycastTarget":false}}]},
        {"name":"Handle","components":[{"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":20,"y":0}}},{"type":"Engine.UI.Image"}]}]}
   ]}]})";

class WidgetTest : public ::testing::Test {
protected:
    // The frame lays the menu out, so that tests can aim at its elements at once.
    WidgetTest() {
        app.LoadScene("Menu", kMenu);
        app.Frames(1);
        play = app.Find("Canvas/Play")->GetComponent<Button>();
        play->onClick().AddListener([this] { ++clicks; });
    }
    // Press and release get a frame each, and both carry the same finger id, which ties them into
    // one tap.
    void Tap(Vector2 p) {
        Input::FeedTouchDown(3, p);
        app.Frames(1);
        Input::FeedTouchUp(3, p);
        app.Frames(1);
    }

    Testing::HeadlessApp app;
    // Belongs to the loaded scene: a test that loads the menu again has to find the button and add
    // the listener again.
    Button* play = nullptr;
    int clicks = 0;
};

TEST_F(WidgetTest, ScriptsClickButtonsByPathAndReadTheirTexts) {
    EXPECT_EQ(app.Command("click Canvas/Play"), "");
    EXPECT_EQ(clicks, 1);
    // The text is compared as shown: the label's bold tags are gone.
    EXPECT_EQ(app.Command("expect-text Canvas/Play/Label \"Play now\""), "");

    struct Case {
        std::function<void()> change;
        const char* failure;
        // The path is looked up after the change, so the case that moves the button under another
        // parent names its new place.
        const char* path = "Canvas/Play";
    };
    // The cases capture this variable by reference, and the loop points it at the canvas of each
    // fresh menu. A captured copy would still point into the scene that was replaced.
    Object* canvas = app.Find("Canvas");
    // The points in the messages are the button's centre: 960 - 5000 = -4040 and 540 + 600 = 1140.
    // At -1060 the centre is -100 and the 200 wide button ends at x 0, so no part of it is left on
    // the screen.
    const Case cases[] = {
        {[&] { play->SetInteractable(false); },
         "'Canvas/Play' is not interactable: the button is not interactable"},
        {[&] { canvas->AddComponent<CanvasGroup>()->SetInteractable(false); },
         "'Canvas/Play' is not interactable: a canvas group above it is not interactable"},
        {[&] { app.Find("Canvas/Play")->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "'Canvas/Play' can't be reached at (660, 540): no UI element takes pointers there"},
        {[&] {
             // A full-screen panel over the menu takes the pointer.
             Object* cover = Object::Create("Cover", canvas);
             // Anchored from corner to corner with no size added, the panel fills the canvas. As
             // the last child it lies over the button.
             auto& rt = RectTransform::Ensure(*cover);
             rt.SetAnchors({0, 0}, {1, 1});
             rt.SetSizeDelta({0, 0});
             cover->AddComponent<Image>();
         },
         "'Canvas/Play' is covered by 'Canvas/Cover'"},
        {[&] { app.Find("Canvas/Play")->SetActive(false); }, "'Canvas/Play' is inactive"},
        {[&] {}, "no object at 'Canvas/Nowhere'", "Canvas/Nowhere"},
        {[&] { app.Find("Canvas/Play")->GetComponent<RectTransform>()->SetAnchoredPosition({-5000, 0}); },
         "'Canvas/Play' can't be reached at (-4040, 540): off screen"},
        {[&] { app.Find("Canvas/Play")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600}); },
         "'Canvas/Play' can't be reached at (960, 1140): off screen"},
        {[&] { app.Find("Canvas/Play")->GetComponent<RectTransform>()->SetAnchoredPosition({-1060, 0}); },
         "'Canvas/Play' can't be reached at (-100, 540): off screen"},
        {[&] { canvas->GetComponent<Canvas>()->SetEnabled(false); },
         "'Canvas/Play' can't be reached: no enabled canvas above it"},
        {[&] {
             // A root with a rectangle but no canvas: the button moved under it keeps its own
             // parts and still can't be reached.
             Object* bare = Object::Create("Bare");
             RectTransform::Ensure(*bare);
             app.Find("Canvas/Play")->transform().SetParent(&bare->transform(), false);
         },
         "'Bare/Play' can't be reached: no enabled canvas above it", "Bare/Play"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh menu.
        app.LoadScene("Menu", kMenu);
        app.Frames(1);
        play = app.Find("Canvas/Play")->GetComponent<Button>();
        canvas = app.Find("Canvas");
        clicks = 0;
        play->onClick().AddListener([this] { ++clicks; });
        // No frame runs between the change and the command, so the command has to judge the menu
        // as it is now.
        c.change();
        const std::string failure = app.Command(std::string("click ") + c.path);
        // A part of the message is enough, since some go on: the one for a covered button also
        // names the point.
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // A refused click must not reach the listener either.
        EXPECT_EQ(clicks, 0) << c.failure;
    }
}

// An element partly off screen is pressed on its visible part.
TEST_F(WidgetTest, ScriptsPressThePartOfAnElementOnTheScreen) {
    app.Find("Canvas/Play")->GetComponent<RectTransform>()->SetAnchoredPosition({-950, 0}); // spans x -90 to 110
    // The centre is at x 960 - 950 = 10, and the part from 0 to 110 can be pressed.
    EXPECT_EQ(app.Command("click Canvas/Play"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ScriptsPressAndReleaseElementsThatTakeNoClick) {
    Object* canvas = app.Find("Canvas");
    Object* hold = Object::Create("Hold", canvas);
    RectTransform::Ensure(*hold).SetSizeDelta({100, 100});
    // At (960, 840), clear of the menu's own elements, which lie around y 540.
    RectTransform::Ensure(*hold).SetAnchoredPosition({0, 300});
    hold->AddComponent<Image>();
    auto* recorder = hold->AddComponent<PressRecorder>();
    // The press lands on the face inside it and goes up to the element, as a finger's would.
    Object* face = Object::Create("Face", hold);
    // As large as its parent, so no point of the parent is left uncovered.
    RectTransform::Ensure(*face).SetSizeDelta({100, 100});
    face->AddComponent<Image>();
    app.Frames(1);

    EXPECT_EQ(app.Command("click Canvas/Hold"), "");
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down", "up"}));
    // A click takes no game time: press and release carry the same time.
    EXPECT_EQ(recorder->times[0], recorder->times[1]);
    // Cleared so that the indexes below mean the hold and not the click before it.
    recorder->seen.clear();
    recorder->times.clear();
    EXPECT_EQ(app.Command("hold Canvas/Hold 0.25"), "");
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down", "up"}));
    // Held down for the time asked, then let go.
    EXPECT_NEAR(recorder->times[1] - recorder->times[0], 0.25f, 1e-3f);

    // Nothing on the face takes pointers: scripts can't press it by its own path.
    EXPECT_EQ(app.Command("click Canvas/Hold/Face"),
              "'Canvas/Hold/Face' can't be clicked: nothing on it takes a press or a click");
    // A child that takes presses over a button gets the press, so the button is never clicked.
    Object* grab = Object::Create("Grab", app.Find("Canvas/Play"));
    // Exactly the button's size, so there is no free spot the command could press instead.
    RectTransform::Ensure(*grab).SetSizeDelta({200, 80});
    grab->AddComponent<Image>();
    grab->AddComponent<PressRecorder>();
    app.Frames(1);
    EXPECT_EQ(app.Command("click Canvas/Play"),
              "'Canvas/Play' is covered by 'Canvas/Play/Grab' at (660, 540)");
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, TouchesPressAndClickTheElementUnderThem) {
    Tap({660, 540});
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click.
    Input::FeedTouchDown(3, {660, 540});
    app.Frames(1);
    // The state is read while the finger is still down; it goes back to normal after the release.
    EXPECT_EQ(play->currentSelectionState(), SelectionState::Pressed);
    // Nothing of the menu lies at (100, 100), so the release finds no element there.
    Input::FeedTouchMove(3, {100, 100});
    app.Frames(1);
    Input::FeedTouchUp(3, {100, 100});
    app.Frames(1);
    // Still the one click of the tap at the start.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(play->currentSelectionState(), SelectionState::Normal);
    // A finger that has been lifted is over nothing.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(3));
}

TEST_F(WidgetTest, EventTriggerEntriesSeeEnterDownUpClickAndExitInOrder) {
    std::vector<std::string> seen;
    auto* trigger = app.Find("Canvas/Play")->AddComponent<EventTrigger>();
    for (const auto& [type, name] :
         {std::pair{EventTriggerType::PointerEnter, "enter"},
          std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::PointerUp, "up"},
          std::pair{EventTriggerType::PointerClick, "click"},
          std::pair{EventTriggerType::PointerExit, "exit"}}) {
        // The name is copied into the lambda: C++17 does not let a lambda capture a structured
        // binding directly, and each listener needs its own text.
        trigger->AddListener(type, [&seen, n = std::string(name)](PointerEventData&) { seen.push_back(n); });
    }
    EXPECT_EQ(app.Command("click Canvas/Play"), "");
    // The pointer comes onto the button before it presses, and leaves once the finger is gone. The
    // click follows the release.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // The trigger does not use up the click: the button on the same object gets it too.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndCanBeSetQuietly) {
    auto* toggle = app.Find("Canvas/Sound")->GetComponent<Toggle>();
    auto* check = app.Find("Canvas/Sound/Check")->GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts off in the scene file, and that already hides its check image.
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(app.Command("click Canvas/Sound"), "");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    // The toggle is off already, so this changes nothing and tells nobody.
    toggle->SetIsOn(false);
    EXPECT_EQ(app.Command("click Canvas/Sound"), "");
    // Two clicks turned it on. The quiet change and the one to the same value left no entry.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
    auto* slider = app.Find("Canvas/Volume")->GetComponent<Slider>();
    auto* fill = app.Find("Canvas/Volume/Fill")->GetComponent<RectTransform>();
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The slider runs from 0 to 10 in whole numbers: 3.4 rounds to 3, 42 is held to 10 and -1 to
    // 0.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
    slider->SetValueWithoutNotify(-1);
    EXPECT_EQ(slider->value(), 0);
    // Listeners get the value after rounding and clamping, and the quiet change is missing.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    EXPECT_EQ(fill->anchorMax().x, 0);

    // The track is 200 wide from x 1160: a press at three quarters, then a drag to the left end.
    Input::FeedTouchDown(1, {1160 + 150, 540});
    app.Frames(1);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    // 60 to the left of the track: the drag goes on outside the slider, and the value is held at
    // its minimum.
    Input::FeedTouchMove(1, {1100, 540});
    app.Frames(1);
    EXPECT_EQ(slider->value(), 0);
    Input::FeedTouchUp(1, {1100, 540});
    app.Frames(1);

    slider->SetDirection(SliderDirection::RightToLeft);
    slider->SetValue(2);
    // Turned round, the fill grows from the right: a value of 2 covers the last fifth, from 0.8 to
    // 1, and the handle sits at its inner end.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(app.Find("Canvas/Volume/Handle")->GetComponent<RectTransform>()->anchorMin().x, 0.8f);
}

TEST_F(WidgetTest, TheHandleKeepsItsSizeWhenTheSliderTurns) {
    // The track is 200 x 40 from (1160, 520); the handle is 20 long along it.
    auto* slider = app.Find("Canvas/Volume")->GetComponent<Slider>();
    const Object* handle = app.Find("Canvas/Volume/Handle");
    // Half of the range puts the handle's centre at the track's middle, (1260, 540), whichever way
    // the slider runs.
    slider->SetValue(5);
    struct Case {
        SliderDirection direction;
        Engine::Rect expected;
    };
    // Along the track the handle stays 20 long and across it takes the track's full size: 20 x 40
    // lying, 200 x 20 standing. The rows turn between the axes, reverse on one axis and come back
    // to the start, so a length lost on the way would show.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {1250, 520, 20, 40}}, {SliderDirection::BottomToTop, {1160, 530, 200, 20}},
        {SliderDirection::TopToBottom, {1160, 530, 200, 20}}, {SliderDirection::RightToLeft, {1250, 520, 20, 40}},
        {SliderDirection::LeftToRight, {1250, 520, 20, 40}},
    };
    for (const auto& c : cases) {
        slider->SetDirection(c.direction);
        app.Frames(1);
        const Engine::Rect r = RectTransform::Of(*handle)->worldRect();
        const std::string what = "direction " + std::to_string(static_cast<int>(c.direction));
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << what;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f) << what;
        EXPECT_NEAR(r.width, c.expected.width, 0.01f) << what;
        EXPECT_NEAR(r.height, c.expected.height, 0.01f) << what;
    }
}

TEST_F(WidgetTest, ScrollRectDragMovesContentWithinItsBounds) {
    Object* canvas = app.Find("Canvas");
    Object* view = Object::Create("View", canvas);
    auto& vr = RectTransform::Ensure(*view);
    // Anchors and pivot in the lower left corner make the view cover x 0 to 200 and y 0 to 300 of
    // the screen.
    vr.SetAnchors({0, 0}, {0, 0});
    vr.SetPivot({0, 0});
    vr.SetSizeDelta({200, 300});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Clamping and no inertia make each position exact: the content neither passes its end nor
    // glides on after the release.
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    Object* content = Object::Create("Content", view);
    auto& cr = RectTransform::Ensure(*content);
    // Hung from the view's top edge by its own top, the content has y 0 at the start, and its y is
    // then the distance scrolled.
    cr.SetAnchors({0, 1}, {1, 1});
    cr.SetPivot({0.5f, 1});
    // 900 high in a view of 300, which leaves 600 to scroll.
    cr.SetSizeDelta({0, 900});
    scroll->SetContent(&cr);
    app.Frames(1);
    // 1 is the top of the content and 0 its end.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Drag up by 400: the content moves 400 up (of 600 it can move).
    Input::FeedTouchDown(2, {100, 50});
    app.Frames(1);
    // The finger leaves the 300 high view here, but the drag it began there goes on.
    Input::FeedTouchMove(2, {100, 450});
    app.Frames(1);
    EXPECT_FLOAT_EQ(cr.anchoredPosition().y, 400);
    // 400 of 600 are scrolled, so 1 - 400 / 600, a third, is left.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
    // Further than the content reaches: held at the end.
    Input::FeedTouchMove(2, {100, 1050});
    app.Frames(1);
    EXPECT_FLOAT_EQ(cr.anchoredPosition().y, 600);
    Input::FeedTouchUp(2, {100, 1050});
    app.Frames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(WidgetTest, DumpUiWritesRectanglesAndTexts) {
    const std::string file = app.dataDir() + "/ui.json";
    EXPECT_EQ(app.Command("dump-ui " + file), "");
    std::ifstream in(file);
    const auto dump = nlohmann::json::parse(in);
    // Stops here if the dump is empty, as the indexing below needs the entry to exist.
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["canvas"], "Canvas");
    // The canvas's first child in the scene file. This local hides the fixture's button of the
    // same name.
    const auto& play = dump[0]["root"]["children"][0];
    EXPECT_EQ(play["path"], "Canvas/Play");
    // The rectangle is given by its lower left corner: 660 - 100 and 540 - 40.
    EXPECT_EQ(play["rect"], (nlohmann::json{{"x", 560}, {"y", 500}, {"width", 200}, {"height", 80}}));
    EXPECT_EQ(play["interactable"], true);
    EXPECT_EQ(play["children"][0]["text"], "Play now");

    // Two levels that don't exist: the command has to name the missing folder and must not create
    // any part of it.
    const std::string missing = app.dataDir() + "/no/such";
    EXPECT_NE(app.Command("dump-ui " + missing + "/ui.json").find("no folder '" + missing + "'"), std::string::npos);
    EXPECT_FALSE(Engine::Files::Exists(app.dataDir() + "/no")) << "the dump made the folder";
}

} // namespace
