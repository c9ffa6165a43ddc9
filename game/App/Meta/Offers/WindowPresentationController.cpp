/*
 * Collects window keys by priority and hands them to the window manager in one go when the stage
 * starts. AddWindow only queues, so keys must be added before Init runs to be part of that batch.
 * The first key in queue order is opened and the others are added hidden.
 */
#include "App/Meta/Offers/WindowPresentationController.h"

#include <algorithm>

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneWindowPresentationPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using Meta::Offers::WindowPresentationController;

DIGSITE_TYPE(Meta::Offers::WindowPresentationController, "Meta.Offers.WindowPresentationController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneWindowPresentationPhase>(0))
    .Field("m_WindowsManager", &WindowPresentationController::m_WindowsManager, Tessel::Inject{});

namespace Meta::Offers {

Korvex::OperationStatus WindowPresentationController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void WindowPresentationController::Init() {
    if (!m_Windows.empty()) {
        AddWindowsInStack();
    }
}

void WindowPresentationController::AddWindow(const std::string& key, int32_t priority) {
    // The duplicate check covers one priority only, so the same key can be queued again under
    // another.
    auto& keys = m_Windows[priority];
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        Engine::Debug::LogError(Engine::Format("window with ket: {0} already added with priority {1}. I'll "
                                               "ignore it for u",
                                               key, priority));
        return;
    }
    keys.push_back(key);
}

std::vector<std::string> WindowPresentationController::QueuedKeys() const {
    std::vector<std::string> ordered;
    for (const auto& [priority, keys] : m_Windows) {
        ordered.insert(ordered.end(), keys.begin(), keys.end());
    }
    return ordered;
}

void WindowPresentationController::AddWindowsInStack() {
    std::vector<std::string> keys = QueuedKeys();
    // A negative limit means no limit, and 0 shows nothing. With a limit of 2, the keys A, B, C
    // are cut to A, B.
    if (m_MaxShowingWindows >= 0 && keys.size() > static_cast<size_t>(m_MaxShowingWindows)) {
        keys.resize(static_cast<size_t>(m_MaxShowingWindows));
    }
    if (keys.empty() || !m_WindowsManager) {
        return;
    }
    // Runs from the last key down to the second, and the front key is opened after them. The empty
    // check above keeps size() - 1 from wrapping around.
    for (size_t i = keys.size() - 1; i > 0; --i) {
        (void)m_WindowsManager->AddHiddenWindow(keys[i]);
    }
    (void)m_WindowsManager->Open(keys.front());
}

} // namespace Meta::Offers
