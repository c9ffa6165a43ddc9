/*
 * Starts ten detached threads that each hand one line of text to the dispatcher's queue, which
 * appends it to the shared output. SetDispatcher has to come before Init, which otherwise logs an
 * error and starts nothing. Lines land in callback order, not worker order.
 */
#include "Common/Plugins/Dispatcher/DispatcherTest.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Dispatcher::Scripts::DispatcherTest, "Dispatcher.Scripts.DispatcherTest")
    .Method("Init", &Dispatcher::Scripts::DispatcherTest::Init);

namespace Dispatcher::Scripts {

DispatcherTest::DispatcherTest() : m_Random(std::random_device{}()) {}

void DispatcherTest::SetDispatcher(DispatcherSceneController* dispatcher) {
    m_DispatcherSceneController = Engine::Ref<DispatcherSceneController>(dispatcher);
}

void DispatcherTest::Init() {
    Engine::Debug::Log("Start");
    DispatcherSceneController* dispatcher = m_DispatcherSceneController.Get();
    if (dispatcher == nullptr) {
        Engine::Debug::LogError("DispatcherTest: no DispatcherSceneController to post to");
        return;
    }
    const auto post = dispatcher->Poster();
    const Engine::Ref<DispatcherTest> self(this);
    for (int i = 0; i < 10; ++i) {
        // Drawn here, on the main thread: the generator is not shared with the workers.
        int delay = 0;
        // Worker 0 skips the draw, since its range would be 0 to -1, which the distribution does
        // not accept; with 1000, worker 3 draws 0 to 2999.
        if (i > 0 && m_MaxDelayPerWorker > 0) {
            delay = std::uniform_int_distribution<int>(0, i * m_MaxDelayPerWorker - 1)(m_Random);
        }
        std::thread([post, self, i, delay] {
            if (delay > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            }
            post([self, i] {
                // Resolved only when the callback runs, so a component destroyed meanwhile just
                // loses its line.
                if (auto* test = self.Get()) {
                    test->m_Output += "Dispatched from Thread " + std::to_string(i) + "\n";
                }
            });
        }).detach();
    }
}

} // namespace Dispatcher::Scripts
