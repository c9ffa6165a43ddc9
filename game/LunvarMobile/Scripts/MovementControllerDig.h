#pragma once
// The record of one animated carve, kept until the dig state's exit runs it.
#include <functional>

#include "LunvarMobile/Scripts/MovementController.h"

namespace Trevik::Lunvar {

struct MovementController::PendingCarve {
    Engine::Vector3 point{0.0f};
    float size = 0;
    Engine::Terrain::BrushKind brush = Engine::Terrain::BrushKind::Sphere;
    int32_t texture = 1;
    float opacity = 1;
    bool isDigForward = true;
};

} // namespace Trevik::Lunvar
