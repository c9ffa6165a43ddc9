/*
 * Registers the three currency records with their saved fields. The amount and the fresh flag live
 * in the shared base CurrencyData, so two templates turn the base's member pointers into pointers
 * of each record type for the registrations to use.
 */
#include "App/Core/Currency/External/CurrencyData.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"
#include "App/Core/Currency/External/IResourceController.h"

DIGSITE_TYPE(App::Core::Currency::External::IResourceController, "App.Core.Currency.External.IResourceController");

namespace {
using App::Core::Currency::External::CurrencyData;
// The cast is needed because naming an inherited member through a derived class still gives a
// pointer to a member of the base. Converting it to the derived type is valid for these plain,
// non-virtual bases.
template <typename T> constexpr int64_t T::*ValueOf = static_cast<int64_t T::*>(&CurrencyData::m_Value);
template <typename T>
constexpr bool T::*CreatedOf = static_cast<bool T::*>(&CurrencyData::m_WasCreatedJustNow);
} // namespace

// No base type is named here, so each record lists both fields itself; a field added to
// CurrencyData must be added to all three registrations to be covered.
DIGSITE_TYPE(App::Core::Currency::External::GoldCurrencyData, "App.Core.Currency.External.GoldCurrencyData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Value", ValueOf<App::Core::Currency::External::GoldCurrencyData>)
    .Field("m_WasCreatedJustNow", CreatedOf<App::Core::Currency::External::GoldCurrencyData>);

DIGSITE_TYPE(App::Core::Currency::External::TicketCurrencyData,
             "App.Core.Currency.External.TicketCurrencyData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Value", ValueOf<App::Core::Currency::External::TicketCurrencyData>)
    .Field("m_WasCreatedJustNow", CreatedOf<App::Core::Currency::External::TicketCurrencyData>);

DIGSITE_TYPE(App::Core::Currency::External::DiamondCurrencyData,
             "App.Core.Currency.External.DiamondCurrencyData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Value", ValueOf<App::Core::Currency::External::DiamondCurrencyData>)
    .Field("m_WasCreatedJustNow", CreatedOf<App::Core::Currency::External::DiamondCurrencyData>);
