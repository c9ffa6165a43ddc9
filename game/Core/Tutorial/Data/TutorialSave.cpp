/*
 * Converts the completed steps between the set used while playing and the arrays that are
 * serialized, so the set must be copied out before each write and rebuilt after each read.
 */
#include "Core/Tutorial/Data/TutorialSave.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Data::TutorialSave;

DIGSITE_TYPE(Core::Tutorial::Data::TutorialSave, "Core.Tutorial.Data.TutorialSave")
    .Implements<Common::Data::IData>()
    .Implements<Core::Tech::Save::IDeserializable>()
    .Marker(Tessel::Controller())
    .Field("completed", &TutorialSave::m_Completed)
    .Field("Completed", &TutorialSave::m_CompletedWritten);

namespace Core::Tutorial::Data {

void TutorialSave::WhenCreateNewData() {
    m_Completed.clear();
    m_CompletedWritten.clear();
    Completed.clear();
}

void TutorialSave::BeforeSerialize() {
    // The set is ordered and unique, so steps added as 3, 1, 3 are written as 1, 3. Both arrays
    // are overwritten in full, and edits made directly to them are lost.
    m_Completed.assign(Completed.begin(), Completed.end());
    m_CompletedWritten = m_Completed;
}

void TutorialSave::AfterDeserialize() {
    Completed = std::set<int32_t>(m_Completed.begin(), m_Completed.end());
}

} // namespace Core::Tutorial::Data
