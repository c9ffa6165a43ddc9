// Layout and hit testing of a UI of about 500 elements: a screen of ten panels, each a grid of 24 items
// with an icon, a label and a button, plus a vertical list.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using Engine::Object;
using Engine::Vector2;
using namespace Engine::UI;

Object* Rect(const std::string& name, Object* parent, Vector2 min, Vector2 max, Vector2 size,
             Vector2 pos = {0, 0}) {
    Object* o = Object::Create(name, parent);
    auto& rt = RectTransform::Ensure(*o);
    rt.SetAnchors(min, max);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

// The screen size is global, so the destructor sets it back to 1920 by 1080 and the next user does
// not inherit the portrait size. The app member is built before the constructor body and destroyed
// after the destructor body, so it is there for both.
struct BigUi {
    Testing::HeadlessApp app;
    BigUi() {
        Engine::Screen::SetSize(1080, 1920);
        app.LoadScene("Bench", R"({"objects":[]})");
        Object* canvasObject = Object::Create("Canvas");
        RectTransform::Ensure(canvasObject[0]);
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetScaleMode(ScaleMode::ScaleWithScreenSize);
        // Equal to the screen size set above, so the canvas starts out at its reference size.
        canvas->SetReferenceResolution({1080, 1920});
        for (int p = 0; p < 10; ++p) {
            // Panels are 180 high and 190 apart, which leaves gaps of 10: the offset is -90 for
            // panel 0 and -1800 for panel 9.
            Object* panel = Rect("Panel" + std::to_string(p), canvasObject, {0, 1}, {1, 1}, {0, 180},
                                 {0, -90.0f - 190.0f * static_cast<float>(p)});
            panel->AddComponent<Image>();
            auto* grid = panel->AddComponent<GridLayoutGroup>();
            grid->SetCellSize({80, 80});
            grid->SetSpacing({8, 8});
            grid->SetConstraint(GridConstraint::FixedColumnCount);
            grid->SetConstraintCount(8);
            // Sixteen items in 8 columns make two rows, 80 + 8 + 80 = 168 high, which fits the
            // panel's 180. With a label and an icon per item, a panel comes to 49 objects; ten
            // panels, the canvas, the header and its 8 tabs make 500.
            for (int i = 0; i < 16; ++i) {
                Object* item = Rect("Item" + std::to_string(i), panel, {0, 1}, {0, 1}, {80, 80});
                item->AddComponent<Image>();
                item->AddComponent<Button>();
                Object* label = Rect("Label", item, {0, 0}, {1, 0}, {0, 24}, {0, 12});
                auto* text = label->AddComponent<Text>();
                text->SetText("Item " + std::to_string(i));
                // Labels and icons are left out of hit testing, so that they don't take the hit
                // from the item they lie on.
                text->SetRaycastTarget(false);
                Object* icon = Rect("Icon", item, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
                icon->AddComponent<Image>()->SetRaycastTarget(false);
            }
        }
        Object* header = Rect("Header", canvasObject, {0, 0}, {1, 0}, {0, 100}, {0, 50});
        // Tabs get no size of their own; their anchors cut the header into eighths, tab 0 from 0
        // to 0.125 and tab 7 from 0.875 to 1.
        for (int i = 0; i < 8; ++i) {
            Rect("Tab" + std::to_string(i), header, {0.125f * static_cast<float>(i), 0},
                 {0.125f * static_cast<float>(i + 1), 1}, {0, 0})
                ->AddComponent<Text>()
                ->SetText("Tab " + std::to_string(i));
        }
        // Lets the new components go through their first frames here, outside the timed loops.
        app.Frames(2);
    }
    ~BigUi() { Engine::Screen::SetSize(1920, 1080); }
};

// The end-of-frame pass when nothing moved: the cached trees are checked, nothing is laid out.
void BM_LayoutUnchanged(benchmark::State& state) {
    BigUi ui;
    for (auto _ : state) {
        UISystem::Refresh();
    }
    state.counters["nodes"] = static_cast<double>(UISystem::NodeCount());
}
BENCHMARK(BM_LayoutUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FullRelayout(benchmark::State& state) {
    BigUi ui;
    // The parity of this counter switches the width between 1080 and 1180, so from the second pass
    // on the size differs from the pass before.
    int i = 0;
    for (auto _ : state) {
        // A new screen size moves and resizes everything.
        Engine::Screen::SetSize(1080 + (i++ % 2) * 100, 1920);
        UISystem::Refresh();
    }
    state.counters["nodes"] = static_cast<double>(UISystem::NodeCount());
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMicrosecond);

void BM_StructureRebuild(benchmark::State& state) {
    BigUi ui;
    Object* canvas = ui.app.Find("Canvas");
    int i = 0;
    for (auto _ : state) {
        // A child added and removed: the cached tree is rebuilt.
        canvas->transform().GetChild(0)->SetSiblingIndex(i++ % 2 == 0 ? 9 : 0);
        UISystem::ForceUpdate();
    }
}
BENCHMARK(BM_StructureRebuild)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    BigUi ui;
    // Brings the layout up to date first, so the loop times hit tests alone.
    UISystem::ForceUpdate();
    int i = 0;
    for (auto _ : state) {
        // Unequal strides sweep the points across the screen, with x in 0 to 1079 and y in 21 to
        // 1920. Pass 30 tests (30, 330): 1110 % 1080 = 30 and 1920 - 1590 = 330.
        const Vector2 p(static_cast<float>((i * 37) % 1080), static_cast<float>(1920 - (i * 53) % 1900));
        benchmark::DoNotOptimize(UISystem::Raycast(p));
        ++i;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// One frame of a UI where nothing changed: the event system, the frame's layout and one hit test.
void BM_FrameUnchanged(benchmark::State& state) {
    BigUi ui;
    for (auto _ : state) {
        ui.app.Frames(1);
        // The point stays the same, so differences between frames don't come from what is hit.
        benchmark::DoNotOptimize(UISystem::Raycast({500, 1500}));
    }
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
