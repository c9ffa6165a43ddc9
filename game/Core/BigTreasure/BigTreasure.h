#pragma once
// A big treasure in the ground: dug out point by point through its excavation checker, takeable once the
// checker uncovers it. Its kind names a "Config/Treasure" element; its index keys its save entry.
#include <cstdint>
#include <vector>

#include "Core/BigTreasure/MeshExcavationChecker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Highlight::View {
class BigTreasureHighlightView;
}

namespace Trevik::Lunvar {

class BigTreasure final : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsCanCollect() const { return m_IsCanCollect; }
    [[nodiscard]] int32_t GetIndex() const { return Index; }
    [[nodiscard]] bool IsInit() const { return m_IsInit; }
    // Fresh points: initialises the treasure on the first call (terrain test, target count, highlight).
    std::vector<Core::BigTreasure::ExcavationPoint> GetPoints();
    // Saved points, unless already initialised.
    void SetPointInfoAndInit(const std::vector<Core::BigTreasure::ExcavationPoint>& points);
    [[nodiscard]] Core::BigTreasure::MeshExcavationChecker* Checker() const { return m_Checker.Get(); }
    [[nodiscard]] Core::Highlight::View::BigTreasureHighlightView* HighlightView() const {
        return m_HighlightView.Get();
    }

    int32_t TreasureId = 0;
    int32_t Index = 0;
    // Where OnFoundBigTreasure goes; the controller sets it.
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void InitTreasure();
    void Hook();

    Engine::Ref<Core::BigTreasure::MeshExcavationChecker> m_Checker;
    Engine::Ref<Core::Highlight::View::BigTreasureHighlightView> m_HighlightView;
    Engine::ScopedConnection m_OnUncover;
    Engine::ScopedConnection m_OnFound;
    bool m_IsCanCollect = false;
    bool m_IsInit = false;
};

} // namespace Trevik::Lunvar
