#pragma once
// Objects to text in memory and back. Implementations work on registered types; the templates below
// find an object's registered type and create the class to read.
#include <memory>
#include <string>
#include <string_view>

#include "Common/CommonUtils/Result.h"
#include "Common/Serialization/TypeOf.h"
#include "engine/core/Log.h"

namespace Common::Serialization {

class ISerializer {
public:
    virtual ~ISerializer() = default;

    // The text of `object`, an instance of `type` (its run-time class); empty, and logged, when it can't
    // be written.
    [[nodiscard]] virtual std::string SaveObject(const void* object,
                                                 const Engine::Reflect::TypeInfo& type) = 0;
    // Fills `object` (an instance of `type`); false for an empty text, "null" or a text that doesn't read
    // (logged).
    [[nodiscard]] virtual bool LoadObject(std::string_view text, const Engine::Reflect::TypeInfo& type,
                                          void* object) = 0;

    template <typename T> [[nodiscard]] std::string Save(const T& object) {
        auto [address, type] = TypeOf(object);
        if (!type) {
            Engine::Debug::LogError("Serialization >>> " + FullNameOf(typeid(object)) +
                                    " has incorrect format");
            return {};
        }
        return SaveObject(address, *type);
    }

    // A T read from the text (T registered and default-constructible).
    template <typename T> [[nodiscard]] Common::Utils::Result<T> Load(std::string_view text) {
        const auto* type = Engine::Reflect::Registry::Instance().Of<T>();
        if (!type) {
            Engine::Debug::LogError("Serialization >>> " + FullNameOf(typeid(T)) +
                                    " is not a registered type");
            return Common::Utils::Result<T>::Fail();
        }
        T value{};
        if (!LoadObject(text, *type, &value)) {
            return Common::Utils::Result<T>::Fail();
        }
        return Common::Utils::Result<T>::Success(std::move(value));
    }

    // A new object of the registered class `type`, which must be a T.
    template <typename T>
    [[nodiscard]] Common::Utils::Result<std::unique_ptr<T>> Load(std::string_view text,
                                                                 const Engine::Reflect::TypeInfo& type) {
        void* raw = nullptr;
        std::unique_ptr<T> object = CreateAs<T>(type, raw);
        if (!object) {
            Engine::Debug::LogError("Serialization >>> " + type.key + " can't be created as " +
                                    FullNameOf(typeid(T)));
            return {nullptr, false};
        }
        if (!LoadObject(text, type, raw)) {
            return {nullptr, false};
        }
        return {std::move(object), true};
    }
};

} // namespace Common::Serialization
