#pragma once

namespace Common::Scene {

class ISceneController {
public:
    virtual ~ISceneController() = default;
    // True while the game is starting; the interstitial pacing shows nothing then.
    [[nodiscard]] virtual bool IsStartNow() const = 0;
};

} // namespace Common::Scene
