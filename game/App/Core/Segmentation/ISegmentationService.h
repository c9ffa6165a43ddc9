#pragma once
// One way of placing the player in a segment: its balance asset (the thresholds), its saved record of
// figures and the rule that turns the figures into a segment id.
#include <optional>
#include <string>

namespace Common::Balance {
class IBalanceReader;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Core::Segmentation {

struct SegmentData;

class ISegmentationService {
public:
    virtual ~ISegmentationService() = default;
    // Reads the balance text (none: the asset did not load) and keeps the event bus.
    virtual void Init(Common::Balance::IBalanceReader& balanceReader, const std::optional<std::string>& json,
                      TemplateEvents::IEventManager* eventManager) = 0;
    // The service's saved record; it changes the record in place, so the save holds the changes.
    virtual void SetSegmentData(SegmentData* data) = 0;
    [[nodiscard]] virtual std::string GetResourceKey() const = 0;
    [[nodiscard]] virtual std::string GetSegmentKey() const = 0;
    [[nodiscard]] virtual std::string GetSegment() = 0;
    [[nodiscard]] virtual SegmentData CreateDefaultData() const = 0;
};

} // namespace Core::Segmentation
