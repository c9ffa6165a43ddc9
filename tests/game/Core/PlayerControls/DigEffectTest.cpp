/*
 * Plays pooled dig effects in a small scene: an event on the bus makes the controller take a copy
 * of its template from the pool and play it at the last dig point, and two seconds later the copy
 * is idle again. EffectScene wires the bus and the pools into the controller before Initing. The
 * tests then read the outcome from the pool's idle count, the copies in the scene and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/EventManager/EventManager.h"
#include "Core/DigEffect/DigEffect.h"
#include "Core/DigEffect/DigEffectController.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolController.h"
#include "HeadlessApp.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using Core::DigEffect::DigEffectController;

// Without the effect an Engine.Light takes the component's place, so the template still exists and
// can be copied but carries no DigEffect.
std::string Scene(bool withEffect) {
    const std::string effect = withEffect ? R"({"type": "Core.DigEffect.DigEffect", "fields": {
                            "m_ParticleSystem": "DigEffectController/Effect/Dust",
                            "m_ParticleSystemS": "DigEffectController/Effect/Stones"}})"
                                          : R"({"type": "Engine.Light"})";
    return R"({"name": "CoreScene", "objects": [
      {"name": "DigEffectController", "components": [{"type": "Core.DigEffect.DigEffectController", "fields": {
          "m_ShovelEffectPrefab": "DigEffectController/Effect"}}],
       "children": [{"name": "Effect", "active": false, "components": [)" +
           effect + R"(],
           "children": [
             {"name": "Dust", "components": [{"type": "Engine.ParticleSystem", "fields": {"m_PlayOnAwake": false}}]},
             {"name": "Stones", "components": [{"type": "Engine.ParticleSystem", "fields": {"m_PlayOnAwake": false}}]}
           ]}]}]})";
}

struct EffectScene {
    explicit EffectScene(bool withEffect = true) {
        bus.Init();
        pools.Init();
        app.LoadScene("CoreScene", Scene(withEffect));
        controller = Engine::FindObjectOfType<DigEffectController>(true);
        // The scene's JSON names only the template, so both services are set by hand before
        // Initing, after which the tests find the pool filled.
        controller->m_PoolController = &pools;
        controller->m_EventManager = &bus;
        (void)controller->Initing();
    }
    [[nodiscard]] size_t Idle() const { return controller->EffectPool()->InactiveCount(); }

    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    Core::Pool::PoolController pools;
    DigEffectController* controller = nullptr;
};

TEST(DigEffect, EachEndOfTheDigAnimationPlaysAnEffectAtTheLastDigPointForTwoSeconds) {
    EffectScene s;
    ASSERT_TRUE(s.controller->EffectPool());
    EXPECT_EQ(s.controller->EffectPool()->PoolId(), "ShovelDigEffect");
    EXPECT_EQ(s.Idle(), 10u);
    EXPECT_NE(s.app.Find("DigEffectController/DigEffects/Effect_0"), nullptr);

    // The events carry no position: both effects below take the point stored by this one call.
    s.controller->CreateDigEffect({1, -2, 3}, Engine::Quaternion(1, 0, 0, 0));
    s.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    s.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    EXPECT_EQ(s.Idle(), 8u);
    int playing = 0;
    // Idle copies stay under the same parent, so only the active ones count as playing.
    for (const auto& copy : s.app.Find("DigEffectController/DigEffects")->children()) {
        if (!copy->activeSelf()) {
            continue;
        }
        ++playing;
        EXPECT_EQ(copy->transform().position(), Engine::Vector3(1, -2, 3));
        for (auto* emitter : copy->GetComponentsInChildren<Engine::ParticleSystem>()) {
            EXPECT_TRUE(emitter->isPlaying());
        }
    }
    EXPECT_EQ(playing, 2) << "two ends in a row, two effects at the same point";

    // 1.9 s is just short of the two seconds; the 0.2 s after it brings the total to 2.1 s, just
    // past them.
    s.app.Seconds(1.9);
    EXPECT_EQ(s.Idle(), 8u);
    s.app.Seconds(0.2);
    EXPECT_EQ(s.Idle(), 10u) << "each copy is back two seconds later";
}

TEST(DigEffect, TemplateWithoutTheEffectIsReportedAndHandedBackAtOnce) {
    EffectScene s(false);
    s.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    EXPECT_TRUE(s.app.log().Contains("DigEffect component not found on prefab!", Engine::LogType::Error));
    // No time has passed since the event, so this copy did not wait out the two seconds.
    EXPECT_EQ(s.Idle(), 10u);
}

TEST(DigEffect, PoolGoesWithTheSceneAndLateReturnsDoNothing) {
    EffectScene s;
    s.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>();
    s.app.LoadScene("Other", R"({"name": "Other", "objects": []})");
    // Three seconds outlast the two-second return, which therefore falls due after the scene and
    // its pool are gone.
    s.app.Seconds(3);
    EXPECT_FALSE(s.pools.HasPool("ShovelDigEffect"));
    s.bus.TriggerEvent<Core::DigEffect::OnEndDigAnimation>(); // nobody listens any more
    EXPECT_FALSE(s.app.log().Contains("already exists"));
}

} // namespace
