/*
 * Drives the UI variants of the tween wrappers by hand and checks their end values and how they
 * treat targets that vanish. The fixture builds a detached object with a rectangle and a canvas
 * group; a test creates tweens, advances the shared tween engine through Step and reads the
 * components back. That engine is static state, so it is cleared before and after each test. Some
 * targets are destroyed before their tween is made and one halfway through it, and the captured
 * log then tells how often the wrapper noticed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Plugins/Tween/TweenHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Common::Plugins::TweenHelper;
using Engine::Tweens;

namespace {

class TweenHelperUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweens::Clear();
        object = Engine::Object::CreateDetached("target");
        target = &object->transform();
        rect = &Engine::UI::RectTransform::Ensure(*object);
        rect->SetAnchoredPosition({10, 20});
        rect->SetSizeDelta({100, 50});
        group = object->AddComponent<Engine::UI::CanvasGroup>();
    }
    void TearDown() override { Tweens::Clear(); }

    // Passes dt for both time arguments of the update, so it makes no difference which of the two
    // a tween follows. A 0.5 s tween needs five steps of 0.1 s; steps beyond the end leave the
    // value alone.
    static void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            Tweens::Update(dt, dt);
        }
    }

    // Owns the object. The raw pointers below point into it and dangle as soon as a test resets
    // it.
    std::unique_ptr<Engine::Object> object;
    Engine::Transform* target = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
};

const std::string GroupGone(TweenHelper::CanvasGroupGone);
const std::string ImageGone(TweenHelper::ImageGone);
const std::string TextGone(TweenHelper::TextGone);

} // namespace

TEST_F(TweenHelperUiTest, RectangleAndGroupVariantsEndOnTheirEndValues) {
    TweenHelper::TweenDOAnchorPosX(rect, 40, 0.5f);
    // The last argument turns on snapping to whole numbers: 30.4 ends as 30 and 60.6 as 61.
    TweenHelper::TweenDOSizeDelta(rect, {30.4f, 60.6f}, 0.5f, true);
    TweenHelper::TweenDOFade(group, 0.25f, 0.5f);
    Step(10);
    // Only x was tweened, so y keeps the 20 from SetUp.
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(40, 20));
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(30, 61));
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);

    TweenHelper::TweenDOAnchorPos(rect, {-5, 5}, 0.5f);
    Step(10);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(-5, 5));
    TweenHelper::TweenDOAnchorPosY(rect, 9, 0.5f);
    Step(10);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(-5, 9));
}

TEST_F(TweenHelperUiTest, PivotXLogsItsNameOnEveryCall) {
    Engine::LogCapture log;
    TweenHelper::TweenDOPivotX(rect, 0.0f, 0.2f);
    TweenHelper::TweenDOPivotX(rect, 1.0f, 0.2f);
    // Both lines are there before the first Step, so the logging happens in the call itself and
    // not in an update.
    EXPECT_EQ(log.Count("TweenDOPivotX"), 2u);
    EXPECT_TRUE(log.Contains("TweenDOPivotX", Engine::LogType::Error));
    Step(5);
    // The two tweens run side by side on the same pivot, and the end value of the later one is
    // what remains.
    EXPECT_EQ(rect->pivot(), Engine::Vector2(1.0f, 0.5f));
}

TEST_F(TweenHelperUiTest, ADestroyedGroupIsReportedOnEveryLaterUpdateAndTheFadeStillCompletes) {
    Engine::LogCapture log;
    int completed = 0;
    TweenHelper::TweenDOFade(group, 0.0f, 0.5f).OnComplete([&] { ++completed; });
    Step(2);
    object.reset();
    // Two steps ran on the live group, so these three complete the 0.5 s. Each finds no group and
    // logs one line, and the last one also fires OnComplete.
    Step(3);
    EXPECT_EQ(log.Count(GroupGone), 3u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenHelperUiTest, KillingTheRectanglesTweensSparesTheFixedStartScaleOfItsObject) {
    Engine::Tween anchor = TweenHelper::TweenDOAnchorPos(rect, {0, 0}, 1.0f);
    Engine::Tween scale = TweenHelper::TweenDoScale(target, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(Engine::TweenTarget(rect)), 1);
    EXPECT_FALSE(anchor.IsActive());
    EXPECT_TRUE(scale.IsActive());
    // The scale tween can be reached neither through the rectangle nor through the transform it
    // scales, hence 0 here; code that wants to stop it has to keep the returned tween.
    EXPECT_EQ(Tweens::Kill(*target), 0);
    EXPECT_TRUE(scale.IsActive());
}

TEST_F(TweenHelperUiTest, AGroupGoneAtTheStartFadesFromTheEndValueAndDropsEveryWrite) {
    // The handle has to be taken while the group is alive, since the raw pointer is useless after
    // the reset.
    const Engine::Ref<Engine::UI::CanvasGroup> handle(group);
    object.reset();
    Engine::LogCapture log;
    int completed = 0;
    TweenHelper::TweenDOFade(handle, 0.5f, 0.3f).OnComplete([&] { ++completed; });
    Step(5);
    EXPECT_EQ(log.Count(GroupGone), 4u); // the getter once, the setter on each of the three updates
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenHelperUiTest, ImageFadeMovesOnlyTheAlphaAndColourMovesEverything) {
    auto imageObject = Engine::Object::CreateDetached("image");
    auto* image = imageObject->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    TweenHelper::TweenDOFade(image, 0.0f, 0.5f);
    Step(2);
    image->SetColor(Engine::Color(1, 1, 1, image->color().a)); // changed on the way: the fade keeps its start
    Step(5);
    // The white written halfway is gone again: the fade writes a whole colour on its updates, made
    // of the starting red, green and blue and the current alpha.
    EXPECT_EQ(image->color(), Engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
    TweenHelper::TweenDOColor(image, Engine::Color(1, 0, 0, 1), 0.5f);
    Step(6);
    EXPECT_EQ(image->color(), Engine::Color(1, 0, 0, 1));
}

TEST_F(TweenHelperUiTest, TextFadeMovesOnlyTheAlphaAndAGoneTextIsReported) {
    auto textObject = Engine::Object::CreateDetached("label");
    auto* text = textObject->AddComponent<Engine::UI::Text>();
    text->SetColor(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    TweenHelper::TweenDOFade(text, 0.25f, 0.5f);
    Step(7);
    EXPECT_EQ(text->color(), Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));

    const Engine::Ref<Engine::UI::Text> handle(text);
    textObject.reset();
    Engine::LogCapture log;
    TweenHelper::TweenDOFade(handle, 0.5f, 0.3f);
    Step(5);
    // One failed read of the start value plus three failed writes (0.3 s at 0.1 s a step) make 4.
    // The last two of the five steps find the tween finished and add nothing.
    EXPECT_EQ(log.Count(TextGone), 4u);
}

TEST_F(TweenHelperUiTest, AnImageGoneAtTheStartIsReportedByItsGetterAndEveryWrite) {
    auto imageObject = Engine::Object::CreateDetached("image");
    const Engine::Ref<Engine::UI::Image> handle(imageObject->AddComponent<Engine::UI::Image>());
    imageObject.reset();
    Engine::LogCapture log;
    int completed = 0;
    TweenHelper::TweenDOFade(handle, 0.5f, 0.3f).OnComplete([&] { ++completed; });
    Step(5);
    EXPECT_EQ(log.Count(ImageGone), 4u); // the getter once, the setter on each of the three updates
    EXPECT_EQ(completed, 1);
}
