#pragma once
// Persists the scene's edited terrain with every save of the records, when the app loses focus and when
// it quits (so a closed window keeps the holes too); digs still waiting to carve are carved first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TerrainRuntime;
}

namespace Core::TerrainSave {

class TerrainSave final : public Engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    // Persists the terrain of every loaded scene; the records' saves call it, so the ground on disk never
    // lags behind the saved ore and treasures.
    static void PersistLive();

    Engine::Ref<Engine::TerrainRuntime> m_TerrainRuntime;

private:
    void FinishPendingDigs();
    void Persist();
};

} // namespace Core::TerrainSave
