#pragma once
// The main-thread queue's own check: ten worker threads each post a line to the output after a random
// delay (worker i waits less than i seconds).
#include <random>
#include <string>

#include "Common/Plugins/Dispatcher/DispatcherSceneController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dispatcher::Scripts {

class DispatcherTest : public Engine::Component {
public:
    DispatcherTest();

    void SetDispatcher(DispatcherSceneController* dispatcher);
    // The longest delay per worker number, in milliseconds (1000: worker i waits under i seconds).
    void SetMaxDelayPerWorker(int milliseconds) { m_MaxDelayPerWorker = milliseconds; }
    // The container's init method: logs "Start" and starts the workers.
    void Init();

    [[nodiscard]] const std::string& Output() const { return m_Output; }

private:
    std::string m_Output;
    Engine::Ref<DispatcherSceneController> m_DispatcherSceneController;
    std::mt19937 m_Random;
    int m_MaxDelayPerWorker = 1000;
};

} // namespace Dispatcher::Scripts
