#pragma once
// The guard: the first scene that holds one sends the game to "StartScene" once; later guards remove
// themselves.
#include "engine/core/Component.h"

namespace Core::Scene {

class GoToStartScene : public Engine::Component {
public:
    void Awake() override;
};

} // namespace Core::Scene
