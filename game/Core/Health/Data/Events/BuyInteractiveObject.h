#pragma once
// An in-world buy stand ("health", "battery", "bomb"): aimed at and pressed, it asks for a purchase by its
// key; its label shows the price its feature gives it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Core::Health::Data::Events {

// string: the key of a purchase asked for.
struct OnBuy {};
// string: the key of a purchase made ("ads" for an ad restore).
struct OnBuyComplete {};

class DynamicBuyButtonInfo {
public:
    DynamicBuyButtonInfo& SetKey(std::string key) {
        m_Key = std::move(key);
        return *this;
    }
    DynamicBuyButtonInfo& SetCostText(std::string text) {
        m_CostText = std::move(text);
        return *this;
    }
    std::string m_Key;
    std::string m_CostText;
};

class BuyInteractiveObject final : public Engine::Component {
public:
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    // Raises OnBuy with the key.
    void Action();
    void UpdateInfo(const DynamicBuyButtonInfo& info);
    [[nodiscard]] const std::string& CostText() const { return m_CostText; }
    // The stand of `key` among the loaded objects (inactive ones too), or none.
    [[nodiscard]] static Engine::Ref<BuyInteractiveObject> Find(const std::string& key);

    std::string m_Key;
    Engine::Ref<Engine::UI::Text> m_TMPText;

private:
    std::string m_CostText;
};

} // namespace Core::Health::Data::Events
