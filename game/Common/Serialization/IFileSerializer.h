#pragma once
// Objects to files and back. Writes replace the whole file atomically: a failed write leaves the old file
// as it was and answers false.
#include <memory>
#include <string>

#include "Common/CommonUtils/Result.h"
#include "Common/Serialization/TypeOf.h"
#include "engine/core/Log.h"

namespace Common::Serialization {

enum class FileReadResult {
    Missing, // no file at the path
    Failed,  // the file doesn't read as the type
    Nothing, // an empty file, or "null"
    Read,
};

class IFileSerializer {
public:
    virtual ~IFileSerializer() = default;

    [[nodiscard]] virtual bool SaveObject(const void* object, const Engine::Reflect::TypeInfo& type,
                                          const std::string& path) = 0;
    [[nodiscard]] virtual FileReadResult LoadObject(const std::string& path,
                                                    const Engine::Reflect::TypeInfo& type, void* object) = 0;

    // False (logged) when the object can't be written or the file can't be replaced.
    template <typename T> [[nodiscard]] bool Save(const T& object, const std::string& path) {
        auto [address, type] = TypeOf(object);
        if (!type) {
            Engine::Debug::LogError("Serialization >>> " + FullNameOf(typeid(object)) +
                                    " has incorrect format");
            return false;
        }
        return SaveObject(address, *type, path);
    }

    // (object, true) for a file that reads; (none, true) for an empty file; (none, false) for a missing
    // file or one that doesn't read.
    template <typename T>
    [[nodiscard]] Common::Utils::Result<std::unique_ptr<T>> Load(const std::string& path) {
        const auto* type = Engine::Reflect::Registry::Instance().Of<T>();
        if (!type) {
            Engine::Debug::LogError("Serialization >>> " + FullNameOf(typeid(T)) +
                                    " is not a registered type");
            return {nullptr, false};
        }
        auto object = std::make_unique<T>();
        switch (LoadObject(path, *type, object.get())) {
        case FileReadResult::Read:
            return {std::move(object), true};
        case FileReadResult::Nothing:
            return {nullptr, true};
        case FileReadResult::Missing:
        case FileReadResult::Failed:
            break;
        }
        return {nullptr, false};
    }
};

} // namespace Common::Serialization
