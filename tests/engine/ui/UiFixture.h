/*
 * Gives each test a headless app with an empty scene, short ways to build canvases and elements in
 * it, and ways to ask where they lie on screen and what a pointer would hit. Tests build first,
 * run a frame and then ask for rectangles. The screen's size and safe area are static and outlive
 * the app, so the fixture puts them back after each test.
 */
#pragma once
// A headless application with an empty scene at a chosen screen size, and helpers that build UI objects.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() { app.LoadScene("UI", R"({"objects":[]})"); }
    // Widget tests aim at fixed pixels of a 1920 x 1080 screen, so a size chosen here must not
    // leak into them. This body runs before the app member is destroyed.
    ~UiTest() override {
        Engine::Screen::SetSize(1920, 1080);
        Engine::Screen::ResetSafeArea();
    }

    static void SetScreen(int width, int height) {
        Engine::Screen::SetSize(width, height);
        Engine::Screen::ResetSafeArea();
    }

    Engine::UI::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Engine::Object* o = Engine::Object::Create(name);
        Engine::UI::RectTransform::Ensure(*o);
        auto* canvas = o->AddComponent<Engine::UI::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle under `parent`: anchors, size, anchored position and pivot as given.
    static Engine::Object* Element(const std::string& name, Engine::Object* parent, Engine::Vector2 anchorMin,
                                   Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta,
                                   Engine::Vector2 position = {0, 0}, Engine::Vector2 pivot = {0.5f, 0.5f}) {
        Engine::Object* o = Engine::Object::Create(name, parent);
        auto& rt = Engine::UI::RectTransform::Ensure(*o);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        // With the anchors together this is the size itself. With them apart it is added to the
        // span between them, so {0, 0} then fills that span.
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // The same with an image on it (a raycast target).
    static Engine::Object* Panel(const std::string& name, Engine::Object* parent, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta,
                                 Engine::Vector2 position = {0, 0}) {
        Engine::Object* o = Element(name, parent, anchorMin, anchorMax, sizeDelta, position);
        o->AddComponent<Engine::UI::Image>();
        return o;
    }

    static Engine::Rect ScreenRect(const Engine::Object* o) {
        Engine::Rect r;
        // An ASSERT can't be used in a function that returns a value, so a failed lookup marks the
        // test as failed and hands back the rectangle as it is.
        EXPECT_TRUE(Engine::UI::UISystem::TryGetScreenRect(*o, r)) << o->name();
        return r;
    }

    static std::string HitName(Engine::Vector2 p) {
        const auto hit = Engine::UI::UISystem::Raycast(p);
        // A dash stands for no hit, so tests can compare plain names.
        return hit.isValid() ? hit.gameObject->name() : std::string("-");
    }

    HeadlessApp app;
};

inline void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

} // namespace Testing
