/*
 * Collects queries first and runs them only in Submit, which creates a new view on each call and
 * fills it from the target component.
 */
#pragma once
// Makes a CustomWindowGraphics on a component: its signal source and close button come from queries on
// the component.
#include <functional>
#include <memory>

#include "libs/windows/Runtime/Components/CustomWindowGraphics.h"

namespace App::Core::Windows::Runtime::Common {

template <typename T> class IWindowGraphicsBuilder {
public:
    virtual ~IWindowGraphicsBuilder() = default;
    virtual IWindowGraphicsBuilder&
    WithSignalsProducer(std::function<std::shared_ptr<SignalEventsProducer>(T&)> query) = 0;
    virtual std::shared_ptr<IWindowGraphics> Submit() = 0;
};

template <typename T> class GenericWindowGraphicsBuilder final : public IWindowGraphicsBuilder<T> {
public:
    explicit GenericWindowGraphicsBuilder(T& target) : m_Target(&target) {}

    // Returns the concrete builder rather than the interface, so a chain can go on to
    // WithCloseButton, which the interface does not have.
    GenericWindowGraphicsBuilder&
    WithSignalsProducer(std::function<std::shared_ptr<SignalEventsProducer>(T&)> query) override {
        m_SignalsProducerQuery = std::move(query);
        return *this;
    }
    GenericWindowGraphicsBuilder& WithCloseButton(std::function<Engine::UI::Button*(T&)> query) {
        m_CloseButtonQuery = std::move(query);
        return *this;
    }
    // The view; its signal source first, then its close button.
    std::shared_ptr<IWindowGraphics> Submit() override {
        auto view = std::make_shared<Components::CustomWindowGraphics>(m_Target);
        // A query that was never set is skipped, and the view keeps whatever it was constructed
        // with.
        if (m_SignalsProducerQuery) {
            view->SetSignalProducer(m_SignalsProducerQuery(*m_Target));
        }
        if (m_CloseButtonQuery) {
            view->SetCloseButton(m_CloseButtonQuery(*m_Target));
        }
        return view;
    }

private:
    // Not owned: the component has to stay alive until Submit has run, since the queries are
    // called with it.
    T* m_Target;
    std::function<Engine::UI::Button*(T&)> m_CloseButtonQuery;
    std::function<std::shared_ptr<SignalEventsProducer>(T&)> m_SignalsProducerQuery;
};

} // namespace App::Core::Windows::Runtime::Common
