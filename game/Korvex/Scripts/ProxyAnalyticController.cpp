/*
 * Wraps one controller and passes each start-up step on to it, returning its status unchanged.
 * With no controller set, the three steps report plain success.
 */
#include "Korvex/Scripts/ProxyAnalyticController.h"

#include "Korvex/Scripts/TypeNames.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Logging::ProxyAnalyticController, "Common.Logging.ProxyAnalyticController")
    .Module("Korvex")
    .Implements<Korvex::IProxyEntity>();

namespace Common::Logging {

void ProxyAnalyticController::SetEntity(Korvex::IControlEntity* entity) {
    m_Controller = entity;
    // Dereferencing gives typeid the controller's runtime class rather than the interface, and the
    // null check comes first because typeid of a dereferenced null pointer throws.
    m_Name = entity ? Korvex::Detail::SimpleClassName(typeid(*entity)) : std::string();
}

Korvex::OperationStatus ProxyAnalyticController::PreInit() {
    return m_Controller ? m_Controller->PreInit() : Korvex::OperationStatus::Success();
}

Korvex::OperationStatus ProxyAnalyticController::Initing() {
    Engine::Debug::Log(m_Name);
    return m_Controller ? m_Controller->Initing() : Korvex::OperationStatus::Success();
}

Korvex::OperationStatus ProxyAnalyticController::PostInit() {
    return m_Controller ? m_Controller->PostInit() : Korvex::OperationStatus::Success();
}

} // namespace Common::Logging
