/*
 * Registers the health configuration and the saved health for reflection, and checks the
 * configuration. The health controller drops a configuration for which Validate returns a text.
 */
#include "Core/Health/HealthConfig.h"

#include "Common/Data/IData.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

using Core::Health::Data::HealthConfig;
using Core::Health::Data::HealthSave;

DIGSITE_TYPE(Core::Health::Data::HealthConfig, "Core.Health.Data.HealthConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Health"))
    .Field("heightDivider", &HealthConfig::heightDivider)
    .Field("floatingDamage", &HealthConfig::floatingDamage)
    .Field("floatingBarrierDamage", &HealthConfig::floatingBarrierDamage)
    .Field("lavaDamage", &HealthConfig::lavaDamage)
    .Field("bombDamage", &HealthConfig::bombDamage)
    .Field("warning_level", &HealthConfig::warning_level)
    .Field("restore_by_ads", &HealthConfig::restore_by_ads);
DIGSITE_TYPE(Core::Health::Data::HealthSave, "Core.Health.Data.HealthSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("health", &HealthSave::health);

namespace Core::Health::Data {

// The divider is tested first and reported with its value, because each fall height is divided by
// it; 0 is refused as well as negatives. The amounts may be 0, which turns that damage off.
// warning_level is not tested: health is kept at 0 or above, so a negative level simply leaves the
// restore button hidden.
std::string HealthConfig::Validate() const {
    if (heightDivider <= 0) {
        return "\"heightDivider\" is " + std::to_string(heightDivider) + ", it must be above 0";
    }
    if (floatingDamage < 0 || floatingBarrierDamage < 0 || lavaDamage < 0 || bombDamage < 0 ||
        restore_by_ads < 0) {
        return "a damage or the ad restore is below 0";
    }
    return {};
}

} // namespace Core::Health::Data
