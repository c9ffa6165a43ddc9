#pragma once
// The segment ids of the player, one per segmentation service in the services' order, handed to the
// live-operations requests. WasChanged goes true with every change; the reader sets it back once it has
// passed the list on.
#include <string>
#include <vector>

namespace Core::Segmentation {

class SegmentsContainer {
public:
    void AddSegment(const std::string& segment);
    void ClearSegments();
    // The live list itself.
    [[nodiscard]] const std::vector<std::string>& GetSegments() const { return m_SegmentsToLiveops; }
    [[nodiscard]] bool WasChanged() const { return m_WasChanged; }
    void SetWasChanged(bool value) { m_WasChanged = value; }

private:
    std::vector<std::string> m_SegmentsToLiveops;
    bool m_WasChanged = false;
};

} // namespace Core::Segmentation
