#pragma once
// The save files through a file serializer: a save is logged "Saving >> {path} save successful" only when
// the file was written.
#include "Common/Data/IDataLoader.h"

namespace Common::Serialization {
class IFileSerializer;
}

namespace Common::Data {

class FileDataLoader final : public IDataLoader {
public:
    explicit FileDataLoader(Common::Serialization::IFileSerializer& fileSerializer)
        : m_FileSerializer(fileSerializer) {}

    bool Load(DataFull* image, const std::string& path, const Callback& callback) override;
    bool Save(const ObjectRepositoriesContainer& container, const std::string& path,
              const Callback& callback) override;
    bool SaveHistory(const FileHistoryData& history, const std::string& path,
                     const Callback& callback) override;

private:
    Common::Serialization::IFileSerializer& m_FileSerializer;
};

} // namespace Common::Data
