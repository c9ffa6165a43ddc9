#include "Common/Config/IPurchaser.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Purchaser::IPurchaser, "Common.Purchaser.IPurchaser");
DIGSITE_TYPE(Common::Purchaser::Purchaser, "Common.Purchaser.Purchaser")
    .Implements<Common::Purchaser::IPurchaser>()
    .Marker(Tessel::Controller());

namespace Common::Purchaser {

void Purchaser::Buy(const InappKey& key, std::function<void()>, std::function<void()> onFail) {
    Engine::Debug::LogWarning("[Purchaser] " + key.ToString() + ": in-app purchases are not available");
    if (onFail) {
        onFail();
    }
}

} // namespace Common::Purchaser
