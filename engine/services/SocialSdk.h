#pragma once
// Stand-in for the social-platform SDK, which the game only starts: the completion arrives at the next
// frame start. Journalled like every stand-in.
#include <functional>

#include "engine/services/StandIn.h"

namespace Engine::Services {

class SocialSdk final : public StandIn {
public:
    static SocialSdk& Instance();

    void Initialize(std::function<void()> onInitialized);

private:
    SocialSdk();
};

} // namespace Engine::Services
