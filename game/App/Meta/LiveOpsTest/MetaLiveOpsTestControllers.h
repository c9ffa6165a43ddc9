#pragma once
// Two checks of the meta scene that live-ops data arrived, by log lines alone: the calendar's test event,
// and the "moneyrefs" parameter at start-up and after every refresh.
#include "App/Core/MoneyRefs/MoneyRefsController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::OrvanLiveOps {
class OrvanCalendarController;
class OrvanLiveOpsContainer;
} // namespace Common::OrvanLiveOps
namespace TemplateEvents {
class IEventManager;
}

namespace Meta::LiveOpsTest {

class MetaCalendarTestController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* m_EventKey = "EventTestKey1";

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Logs the error "EventTestKey1 is active!" when the calendar has the event.
    void Init();

    Engine::Ref<Common::OrvanLiveOps::OrvanCalendarController> m_OrvanCalendarController;
};

class MetaLiveopsTestController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Reads "moneyrefs" (the reason logged as an error when there is none) and listens for refreshes.
    void Init();
    // Logs "liveops updated!" when the refresh brought "moneyrefs", else the reason as an error.
    void OnLiveopsUpdate();
    // A refresh after the scene is gone reaches nothing.
    void OnDestroy() override;

    [[nodiscard]] const Common::Localization::Dto::ListMoneyRefDto& Last() const { return m_ListMoneyRefDto; }

    Common::OrvanLiveOps::OrvanLiveOpsContainer* m_OrvanLiveOpsContainer = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    // Stores the parameter on success; logs the reason otherwise. True on success.
    bool Read();

    Common::Localization::Dto::ListMoneyRefDto m_ListMoneyRefDto;
    bool m_Subscribed = false;
};

} // namespace Meta::LiveOpsTest
