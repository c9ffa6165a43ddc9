/*
 * Gives the offer controllers their common steps: finding saved data, computing an end time,
 * making, registering, queueing and closing a window, and accepting a buy. The services are
 * injected through this type's registration, which derived controllers name as their base, while
 * the trigger controller arrives with the activation. The steps test the services they use, so a
 * missing one leads to a null result or a skipped action. What differs between offers, above all
 * the status, comes from the virtual CurrentStatus.
 */
#include "App/Meta/Offers/OfferControllerBase.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "App/Meta/Offers/OffersData.h"
#include "App/Meta/Offers/WindowPresentationController.h"
#include "Common/Data/DateHelper/DateConverter.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

using Meta::Offers::OfferControllerBase;
namespace M = Meta::Offers;

// The two saved fields are registered once here, and the three data types below take them over
// through their base.
DIGSITE_TYPE(M::OfferSaveData, "Meta.Offers.OfferSaveData")
    .Field("m_EndDate", &M::OfferSaveData::m_EndDate)
    .Field("m_Status", &M::OfferSaveData::m_Status);
DIGSITE_TYPE(M::NoAdsOfferData, "Meta.Offers.NoAdsOfferData")
    .Base<M::OfferSaveData>()
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller());
// Also implements IOfferData, unlike the other two, because its controller passes it to the offer
// builder's WithData.
DIGSITE_TYPE(M::NoAdsPlusOfferData, "Meta.Offers.NoAdsPlusOfferData")
    .Base<M::OfferSaveData>()
    .Implements<Common::Data::IData>()
    .Implements<Common::OrvanLiveOps::Offers::IOfferData>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(M::NewSomeOfferData, "Meta.Offers.NewSomeOfferData")
    .Base<M::OfferSaveData>()
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Common::OrvanLiveOps::Offers::IOfferData, "Common.OrvanLiveOps.Offers.IOfferData")
    .Module("Common");
DIGSITE_TYPE(M::OfferControllerBase, "Meta.Offers.OfferControllerBase")
    .Field("m_WindowCanvas", &OfferControllerBase::m_WindowCanvas, Tessel::Inject{})
    .Field("m_AssetLoader", &OfferControllerBase::m_AssetLoader, Tessel::Inject{})
    .Field("m_WindowsManager", &OfferControllerBase::m_WindowsManager, Tessel::Inject{})
    .Field("m_DataManager", &OfferControllerBase::m_DataManager, Tessel::Inject{})
    .Field("m_WindowPresentationController", &OfferControllerBase::m_WindowPresentationController,
           Tessel::Inject{})
    .Field("m_EventManager", &OfferControllerBase::m_EventManager, Tessel::Inject{});

namespace Meta::Offers {

namespace W = App::Core::Windows::Runtime;
using Common::OrvanLiveOps::Offers::OfferStatus;

// Denied, Wasted and Bought are the final statuses. Active is not among them, which lets a timer
// callback tell a running offer from one that has already finished.
bool OfferControllerBase::IsOver() const {
    const int32_t status = CurrentStatus();
    return status == OfferStatus::Denied || status == OfferStatus::Wasted || status == OfferStatus::Bought;
}

// Null stands both for a missing data manager and for a name the manager has no data for; the
// controllers test their data pointer before use.
Common::Data::IData* OfferControllerBase::FindData(const std::string& name) const {
    if (!m_DataManager) {
        return nullptr;
    }
    auto data = m_DataManager->GetData(name);
    return data.IsExist() ? data.Object() : nullptr;
}

// The result is a Unix time in seconds, the form in which the end date is saved. At 1000, a call
// with 500 gives 1500 and one with 30 gives 1030.
int64_t OfferControllerBase::UnixNowPlus(int64_t seconds) {
    Common::DateHelper::DateConverter converter;
    return converter.DateTimeToUnixTimeStamp(Utils::Timer::TimeMaster::UtcNow()) + seconds;
}

// An unknown key is skipped, so an offer that ends before it ever had a window can call this too.
void OfferControllerBase::CloseWindow(const std::string& key) const {
    if (m_WindowsManager && m_WindowsManager->HasWindow(key)) {
        (void)m_WindowsManager->Close(key);
    }
}

void OfferControllerBase::Queue(const std::string& key, int32_t priority) const {
    if (auto* presentation = m_WindowPresentationController.Get()) {
        presentation->AddWindow(key, priority);
    }
}

// True means that the offer was activated, not that a trigger was added: without a trigger
// controller the buy still goes through and the caller stores its final status. Before activation
// the call only logs an error, and the callers then change nothing.
bool OfferControllerBase::TakeBuy(const char* owner, const char* trigger) const {
    if (!m_IsActivated) {
        Engine::Debug::LogError(std::string("[").append(owner).append("] activate it firstly"));
        return false;
    }
    if (m_TriggerController) {
        m_TriggerController->AddTrigger(trigger);
    }
    return true;
}

Engine::Object*
OfferControllerBase::Instantiate(const ResourceManager::Runtime::StringKeyEvaluator& asset) const {
    Engine::Transform* parent = nullptr;
    // The window goes under the canvas's safe area. If a link of this chain is missing, parent
    // stays null and the object is still requested.
    if (auto* canvas = m_WindowCanvas.Get(); canvas && canvas->SafeArea() && canvas->SafeArea()->Self()) {
        parent = &canvas->SafeArea()->Self()->gameObject().transform();
    }
    Engine::Object* object = nullptr;
    // The synchronous call is made only for a template that has finished loading, so the request
    // from the controller's PreInit must have completed by now. Otherwise the error below is
    // logged and null is returned.
    if (m_AssetLoader && m_AssetLoader->IsAssetLoad<Engine::Assets::TemplateAsset>(asset)) {
        object = m_AssetLoader->InstantiateSync<Engine::Object>(asset, parent);
    }
    if (!object) {
        Engine::Debug::LogError(
            Engine::Format("[OfferController] the window \"{0}\" is not loaded", asset.RuntimeKey()));
    }
    return object;
}

// Drops an earlier declaration under the same key before making the new one, so the key leads to
// the view passed in here and not to one from a previous registration.
void OfferControllerBase::Register(const std::string& key, W::Common::IWindowGraphics* view) const {
    if (!m_WindowsManager || !view) {
        return;
    }
    (void)m_WindowsManager->Unregister(key);
    (void)m_WindowsManager->Declare(key)->Submit(W::GraphicsHandle(view));
}

} // namespace Meta::Offers
