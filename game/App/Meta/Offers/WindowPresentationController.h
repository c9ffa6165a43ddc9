#pragma once
// Opens the windows the offers queued, once, when the meta scene's presentation stage runs: by ascending
// priority, each priority's windows in the order they were queued. The first is opened and the others are
// put beneath it hidden, so closing the open window reveals the next.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace Meta::Offers {

class WindowPresentationController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    // Queues a window; the same key twice under one priority is logged and queued once.
    void AddWindow(const std::string& key, int32_t priority);
    // At most `count` windows are taken at presentation; below 0, all of them.
    void SetMaxShowingWindows(int32_t count) { m_MaxShowingWindows = count; }
    void AddWindowsInStack();
    // The keys in presentation order, before the limit.
    [[nodiscard]] std::vector<std::string> QueuedKeys() const;

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;

private:
    DIGSITE_REFLECTED;
    // Each priority's keys in the order they were added.
    std::map<int32_t, std::vector<std::string>> m_Windows;
    int32_t m_MaxShowingWindows = -1;
};

} // namespace Meta::Offers
