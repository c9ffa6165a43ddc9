#pragma once
#include <functional>
#include <utility>

#include "App/Core/ApplicationQuit/IApplicationQuitListener.h"

namespace Core::ApplicationQuit {

// Runs the action it was made with, if any.
class GenericApplicationQuitListener final : public IApplicationQuitListener {
public:
    explicit GenericApplicationQuitListener(std::function<void()> onAppQuit = {})
        : m_OnAppQuit(std::move(onAppQuit)) {}
    void OnAppQuit() override {
        if (m_OnAppQuit) {
            m_OnAppQuit();
        }
    }

private:
    std::function<void()> m_OnAppQuit;
};

} // namespace Core::ApplicationQuit
