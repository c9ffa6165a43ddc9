/*
 * Describes the reward, configuration and record types to the reflection system and holds their
 * few rules. DrawnReward settles a random amount once and then repeats it, which lets the window
 * show a sum before it is paid. The Validate methods return an empty string for usable data and
 * otherwise the first problem found, which the treasure controller logs before dropping its
 * configuration. TreasureSave::Find links a scene mark's index to its record entry.
 */
#include "Core/Treasure/TreasureData.h"

#include <cmath>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Random.h"
#include "engine/reflect/Type.h"

using namespace Core::Treasure::Data;

DIGSITE_TYPE(Core::Reward::IReward, "Core.Reward.IReward");
DIGSITE_TYPE(Core::Reward::DrawnReward, "Core.Reward.DrawnReward")
    .Implements<Core::Reward::IReward>()
    .Field("min", &Core::Reward::DrawnReward::min)
    .Field("max", &Core::Reward::DrawnReward::max)
    .Field("m_Reward", &Core::Reward::DrawnReward::m_Reward);
// min, max and m_Reward are registered on the DrawnReward base, so gold and ticket rewards add no
// fields of their own.
DIGSITE_TYPE(Core::Reward::GoldReward, "Core.Reward.GoldReward")
    .Base<Core::Reward::DrawnReward>()
    .Implements<Core::Reward::IReward>();
DIGSITE_TYPE(Core::Reward::TicketReward, "Core.Reward.TicketReward")
    .Base<Core::Reward::DrawnReward>()
    .Implements<Core::Reward::IReward>();
DIGSITE_TYPE(Core::Reward::CollectableReward, "Core.Reward.CollectableReward")
    .Implements<Core::Reward::IReward>()
    .Field("id", &Core::Reward::CollectableReward::id)
    .Field("key", &Core::Reward::CollectableReward::key);
DIGSITE_TYPE(Core::Reward::ItemReward, "Core.Reward.ItemReward")
    .Implements<Core::Reward::IReward>()
    .Field("key", &Core::Reward::ItemReward::key)
    .Field("count", &Core::Reward::ItemReward::count);

DIGSITE_TYPE(Core::Treasure::Data::TreasureElementConfig, "Core.Treasure.Data.TreasureElementConfig")
    .Field("id", &TreasureElementConfig::id)
    .Field("lkey_title", &TreasureElementConfig::lkey_title)
    .Field("rewards", &TreasureElementConfig::rewards);
DIGSITE_TYPE(Core::Treasure::Data::TreasureMainConfig, "Core.Treasure.Data.TreasureMainConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Treasure"))
    .Field("elements", &TreasureMainConfig::elements);
DIGSITE_TYPE(Core::Treasure::Data::TreasureDetectorConfig, "Core.Treasure.Data.TreasureDetectorConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Treasure/Detector"))
    .Field("distance", &TreasureDetectorConfig::distance)
    .Field("angle_near", &TreasureDetectorConfig::angle_near)
    .Field("angle_exact", &TreasureDetectorConfig::angle_exact);
DIGSITE_TYPE(Core::Treasure::Data::TreasureElementSave, "Core.Treasure.Data.TreasureElementSave")
    .Field("index", &TreasureElementSave::index)
    .Field("treasure_id", &TreasureElementSave::treasure_id)
    .Field("lkey_title", &TreasureElementSave::lkey_title)
    .Field("is_collected", &TreasureElementSave::is_collected);
DIGSITE_TYPE(Core::Treasure::Data::TreasureSave, "Core.Treasure.Data.TreasureSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("elements", &TreasureSave::elements);

namespace Core::Reward {

int32_t DrawnReward::Reward() {
    // A nonzero m_Reward that is already set wins over the range: with m_Reward 25, min 1 and max
    // 10 the result is 25. The amount lives in the reward object, so treasures that share one
    // configuration entry also share its drawn amount.
    if (!m_IsDrawn && m_Reward == 0) {
        // Range is used only for a real span; if max equals min or lies below it, min is the
        // amount.
        m_Reward = max > min ? Engine::Random::Range(min, max) : min;
    }
    // Needed besides the zero test: a draw that gave 0 would otherwise be drawn again at the next
    // call, and the amount shown could differ from the amount paid.
    m_IsDrawn = true;
    return m_Reward;
}

} // namespace Core::Reward

namespace Core::Treasure::Data {

std::string TreasureMainConfig::Validate() const {
    for (const auto& element : elements) {
        // The window takes its text from the first reward, so a kind needs at least one. A
        // configuration with no kinds at all passes.
        if (element.rewards.empty()) {
            return "kind " + std::to_string(element.id) + " has no reward";
        }
        for (const auto& reward : element.rewards) {
            if (!reward) {
                return "kind " + std::to_string(element.id) + " has an empty reward";
            }
        }
    }
    return {};
}

std::string TreasureDetectorConfig::Validate() const {
    for (const float v : {distance, angle_near, angle_exact}) {
        // NaN has to be caught here, since the comparison of the angles below is false for NaN and
        // would let it through.
        if (!std::isfinite(v) || v < 0) {
            return "\"distance\", \"angle_near\" and \"angle_exact\" must be finite and not negative";
        }
    }
    // Equal angles are accepted: 10 and 10 pass, while an angle_exact of 12 with an angle_near of
    // 10 is refused.
    if (angle_exact > angle_near) {
        return "\"angle_exact\" is wider than \"angle_near\"";
    }
    return {};
}

// Returns the first entry with that index. The pointer leads into elements and is good only until
// the list grows or shrinks.
TreasureElementSave* TreasureSave::Find(int32_t index) {
    for (auto& element : elements) {
        if (element.index == index) {
            return &element;
        }
    }
    return nullptr;
}

} // namespace Core::Treasure::Data
