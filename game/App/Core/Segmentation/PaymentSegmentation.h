#pragma once
// The spending ladder ("PaymentSegmentation" balance) and its rule. The ladder is a list of segments, each
// with thresholds on the player's figures; one of them is the maximum segment (the last one with the id
// "max", or else the first that has a threshold keyed "max"). The player belongs to the lowest rung whose
// thresholds they have not all exceeded, and to the maximum segment once they have exceeded every rung.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Core::Segmentation {

struct PropertyDto {
    std::string key;
    double value = 0;
};

struct SegmentDto {
    std::string id;
    std::vector<PropertyDto> properties;
};

struct PaymentSegmentationDto {
    std::vector<SegmentDto> segments;
};

// The player's figures by name; a repeated name keeps its first value.
using SegmentFigures = std::vector<std::pair<std::string, double>>;

class PaymentSegmentation {
public:
    static constexpr const char* kMaxKey = "max";

    // The segment id for `values`. Moves the maximum segment to the end of the ladder, and the ladder stays
    // so ("empty" and "" for no segments; the "Segmentation Failed " error and "" without a maximum segment).
    // A threshold on a figure that `values` lacks is not exceeded (with an error line).
    [[nodiscard]] std::string GetSegment(PaymentSegmentationDto& paymentSegmentationDto,
                                         const SegmentFigures& values) const;
    // `possibleIndex` when that segment's id is `key`; else the first segment with a property keyed `key`;
    // else -1.
    [[nodiscard]] int GetSegmentWithKey(const PaymentSegmentationDto& paymentSegmentationDto,
                                        const std::string& key, int possibleIndex) const;
    template <typename T> static void Swap(std::vector<T>& list, int index1, int index2) {
        if (index1 == index2) {
            return;
        }
        std::swap(list[static_cast<size_t>(index1)], list[static_cast<size_t>(index2)]);
    }
};

} // namespace Core::Segmentation
