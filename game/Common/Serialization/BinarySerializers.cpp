// The binary variants: the plain field form as CBOR.
#include <stdexcept>

#include "Common/Serialization/Base64.h"
#include "Common/Serialization/BinaryFileSerializer.h"
#include "Common/Serialization/BinaryMemorySerializer.h"
#include "Common/Serialization/PlainJson.h"
#include "engine/core/Files.h"

namespace Common::Serialization {

using Engine::Reflect::Json;

// The object becomes plain JSON, then CBOR, then Base64 text. An exception on the way is logged
// under the type's key and gives an empty string, which is the caller's only sign of failure.
std::string BinaryMemorySerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type) {
    try {
        const std::vector<std::uint8_t> bytes = Json::to_cbor(PlainJson::ToJson(object, type));
        return Base64::Encode(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        return {};
    }
}

// Runs the steps of SaveObject backwards. False comes either from an exception, which is logged
// here, or from FromJson itself, which adds no log line here.
bool BinaryMemorySerializer::LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                        void* object) {
    try {
        auto bytes = Base64::Decode(text);
        if (!bytes) {
            // Caught just below, so bad Base64 is logged and answered like bad CBOR.
            throw std::runtime_error("the text is not Base64");
        }
        return PlainJson::FromJson(Json::from_cbor(*bytes), type, object);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return false;
    }
}

// The bytes are built in full before the path is touched, so an object that fails to convert
// leaves the existing file alone.
bool BinaryFileSerializer::SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                      const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Json::to_cbor(PlainJson::ToJson(object, type));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Serialization >>> " + type.key + " has incorrect format");
        return false;
    }
    // A view with an explicit length: CBOR may contain zero bytes, which must not end the data
    // early. It borrows from bytes, which has to outlive the write.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Engine::Files::WriteAtomic(path, data)) {
        Engine::Debug::LogError("Serialization >>> File " + path +
                                " could not be written; the old file is kept");
        return false;
    }
    return true;
}

FileReadResult BinaryFileSerializer::LoadObject(const std::string& path,
                                                const Engine::Reflect::TypeInfo& type, void* object) {
    // A missing file is answered without a log line, unlike one that exists but can't be read.
    if (!Engine::Files::Exists(path)) {
        return FileReadResult::Missing;
    }
    auto bytes = Engine::Files::ReadOwnData(path);
    if (!bytes) {
        Engine::Debug::LogError("Serialization >>> File " + path + " can't be read");
        return FileReadResult::Failed;
    }
    try {
        // False from FromJson counts as Nothing, not as a failure; Failed is kept for an
        // unreadable file and for exceptions from parsing or conversion.
        return PlainJson::FromJson(Json::from_cbor(*bytes), type, object) ? FileReadResult::Read
                                                                          : FileReadResult::Nothing;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Serialization >>> ") + e.what());
        return FileReadResult::Failed;
    }
}

} // namespace Common::Serialization
