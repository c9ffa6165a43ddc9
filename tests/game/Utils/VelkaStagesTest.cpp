/*
 * Checks the initialisation stages that the timer managers and the sample declare, without
 * creating any of them. The helpers look a type up in the reflection registry and read its base
 * interface and its stage markers.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Korvex/Scripts/IControlEntity.h"
#include "Korvex/Scripts/Stage.h"
#include "Utils/VelkaTimerSystem/Example/TimerTestController.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerCoroutineManager.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerUpdateManager.h"
#include "engine/reflect/Registry.h"

namespace {

using Stages = std::vector<std::pair<std::string, int>>;

// Gives name and order pairs in the order the markers are declared. An unregistered type gives an
// empty list, which then fails the comparison in the test.
template <typename T> Stages StagesOf() {
    Stages out;
    const auto* info = Engine::Reflect::Registry::Instance().Of<T>();
    if (info == nullptr) {
        return out;
    }
    for (const auto* stage : info->template GetMarkers<Korvex::Stage>()) {
        EXPECT_EQ(stage->GetProxy(), nullptr);
        out.emplace_back(stage->GetName(), stage->GetOrder());
    }
    return out;
}

template <typename T> bool IsControlEntity() {
    const auto* info = Engine::Reflect::Registry::Instance().Of<T>();
    return info != nullptr && info->template IsAssignableTo<Korvex::IControlEntity>();
}

// The order numbers put the managers (-90 and -80) ahead of the sample (52), which needs a
// manager. The coroutine manager has no stage in CoreSceneInitPhase, while the other two have one
// in both phases.
TEST(VelkaStages, ManagersAndSampleAreStagedControllers) {
    using namespace Utils::VelkaTimerSystem;
    EXPECT_TRUE(IsControlEntity<External::TimerManagers::TimerCoroutineManager>());
    EXPECT_TRUE(IsControlEntity<External::TimerManagers::TimerUpdateManager>());
    EXPECT_TRUE(IsControlEntity<Example::TimerTestController>());
    EXPECT_EQ(StagesOf<External::TimerManagers::TimerCoroutineManager>(),
              (Stages{{"MetaSceneInitPhase", -90}}));
    EXPECT_EQ(StagesOf<External::TimerManagers::TimerUpdateManager>(),
              (Stages{{"MetaSceneInitPhase", -80}, {"CoreSceneInitPhase", -80}}));
    EXPECT_EQ(StagesOf<Example::TimerTestController>(),
              (Stages{{"MetaSceneInitPhase", 52}, {"CoreSceneInitPhase", 52}}));
}

} // namespace
