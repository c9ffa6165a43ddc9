/*
 * Holds the parts of FileWriter that do not depend on the manifest type: building paths, saving
 * and reading text, and logging failures. ReadFile takes its text from ReadSaved and parses it,
 * turning to LogUnreadable only if the parsing fails.
 */
#include "Common/AssetBundles/Loaders/FileWriter.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Common::AssetBundles::Detail {

std::string PersistentPath(const std::string& name) {
    return PathHelper::Combine({Engine::Paths::PersistentDataPath(), name});
}

std::string ShippedPath(const std::string& name) {
    // The HTTP layer reads a path of the shipped folder as a reply (from a content overlay when one holds
    // it).
    return PathHelper::Combine({Engine::Paths::ContentRoot(), PlatformHelper::GetPlatformName(), name});
}

bool SaveText(const std::string& path, const std::string& text) {
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Debug::LogError("Error in saving json to file " + Engine::Files::Printable(path) +
                                "; the file is left as it was");
        return false;
    }
    return true;
}

std::optional<std::string> ReadSaved(const std::string& path) {
    const Engine::Files::ReadResult read =
        Engine::Files::Read(path, Engine::Files::ReadOptions{false, size_t{4} << 20});
    // The failure is logged here in full, so ReadFile returns its empty result without another
    // line.
    if (!read.text) {
        Engine::Debug::LogError("Error in parsing json from file");
        Engine::Debug::LogException("IOException: " + Engine::Files::Printable(path) + " " + read.reason);
    }
    return read.text;
}

void LogUnreadable(const std::string& path, const std::string& why, bool nothing) {
    // Text that holds nothing has no parse error to show, so it gets one line of its own and `why`
    // is not used.
    if (nothing) {
        Engine::Debug::LogError("Error in parsing json from file. Its empty or not exist!");
        return;
    }
    Engine::Debug::LogError("Error in parsing json from file");
    Engine::Debug::LogException("JsonException: " + Engine::Files::Printable(path) + ": " +
                                Engine::Files::Printable(why));
}

} // namespace Common::AssetBundles::Detail
