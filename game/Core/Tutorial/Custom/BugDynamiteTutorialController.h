/*
 * Declares a controller driven by signals alone, with no per-frame update: gold changes toggle the
 * hint and a purchase ends the step.
 */
#pragma once
// Step 7: while the player holds 100 gold or more, shows the hint to buy dynamite; buying it completes
// the step.
#include <cstdint>
#include <string>

#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class BugDynamiteTutorialController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    // Inclusive: exactly 100 shows the hint, 99 hides it.
    static constexpr int64_t kGoldForHint = 100;

    void Init() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsTutorialStart() const { return m_IsTutorialStart; }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    // Not owned; its liveness is checked before the handlers are removed.
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void StartTutorial();
    void OnCurrencyValueChange();
    void OnBuyComplete(const std::string& key);
    [[nodiscard]] int64_t Gold() const;
    void UnsubscribeAll();

    // True while the hint is up, not once the step is done: it falls back to false when gold drops
    // or dynamite is bought.
    bool m_IsTutorialStart = false;
    bool m_Subscribed = false;
};

} // namespace Core::Tutorial::Custom
