/*
 * Runs the boards that sell the next location and the window that confirms the purchase. Init
 * pairs each board in the scene with its configuration row, and OnUpdate colours the board the
 * player aims at. Interact remembers an available board and opens the window, whose Buy and Stay
 * events come back to OnBuy and OnStay. The remembered board is an index into m_Elements, so the
 * list and the selection have to be reset together.
 */
#include "Core/Locations/LocationMenuController.h"

#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "Core/Locations/LocationsController.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

using Core::Locations::LocationMenuController;
using Core::Locations::View::LocationBuyView;
using Core::Locations::View::LocationBuyWindow;

DIGSITE_TYPE(Core::Locations::View::LocationBuyView, "Core.Locations.View.LocationBuyView")
    .Field("m_ColorYes", &LocationBuyView::m_ColorYes)
    .Field("m_ColorNo", &LocationBuyView::m_ColorNo)
    .Field("m_ColorDisable", &LocationBuyView::m_ColorDisable)
    .Field("m_ImageHighlight", &LocationBuyView::m_ImageHighlight)
    .Field("m_TextPrice", &LocationBuyView::m_TextPrice)
    .Field("Id", &LocationBuyView::Id)
    .Field("RaycastMark", &LocationBuyView::RaycastMark);
DIGSITE_TYPE(Core::Locations::View::LocationBuyWindow, "Core.Locations.View.LocationBuyWindow")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("m_ButtonBuy", &LocationBuyWindow::m_ButtonBuy)
    .Field("m_ButtonStay", &LocationBuyWindow::m_ButtonStay);
