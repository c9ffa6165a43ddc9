/*
 * Carries out the file side of saving and loading, while a callback from the serializer converts
 * the text. Saving makes the complete text before it touches the file, so a failed conversion
 * leaves the old file as it was. Exceptions from the callback end here as a log entry and a
 * result.
 */
#include "Common/Serialization/SerializedFile.h"

#include <exception>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Common::Serialization::SerializedFile {

namespace {
// Callers test Exists first, so this message is kept for a file that is there but doesn't read.
std::optional<std::string> ReadExisting(const std::string& path) {
    auto text = Engine::Files::ReadOwnData(path);
    if (!text) {
        Engine::Debug::LogError("Serialization >>> File " + path + " can't be read");
    }
    return text;
}
} // namespace

bool Save(const std::string& path, const Engine::Reflect::TypeInfo& type, const std::function<std::string()>& toText) {
    std::string text;
    try {
        text = toText();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        return false;
    }
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Debug::LogError("Serialization >>> File " + path + " could not be written; the old file is kept");
        return false;
    }
    return true;
}

FileReadResult Load(const std::string& path, const std::function<bool(const std::string&)>& fromText) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in Load");
        return FileReadResult::Missing;
    }
    auto text = ReadExisting(path);
    if (!text) {
        return FileReadResult::Failed;
    }
    try {
        // With the JSON serializers, a file holding "null" gives Nothing, while one holding [1]
        // throws in the callback and gives Failed.
        return fromText(*text) ? FileReadResult::Read : FileReadResult::Nothing;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return FileReadResult::Failed;
    }
}

std::optional<std::string> Text(const std::string& path) {
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in GetJson");
        return std::nullopt;
    }
    return ReadExisting(path);
}

} // namespace Common::Serialization::SerializedFile
