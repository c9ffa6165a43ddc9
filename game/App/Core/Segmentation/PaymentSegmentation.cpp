/*
 * Turns a player's figures into a segment id by climbing a ladder of thresholds. GetSegment finds
 * the maximum segment, moves it to the end, sorts the other rungs by their first threshold and
 * returns the first rung that is not passed. Only the stored ladder is changed, by that one swap;
 * the sort works on pointers.
 */
#include "App/Core/Segmentation/PaymentSegmentation.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace Sg = Core::Segmentation;

DIGSITE_TYPE(Sg::PropertyDto, "Core.Segmentation.PropertyDto")
    .Field("key", &Sg::PropertyDto::key)
    .Field("value", &Sg::PropertyDto::value);
DIGSITE_TYPE(Sg::SegmentDto, "Core.Segmentation.SegmentDto")
    .Field("id", &Sg::SegmentDto::id)
    .Field("properties", &Sg::SegmentDto::properties);
DIGSITE_TYPE(Sg::PaymentSegmentationDto, "Core.Segmentation.PaymentSegmentationDto")
    .Field("segments", &Sg::PaymentSegmentationDto::segments);

namespace Core::Segmentation {

namespace {

// Returns a pointer into `values`, or null when the name is absent, so a missing figure differs
// from a figure of 0.
const double* Figure(const SegmentFigures& values, const std::string& key) {
    for (const auto& [name, value] : values) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Every threshold exceeded, in order, stopping at the first that is not.
bool IsPassed(const SegmentDto& segment, const SegmentFigures& values) {
    for (const PropertyDto& property : segment.properties) {
        const double* figure = Figure(values, property.key);
        if (!figure) {
            Engine::Debug::LogError("[PaymentSegmentation] segment " + segment.id + ": no figure \"" +
                                    property.key + "\" in the record, so its threshold is not exceeded");
            return false;
        }
        // Strictly greater is needed: a figure of 10 against a threshold of 10 is not passed.
        // Written as a negation, the test also stops on NaN, for which every comparison is false.
        if (!(*figure > property.value)) {
            return false;
        }
    }
    return true;
}

// A segment without thresholds is always passed, so where it sorts doesn't change the answer.
double OrderValue(const SegmentDto* segment) {
    // Only the first property decides a rung's place; further ones matter in IsPassed alone.
    return segment->properties.empty() ? -std::numeric_limits<double>::infinity()
                                       : segment->properties.front().value;
}

} // namespace

int PaymentSegmentation::GetSegmentWithKey(const PaymentSegmentationDto& paymentSegmentationDto,
                                           const std::string& key, int possibleIndex) const {
    const auto& segments = paymentSegmentationDto.segments;
    // The range test comes before the indexing, so a negative or too large hint just falls through
    // to the search.
    if (possibleIndex >= 0 && static_cast<size_t>(possibleIndex) < segments.size() &&
        segments[static_cast<size_t>(possibleIndex)].id == key) {
        return possibleIndex;
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        for (const PropertyDto& property : segments[i].properties) {
            if (property.key == key) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

std::string PaymentSegmentation::GetSegment(PaymentSegmentationDto& paymentSegmentationDto,
                                            const SegmentFigures& values) const {
    auto& segments = paymentSegmentationDto.segments;
    // Capped so that the int indexes used below can't overflow.
    const int count = static_cast<int>(std::min<size_t>(segments.size(), std::numeric_limits<int>::max()));
    if (count == 0) {
        Engine::Debug::LogError("empty");
        return {};
    }
    const int max = GetSegmentWithKey(paymentSegmentationDto, kMaxKey, count - 1);
    if (max == -1) {
        Engine::Debug::LogError(
            "segmentation dto doesnt have max property, so it's wrong type of dto. Segmentation Failed ");
        return {};
    }
    // Done before the pointers are taken, since swapping later would change which segment each
    // pointer shows.
    Swap(segments, max, count - 1);
    std::vector<const SegmentDto*> ladder;
    ladder.reserve(static_cast<size_t>(count - 1));
    for (int i = 0; i < count - 1; ++i) {
        ladder.push_back(&segments[static_cast<size_t>(i)]);
    }
    // Stable, so rungs with equal first thresholds keep their order in the list.
    std::stable_sort(ladder.begin(), ladder.end(),
                     [](const SegmentDto* a, const SegmentDto* b) { return OrderValue(a) < OrderValue(b); });
    // With rungs at all_spent 0, 10 and 50 and a figure of 10, the first is passed (10 > 0) and
    // the second is not (10 > 10 is false), so the second rung's id is returned.
    for (const SegmentDto* segment : ladder) {
        if (!IsPassed(*segment, values)) {
            return segment->id;
        }
    }
    // Reached when every rung is passed, or at once when the maximum segment is the only one.
    return segments.back().id;
}

} // namespace Core::Segmentation