DIGSITE_TYPE(Core::Locations::LocationMenuController, "Core.Locations.LocationMenuController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(0))
    .Field("m_LocationBuyWindow", &LocationMenuController::m_LocationBuyWindow,
           App::Core::Investment::WindowService::FastWindow(LocationMenuController::LocationBuyWindowName))
    .Field("m_Config", &LocationMenuController::m_Config, Tessel::InjectConfig{})
    .Field("m_WindowsManager", &LocationMenuController::m_WindowsManager, Tessel::Inject{})
    .Field("m_TicketCurrencyController", &LocationMenuController::m_TicketCurrencyController, Tessel::Inject{})
    .Field("m_LocationsController", &LocationMenuController::m_LocationsController, Tessel::Inject{});

namespace Core::Locations {

// --- the board ---

void View::LocationBuyView::SetHighlight(bool enable, bool available) {
    auto* image = m_ImageHighlight.Get();
    if (!image) {
        return;
    }
    if (enable) {
        // The colour is set before the image is shown, so it does not appear in the colour of an
        // earlier state. When hiding, the colour is left as it was.
        image->SetColor(available ? m_ColorYes : m_ColorNo);
    }
    // OnUpdate calls this every frame, so the object is touched only when its state really
    // changes.
    if (image->gameObject().activeSelf() != enable) {
        image->gameObject().SetActive(enable);
    }
}

void View::LocationBuyView::SetPrice(int32_t price) {
    if (m_TextPrice) {
        // The number is turned into text first, with grouped digits and no decimals, and m_Format
        // then places that text in the label. m_Format therefore receives a string, not a number.
        m_TextPrice->SetText(Engine::Format(m_Format.ToString(), Engine::Format("{0:N0}", price)));
    }
}

// --- the window ---

View::LocationBuyWindow::LocationBuyWindow()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void View::LocationBuyWindow::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void View::LocationBuyWindow::OnEnable() {
    // The clicks are connected here and dropped in OnDisable, so a closed window forwards nothing
    // and reopening it does not stack handlers. A missing button is skipped.
    if (m_ButtonBuy) {
        m_BuyClick = m_ButtonBuy->OnClick.Connect([this] { Buy.Invoke(); });
    }
    if (m_ButtonStay) {
        m_StayClick = m_ButtonStay->OnClick.Connect([this] { Stay.Invoke(); });
    }
}

void View::LocationBuyWindow::OnDisable() {
    m_BuyClick.Disconnect();
    m_StayClick.Disconnect();
}

// --- the menu ---

void LocationMenuController::Init() {
    // Starting from an empty list keeps a repeated Init from adding the boards twice. The
    // selection goes too, because its index would refer to the old list.
    m_Elements.clear();
    m_SelectedElement.reset();
    for (LocationBuyView* view : Engine::FindObjectsOfType<LocationBuyView>(true)) {
        LocationMenuElement element{Engine::Ref<LocationBuyView>(view), std::nullopt};
        if (const Data::Config::LocationConfig* row = m_Config ? m_Config->Find(view->Id) : nullptr) {
            // The row is copied into the element. A board whose Id has no row stays in the list
            // without one: it can still be highlighted, but it gets no price and is never
            // available.
            element.Config = *row;
        }
        m_Elements.push_back(std::move(element));
    }
    for (const auto& element : m_Elements) {
        element.View->SetHighlight(false, false);
        if (element.Config) {
            element.View->SetPrice(element.Config->price);
        }
    }
    Subscribe();
}

void LocationMenuController::Subscribe() {
    // Without a window nothing is connected, and the boards still highlight.
    if (auto* window = m_LocationBuyWindow.Get()) {
        m_OnBuy = window->Buy.Connect([this] { OnBuy(); });
        m_OnStay = window->Stay.Connect([this] { OnStay(); });
    }
}

void LocationMenuController::Unsubscribe() {
    m_OnBuy.Disconnect();
    m_OnStay.Disconnect();
}

void LocationMenuController::OnDestroy() {
    // Both handlers capture this, so they are cut before the controller goes away.
    Unsubscribe();
}

bool LocationMenuController::IsAvailable(const LocationMenuElement& element) const {
    const LocationBuyView* view = element.View.Get();
    if (!element.Config || !view || !m_LocationsController || !m_TicketCurrencyController) {
        return false;
    }
    // Locations are sold strictly in order: with current location 2, only the board with Id 3 can
    // be available, and only if the tickets cover its price. Locations already reached and those
    // further ahead both fail here.
    return view->Id == m_LocationsController->CurrentLocation() + 1 &&
           m_TicketCurrencyController->IsEnoughTickets(element.Config->price);
}

bool LocationMenuController::IsSelectedAndAvailable(const LocationMenuElement& element) const {
    const LocationBuyView* view = element.View.Get();
    // The aim is tested before availability, so a board the player is not looking at costs no
    // ticket check.
    return view && view->RaycastMark && view->RaycastMark->IsRaycasted() && IsAvailable(element);
}

void LocationMenuController::OnUpdate() {
    for (const auto& element : m_Elements) {
        LocationBuyView* view = element.View.Get();
        // The view is held by handle and may disappear during play; its element then stays in the
        // list and is passed over.
        if (!view) {
            continue;
        }
        const bool aimed = view->RaycastMark && view->RaycastMark->IsRaycasted();
        // An aimed board is always highlighted, and availability only picks the colour. A board
        // that is not aimed at is switched off without asking for availability.
        view->SetHighlight(aimed, aimed && IsAvailable(element));
    }
}

void LocationMenuController::Interact() {
    for (size_t i = 0; i < m_Elements.size(); ++i) {
        if (IsSelectedAndAvailable(m_Elements[i])) {
            // Stored before the window opens, because OnBuy relies on it to know which board is
            // meant. The first match in list order wins and ends the search, so one interaction
            // opens the window for one board.
            m_SelectedElement = i;
            (void)App::Core::Windows::Custom::WindowsExtensions::SafeOpen(m_WindowsManager, LocationBuyWindowName);
            return;
        }
    }
}

void LocationMenuController::OnBuy() {
    // Without a remembered board there is nothing to buy, as after OnStay has cleared the
    // selection.
    if (!m_SelectedElement || !m_TicketCurrencyController || !m_LocationsController) {
        return;
    }
    const LocationMenuElement& element = m_Elements[*m_SelectedElement];
    if (!element.Config) {
        return;
    }
    // Only a spend that went through buys the location; the window stays open until the scene goes.
    if (m_TicketCurrencyController->Spend(element.Config->price)) {
        // The id comes from the configuration row, the same row that supplied the price, so what
        // is paid for and what is selected belong together.
        m_LocationsController->SelectLocation(element.Config->id);
    }
}

void LocationMenuController::OnStay() {
    // Forgetting the board means a later Buy does nothing until Interact has chosen one again.
    m_SelectedElement.reset();
    (void)App::Core::Windows::Custom::WindowsExtensions::SafeClose(m_WindowsManager, LocationBuyWindowName);
}

} // namespace Core::Locations
