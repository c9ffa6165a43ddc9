#pragma once
// The upgrade window: the gold held, one row per upgradeable item under the container, the buy buttons
// placed in the template and the close button. It reports a row's buy tap with the row's index.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/Upgrades/Data/UpgradeConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Core::Tech::UI {
class UIController;
}
namespace Core::Health::Data::Events {
class DynamicBuyButtonInfo;
}

namespace Core::Upgrades {

class DynamicBuyButton;
class UpgradeElementUI;

// What one row shows.
struct UpgradeRowData {
    int32_t index = 0;
    Core::Upgrades::Data::UpgradeLevelConfig record;
    Engine::UI::SpritePtr icon;
    float progress = 0;
};

class UpgradeWindow final : public App::Core::Windows::Runtime::Components::SimpleWindowGraphics {
public:
    void Awake() override;
    void OnDestroy() override;

    // Makes a row for each index not yet shown, under the container, in the order given.
    void BuildRows(Core::Tech::UI::UIController& factory, const std::vector<UpgradeRowData>& rows);
    // Price, icon, progress, title and tip of each row shown; data for an index without a row is skipped.
    void Refresh(const std::vector<UpgradeRowData>& rows);
    void SetMoney(int64_t gold);
    // The buy buttons of the template with the info's key take its cost text.
    void UpdateBuyInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info);
    [[nodiscard]] UpgradeElementUI* Row(int32_t index) const;
    [[nodiscard]] std::vector<int32_t> RowOrder() const;

    Engine::Event<int32_t> OnBuyClick;
    Engine::Event<> CloseClick;

    Engine::Ref<Engine::UI::Button> m_Close;
    Engine::Ref<Engine::UI::Text> m_Currency;
    Engine::Ref<Engine::UI::RectTransform> m_Container;
    std::vector<Engine::Ref<DynamicBuyButton>> m_DynamicBuyButtons;

private:
    struct RowEntry {
        int32_t index = 0;
        Engine::Ref<UpgradeElementUI> view;
        Engine::ScopedConnection buy;
    };
    std::vector<RowEntry> m_Rows;
    Engine::ScopedConnection m_CloseClick;
};

} // namespace Core::Upgrades
