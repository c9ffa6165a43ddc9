#pragma once
// A list of observers without duplicates, notified in the order they were attached. A notification runs
// over a copy of the list: observers attached or detached during it take effect from the next one.
// Observers that are engine objects and have been destroyed are skipped and dropped.
#include <algorithm>
#include <functional>
#include <vector>

#include "libs/windows/Runtime/Common/Held.h"

namespace App::Core::Windows::Runtime::Common {

template <typename T> class EventProducer {
public:
    [[nodiscard]] int ObserversCount() const {
        Prune();
        return static_cast<int>(m_Observers.size());
    }
    void Attach(Held<T> observer) {
        if (!observer.Raw() || Contains(observer.Raw())) {
            return;
        }
        m_Observers.push_back(std::move(observer));
    }
    void Detach(const T* observer) {
        std::erase_if(m_Observers, [observer](const Held<T>& h) { return h.Raw() == observer; });
    }
    [[nodiscard]] bool Contains(const T* observer) const {
        return std::any_of(m_Observers.begin(), m_Observers.end(),
                           [observer](const Held<T>& h) { return h.Raw() == observer; });
    }
    void NotifyAll(const std::function<void(T&)>& notification) {
        const std::vector<Held<T>> snapshot = m_Observers;
        for (const Held<T>& observer : snapshot) {
            if (T* o = observer.Get()) {
                notification(*o);
            }
        }
        Prune();
    }
    // The observers in attach order (those still alive).
    [[nodiscard]] std::vector<T*> Observers() const {
        std::vector<T*> out;
        for (const Held<T>& h : m_Observers) {
            if (T* o = h.Get()) {
                out.push_back(o);
            }
        }
        return out;
    }

private:
    void Prune() const {
        std::erase_if(m_Observers, [](const Held<T>& h) { return h.IsDead(); });
    }
    mutable std::vector<Held<T>> m_Observers;
};

} // namespace App::Core::Windows::Runtime::Common
