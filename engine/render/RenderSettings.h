#pragma once
// The scene-wide look: the sky colour and the ambient light, read from "Render/Environment.json"
// ({"sky": [r, g, b], "ambient": [r, g, b]}) on first use; code may change them at run time.
#include "engine/core/Math.h"

namespace Engine {

class RenderSettings {
public:
    [[nodiscard]] static Color skyColor();
    static void SetSkyColor(const Color& c);
    [[nodiscard]] static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    // Forgets run-time changes; the file is read again on next use.
    static void Reset();
};

} // namespace Engine
