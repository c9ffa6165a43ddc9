/*
 * Registers the save container, its records and the history entries for reflection. The quoted
 * field names are the keys of the JSON layout, so changing one changes what existing save files
 * have to contain.
 */
#include "Common/Data/SaveFileRecords.h"

#include "engine/reflect/Type.h"

// The member pointers lead straight to the public fields, bypassing constructors and accessors.
DIGSITE_TYPE(Common::Data::ObjectRepository, "Common.Data.ObjectRepository")
    .Module("Common")
    .Field("m_ObjectType", &Common::Data::ObjectRepository::m_ObjectType)
    .Field("m_Object", &Common::Data::ObjectRepository::m_Object);
DIGSITE_TYPE(Common::Data::ObjectRepositoriesContainer, "Common.Data.ObjectRepositoriesContainer")
    .Module("Common")
    .Field("ObjectRepositories", &Common::Data::ObjectRepositoriesContainer::ObjectRepositories);
DIGSITE_TYPE(Common::Data::FileHistory, "Common.Data.FileHistory")
    .Module("Common")
    .Field("m_Name", &Common::Data::FileHistory::m_Name)
    .Field("m_TimeStamp", &Common::Data::FileHistory::m_TimeStamp);
DIGSITE_TYPE(Common::Data::FileHistoryData, "Common.Data.FileHistoryData")
    .Module("Common")
    .Field("m_FileHistories", &Common::Data::FileHistoryData::m_FileHistories);
