/*
 * Moves save images and the save history between memory and disk, reporting each outcome by return
 * value, log and optional callback. Load parses the text itself and fills entries through
 * reflection, while both writing methods hand the whole object to the file serializer.
 */
#include "Common/Data/FileDataLoader.h"

#include <stdexcept>

#include "Common/Data/DataFull.h"
#include "Common/Data/SaveFileRecords.h"
#include "Common/Serialization/IFileSerializer.h"
#include "Common/Serialization/JsonStandardSettings.h"
#include "Common/Serialization/JsonText.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::Data {

namespace {
void Tell(const IDataLoader::Callback& callback, bool ok) {
    // Calling an empty std::function throws, and MainDataManager passes {} when it needs only the
    // return value.
    if (callback) {
        callback(ok);
    }
}
} // namespace

bool FileDataLoader::Load(DataFull* image, const std::string& path, const Callback& callback) {
    DataFull fresh;
    if (!image) {
        Engine::Debug::LogError("Data in load from file null what");
        // The entries then go to a local image that is dropped at the end, so the file is still
        // read and checked.
        image = &fresh;
    }
    const auto* type = Engine::Reflect::Registry::Instance().Of<ObjectRepository>();
    auto text = Engine::Files::ReadOwnData(path);
    try {
        if (!text) {
            // Thrown into the catch below, so unreadable, malformed and wrongly shaped files all
            // end in one log line and one callback.
            throw std::runtime_error("can't read " + path);
        }
        const auto document = Common::Serialization::JsonText::Parse(*text);
        if (document.is_null()) {
            Engine::Debug::LogError("error in deserialization result is null");
            Tell(callback, false);
            return false;
        }
        if (!document.is_array()) {
            throw std::runtime_error("expected an array of entries");
        }
        const auto settings = Common::Serialization::JsonStandardSettings().GetStandardSettings();
        for (const auto& item : document) {
            ObjectRepository entry;
            Common::Serialization::JsonText::Read(item, *type, &entry, settings);
            // Entries are added as they are read: if the third fails, the first two are already in
            // the image when false is returned.
            image->AddData(std::move(entry));
        }
    } catch (const std::exception&) {
        Engine::Debug::Log("error in json deserializing. file: " + path);
        Tell(callback, false);
        return false;
    }
    Engine::Debug::Log("load big file: done");
    Tell(callback, true);
    return true;
}

bool FileDataLoader::Save(const ObjectRepositoriesContainer& container, const std::string& path,
                          const Callback& callback) {
    // An unset list means nothing was loaded, and writing it would replace a good file; a list
    // that is set but empty passes.
    if (!container.ObjectRepositories) {
        Engine::Debug::LogError("Saving >> Save cannot be done cause data not loaded");
        Tell(callback, false);
        return false;
    }
    const bool ok = m_FileSerializer.Save(container, path);
    if (ok) {
        Engine::Debug::Log("Saving >> " + path + " save successful");
    } else {
        Engine::Debug::LogError("Saving >> " + path + " save failed; the previous file is kept");
    }
    Tell(callback, ok);
    return ok;
}

bool FileDataLoader::SaveHistory(const FileHistoryData& history, const std::string& path,
                                 const Callback& callback) {
    const bool ok = m_FileSerializer.Save(history, path);
    if (!ok) {
        Engine::Debug::LogError("Saving >> " + path + " save failed; the previous file is kept");
    }
    Tell(callback, ok);
    return ok;
}

} // namespace Common::Data
