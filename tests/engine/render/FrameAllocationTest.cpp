// A warm frame of a scene with every kind of drawn thing allocates nothing on the heap.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Testing {
namespace {

using namespace Engine;

TEST_F(RenderTest, AWarmFrameAllocatesNothing) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "the sanitizer owns operator new";
    }
    Object* t = Object::Create("Terrain");
    auto* terrain = t->AddComponent<TerrainRuntime>();
    terrain->m_ExtentMin = {-8, -4, -8};
    terrain->m_ExtentMax = {8, 4, 8};
    MakeCamera({0, 4, -10}, {20, 0, 0}, {0, 0, 0, 1});
    Object* sun = Object::Create("Sun");
    sun->AddComponent<Light>()->SetType(LightType::Directional);
    for (int i = 0; i < 10; ++i) {
        MakeMesh(i % 2 ? "Sphere" : "Cube", {static_cast<float>(i) - 5, 1, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 1});
        Object::Create("Lamp" + std::to_string(i))->AddComponent<Light>();
    }
    Object* spot = Object::Create("Flashlight");
    spot->AddComponent<Light>()->SetType(LightType::Spot);
    auto* sparks = Object::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->SetRateOverTime(50);
    Object* canvas = Object::Create("Canvas");
    UI::RectTransform::Ensure(*canvas);
    canvas->AddComponent<UI::Canvas>();
    Object* panel = Object::Create("Panel", canvas);
    UI::RectTransform::Ensure(*panel).SetSizeDelta({200, 100});
    panel->AddComponent<UI::Image>();
    panel->AddComponent<UI::Mask>();
    Object* label = Object::Create("Label", panel);
    UI::RectTransform::Ensure(*label).SetSizeDelta({180, 40});
    auto* text = label->AddComponent<UI::Text>();
    text->SetText("Gold: <b>1200</b> <color=#ff0000>hot</color>");
    // A dial filled round its centre, rebuilt every frame.
    Object* dial = Object::Create("Dial", canvas);
    UI::RectTransform::Ensure(*dial).SetSizeDelta({60, 60});
    auto* fill = dial->AddComponent<UI::Image>();
    fill->SetType(UI::ImageType::Filled);
    fill->SetFillMethod(UI::FillMethod::Radial360);
    fill->SetFillAmount(0.7f);
    // A price sign standing in the world.
    Object* sign = Object::Create("Sign");
    sign->transform().SetPosition({0, 2, -4});
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    UI::RectTransform::Ensure(*sign).SetSizeDelta({200, 100});
    sign->AddComponent<UI::Canvas>()->SetRenderMode(UI::RenderMode::WorldSpace);
    Object* price = Object::Create("Price", sign);
    UI::RectTransform::Ensure(*price).SetSizeDelta({200, 100});
    price->AddComponent<UI::Text>()->SetText("100$");
    app.Frames(10);
    // A hole where chunks meet: the flat ground around it is drawn in one call, the dug chunks in their own.
    terrain->Carve({0, 0, 0}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, 4.0f);
    std::string error;
    Render::Renderer* r = Render::Renderer::GetOffscreen(error);
    ASSERT_NE(r, nullptr) << error;
    for (int i = 0; i < 3; ++i) {
        r->RenderFrame(kWidth, kHeight, true);
    }
    ASSERT_GT(sparks->particleCount(), 0);
    size_t allocations = 0;
    {
        CountingAllocations counting;
        r->RenderFrame(kWidth, kHeight, true);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0u);
    // The flat ground, at least four dug chunks, two meshes, the particles, the sign and the UI.
    EXPECT_GT(r->stats().drawCalls, 9);
}

} // namespace
} // namespace Testing
