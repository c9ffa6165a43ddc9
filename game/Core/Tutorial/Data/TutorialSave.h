#pragma once
// The completed tutorial steps, saved under "TutorialSave". The set is what the steps read and add to;
// "completed" is its saved form and the one read back, "Completed" a second copy the record has always
// written beside it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Common/Data/IData.h"
#include "Core/Tech/Save/IDeserializable.h"

namespace Core::Tutorial::Data {

class TutorialSave final : public Common::Data::IData, public Core::Tech::Save::IDeserializable {
public:
    [[nodiscard]] std::string Name() const override { return "TutorialSave"; }
    void WhenCreateNewData() override;
    void BeforeSerialize() override;
    // Rebuilds the set from "completed" (an empty set when the array is missing).
    void AfterDeserialize() override;

    [[nodiscard]] bool IsCompleted(int32_t step) const { return Completed.count(step) != 0; }

    std::set<int32_t> Completed;
    std::vector<int32_t> m_Completed;
    // The "Completed" key: written, never read back.
    std::vector<int32_t> m_CompletedWritten;
};

} // namespace Core::Tutorial::Data
