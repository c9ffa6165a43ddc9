#pragma once
// Fitting world objects to the visible area: the camera's visible size in world units, and two
// components that move or scale their object by it.
#include <cstdint>

#include "engine/core/Component.h"

namespace Core::UI::WorldObjects {

class ScreenSize {
public:
    // The visible height and width in world units of an orthographic camera centred on the origin;
    // 9.25 without a main camera.
    [[nodiscard]] static float GetScreenToWorldHeight();
    [[nodiscard]] static float GetScreenToWorldWidth();
};

class WorldObjectMover final : public Engine::Component {
public:
    enum class Axis : int32_t { Width = 0, Height = 1 };
    enum class AxisSide : int32_t { Negative = -1, Positive = 1 };

    // Width: x moves by the visible width x factor x side. Height: the whole position is scaled by the
    // visible height x factor x side. Repeats on every enable.
    void OnEnable() override;

    Axis m_PreferredAxisToMove = Axis::Width;
    AxisSide m_PreferredSideToMove = AxisSide::Negative;
    float m_MoveFactor = 0;
};

class WorldObjectScaler final : public Engine::Component {
public:
    enum class Axis : int32_t { Width = 0, Height = 1 };

    // Once: a uniform scale of the visible width (or height) over the factor.
    void Start() override;

    Axis m_PreferredAxisToScale = Axis::Width;
    float m_ScaleFactor = 1;
};

} // namespace Core::UI::WorldObjects
