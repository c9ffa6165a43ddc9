/*
 * Checks the small helpers that change one part of a UI component and leave the rest as it was.
 * Each test creates an object with one component in an empty scene, calls the helpers and reads
 * the component's values back. The trigger test also sends pointer events by hand to see which
 * handlers run.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "Utils/Extensions/EventTriggerExtention.h"
#include "Utils/Extensions/ImageExtention.h"
#include "Utils/Extensions/RectTransformExtension.h"
#include "Utils/Extensions/TextEx.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Utils::Extensions::ImageExtention;
using Utils::Extensions::RectTransformExtension;

class UiExtensions : public ::testing::Test {
protected:
    void SetUp() override { app.LoadScene("S", R"({"objects":[]})"); }
    Testing::HeadlessApp app;
};

// Each helper must read the current pair, replace or add to one axis and store both again.
// Starting from (100, 50), the steps give (80, 50), (80, 20) and then (85, 15) after adding 5 and
// -5.
TEST_F(UiExtensions, SizeAndPositionEditsKeepTheOtherAxis) {
    auto* rect = Engine::Object::Create("Panel")->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta(Engine::Vector2(100, 50));
    rect->SetAnchoredPosition(Engine::Vector2(3, 4));
    RectTransformExtension::SetSizeX(*rect, 80);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(80, 50));
    RectTransformExtension::SetSizeY(*rect, 20);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(80, 20));
    RectTransformExtension::AddSizeX(*rect, 5);
    RectTransformExtension::AddSizeY(*rect, -5);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(85, 15));
    RectTransformExtension::SetAnchoerdPosX(*rect, 10);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(10, 4));
    RectTransformExtension::SetAnchoerdPosY(*rect, -1);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(10, -1));
}

TEST_F(UiExtensions, WorldRectRunsFromTheLowerLeftCorner) {
    auto* rect = Engine::Object::Create("Panel")->AddComponent<Engine::UI::RectTransform>();
    Engine::UI::Affine2 toWorld;
    toWorld.tx = 200;
    toWorld.ty = 100;
    // The local rect starts at (-50, -25), so a shift of (200, 100) puts its corner at (150, 75).
    // The transform only moves, so the size stays 100 by 50.
    rect->SetResolved(Engine::Rect{-50, -25, 100, 50}, toWorld);
    const Engine::Rect world = RectTransformExtension::GetWorldRect(*rect);
    EXPECT_EQ(world, (Engine::Rect{150, 75, 100, 50}));
}

TEST_F(UiExtensions, ImageAlphaKeepsTheColour) {
    auto* image = Engine::Object::Create("Icon")->AddComponent<Engine::UI::Image>();
    // Three different colour channels show a mix-up between them as well as a lost value.
    image->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
    ImageExtention::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->color(), Engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_FLOAT_EQ(ImageExtention::GetAlpha(*image), 0.25f);
}

TEST_F(UiExtensions, TextAlphaKeepsTheColour) {
    auto* text = Engine::Object::Create("Label")->AddComponent<Engine::UI::Text>();
    // Alpha starts at 0.5 so that setting it to 1 is a visible change.
    text->SetColor(Engine::Color(1, 0.5f, 0, 0.5f));
    Utils::Extensions::TextEx::SetAlpha(*text, 1);
    EXPECT_EQ(text->color(), Engine::Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(Utils::Extensions::TextEx::GetAlpha(*text), 1);
}

TEST_F(UiExtensions, TriggerCallbacksAreAppended) {
    using Utils::Extensions::EventTriggerExtention;
    auto* trigger = Engine::Object::Create("Area")->AddComponent<Engine::UI::EventTrigger>();
    int first = 0;
    int second = 0;
    int downs = 0;
    Engine::UI::PointerEventData* seen = nullptr;
    EventTriggerExtention::AddClickCallback(*trigger, [&] { ++first; });
    // A callback may take the event data or nothing; both forms are added in the same way.
    EventTriggerExtention::AddClickCallback(*trigger, [&](Engine::UI::PointerEventData& data) {
        ++second;
        seen = &data;
    });
    EventTriggerExtention::AddCallback(
        *trigger, [&] { ++downs; }, Engine::UI::EventTriggerType::PointerDown);
    // Each call adds its own entry, even for an event type that already has one, so the two click
    // callbacks stay apart and keep the order of the calls.
    ASSERT_EQ(trigger->triggers().size(), 3u);
    EXPECT_EQ(trigger->triggers()[0].eventID, Engine::UI::EventTriggerType::PointerClick);
    EXPECT_EQ(trigger->triggers()[2].eventID, Engine::UI::EventTriggerType::PointerDown);
    Engine::UI::PointerEventData click{};
    trigger->OnPointerClick(click);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Comparing addresses shows that the handler gets the very event object that was sent, not a
    // copy.
    EXPECT_EQ(seen, &click);
    EXPECT_EQ(downs, 0);
    // The handler type decides what runs, not the event data: the same object sent as a press
    // reaches only the PointerDown entry.
    trigger->OnPointerDown(click);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(first, 1);
}

} // namespace
