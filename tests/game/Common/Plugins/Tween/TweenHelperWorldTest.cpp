// The fades and colour tweens of world sprites and materials, with their guards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Plugins/Tween/TweenHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using Common::Plugins::TweenHelper;
using Engine::Color;
using Engine::Tweens;

namespace {

// Holds one sprite on a detached object and one shared material. Within each start colour the four
// channels differ, so a fade that touched or swapped a wrong channel would show in the comparison.
class TweenHelperWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweens::Clear();
        object = Engine::Object::CreateDetached("sprite");
        sprite = object->AddComponent<Engine::SpriteRenderer>();
        sprite->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        material = std::make_shared<Engine::Material>("Tinted");
        material->SetColor(Color(0.1f, 0.3f, 0.5f, 1.0f));
    }
    void TearDown() override { Tweens::Clear(); }
    static void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            Tweens::Update(dt, dt);
        }
    }

    std::unique_ptr<Engine::Object> object;
    Engine::SpriteRenderer* sprite = nullptr;
    // The only owner of the material in these tests. A tween does not keep it alive, so resetting
    // this pointer destroys it.
    Engine::MaterialPtr material;
};

const std::string SpriteGone(TweenHelper::SpriteRendererGone);
const std::string MaterialGone(TweenHelper::MaterialGone);

TEST_F(TweenHelperWorldTest, FadesMoveOnlyTheAlphaAndTheSpritesColourMovesEverything) {
    TweenHelper::TweenDOFade(sprite, 0.25f, 0.5f);
    TweenHelper::TweenDOFade(material, 0.5f, 0.5f);
    Step(2);
    // Changed on the way: a fade keeps the red, green and blue it started from.
    sprite->SetColor(Color(1, 1, 1, sprite->color().a));
    material->SetColor(Color(1, 1, 1, material->color().a));
    // Two steps before and five here make 0.7 s, which is past the 0.5 s end.
    Step(5);
    EXPECT_EQ(sprite->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(material->color(), Color(0.1f, 0.3f, 0.5f, 0.5f));
    // Unlike a fade, this drives all four channels, so the alpha moves as well, from 0.25 to 0.5.
    TweenHelper::TweenDOColor(sprite, Color(1, 0, 0, 0.5f), 0.5f);
    Step(6);
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
}

TEST_F(TweenHelperWorldTest, ATargetGoneOnTheWayIsReportedOnEveryLaterUpdateAndTheTweenStillCompletes) {
    Engine::LogCapture log;
    int completed = 0;
    TweenHelper::TweenDOFade(sprite, 0.0f, 0.5f).OnComplete([&] { ++completed; });
    TweenHelper::TweenDOColor(sprite, Color(0, 1, 0, 1), 0.5f).OnComplete([&] { ++completed; });
    TweenHelper::TweenDOFade(material, 0.0f, 0.5f).OnComplete([&] { ++completed; });
    Step(2);
    // 0.2 s of the 0.5 s have run by now. Three updates remain, and each tween looks for its
    // target again on each of them.
    object.reset();
    material.reset();
    Step(3);
    // Two sprite tweens times three updates make 6; the single material tween makes 3.
    EXPECT_EQ(log.Count(SpriteGone), 6u);
    EXPECT_EQ(log.Count(MaterialGone), 3u);
    EXPECT_TRUE(log.Contains(SpriteGone, Engine::LogType::Error));
    // Losing the target does not cancel a tween, so code waiting on OnComplete still gets its
    // call.
    EXPECT_EQ(completed, 3);
}

TEST_F(TweenHelperWorldTest, ATargetGoneAtTheStartIsReportedByItsGetterAndEveryWrite) {
    // Both handles are made while their targets live and the targets are destroyed afterwards, so
    // the wrappers receive handles that once were valid, not empty ones.
    const Engine::Ref<Engine::SpriteRenderer> handle(sprite);
    const TweenHelper::MaterialTarget released(material);
    object.reset();
    material.reset();
    Engine::LogCapture log;
    int completed = 0;
    TweenHelper::TweenDOFade(handle, 0.5f, 0.3f).OnComplete([&] { ++completed; });
    TweenHelper::TweenDOFade(released, 0.5f, 0.3f).OnComplete([&] { ++completed; });
    Step(5);
    // The getter once, the setter on each of the three updates.
    EXPECT_EQ(log.Count(SpriteGone), 4u);
    // For either kind of target, one read and three writes over 0.3 s give 4. Steps four and five
    // come after the end and log nothing.
    EXPECT_EQ(log.Count(MaterialGone), 4u);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenHelperWorldTest, KillingASpritesOrAMaterialsTweensReachesThemThroughTheirTarget) {
    Engine::Tween fade = TweenHelper::TweenDOFade(sprite, 0.0f, 1.0f);
    Engine::Tween colour = TweenHelper::TweenDOColor(sprite, Color(0, 0, 0, 1), 1.0f);
    Engine::Tween tint = TweenHelper::TweenDOFade(material, 0.0f, 1.0f);
    // The Ref is built afresh here, so tweens are matched by the sprite they belong to and not by
    // the handle they were created with. The material's tween has another target and survives.
    EXPECT_EQ(Tweens::Kill(Engine::TweenTarget(Engine::Ref<Engine::SpriteRenderer>(sprite))), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(colour.IsActive());
    EXPECT_TRUE(tint.IsActive());
    // A material is identified by its address, so the raw pointer is enough as a key.
    EXPECT_EQ(Tweens::Kill(Engine::TweenTarget::Key(material.get())), 1);
    EXPECT_FALSE(tint.IsActive());
}

} // namespace
