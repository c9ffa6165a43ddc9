#pragma once
// The UI's frame work: the canvases that are enabled, the layout pass that resolves every rect
// transform from the screen down, the draw order, and the hit test.
//
// The layout runs at the end of every frame for the canvases in which something moved, and before a hit
// test whenever the UI changed since the last pass (a setter of the toolkit marks it dirty) or a new frame
// began. Transforms moved directly between two hit tests of one frame are seen after Refresh().
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Object;
}

namespace Engine::UI {

class Canvas;
class Graphic;
class RectTransform;

// One UI element under a point, topmost first in RaycastAll's list.
struct RaycastResult {
    Ref<Object> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition{0, 0};
    int sortingOrder = 0;
    // Draw order across all canvases: higher is drawn later, on top.
    int depth = 0;
    [[nodiscard]] bool isValid() const { return gameObject.IsNotNull(); }
};

class UISystem {
public:
    // Canvases join while they are enabled.
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);
    // Something that affects layout, drawing or hit testing changed.
    static void MarkDirty();
    // Lays everything out now when the UI changed or a new frame began.
    static void Update();
    // Lays out, now, every canvas in which something moved or changed since its last pass (the end of
    // every frame does this).
    static void Refresh();
    // Lays everything out now.
    static void ForceUpdate();

    // The raycast-target graphics under a screen point, topmost first. Hidden objects, disabled graphics,
    // graphics that are not raycast targets and graphics under a canvas group that does not block raycasts
    // are passed over; a mask clips what lies below it.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    [[nodiscard]] static RaycastResult Raycast(Vector2 screenPoint);

    // The object's rectangle in screen pixels (the bounds of its corners) as of the last layout; false when
    // the object is not under an enabled screen-space canvas or is hidden.
    [[nodiscard]] static bool TryGetScreenRect(const Object& object, Rect& out);
    // The canvas that draws the object (its nearest enabled canvas), or none.
    [[nodiscard]] static Canvas* CanvasOf(const Object& object);

    // Every drawn graphic, back to front (for a renderer).
    [[nodiscard]] static std::vector<Graphic*> GraphicsInDrawOrder();
    // The same into `out` (cleared first), so a renderer can reuse one list every frame.
    static void GraphicsInDrawOrder(std::vector<Graphic*>& out);

    // Every enabled root canvas with each object's screen rectangle, texts and states.
    [[nodiscard]] static nlohmann::ordered_json Dump();

    // Counts for tests and benchmarks.
    [[nodiscard]] static size_t NodeCount();
    [[nodiscard]] static int LayoutPasses();
    // Forgets every canvas (the application shuts down).
    static void Reset();
};

} // namespace Engine::UI
