#pragma once
// The live-ops parameters as every feature reads them: the last reply taken, and Get<T> of one parameter
// converted to the type the reader needs, with the reason when there is none. One bean for the run.
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "libs/liveops/Runtime/Dto/LiveOpsRecords.h"
#include "libs/liveops/Runtime/OrvanResults.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::OrvanLiveOps {

// A refresh replaced the parameters (never raised for the first reply, a retry or the cache).
struct UpdateLiveopsSignal {};

class OrvanLiveOpsContainer {
public:
    OrvanLiveOpsContainer() = default;
    virtual ~OrvanLiveOpsContainer() = default;

    // The parameter `key` as a T. A value held as exactly T (a string, a 64-bit integer, a double, a bool, or
    // any value as a JSON value) is returned as it is; a JSON object is read into T; anything else fails
    // with NotJsonObject. Each call converts anew.
    template <typename T> [[nodiscard]] OrvanResult<T> Get(const std::string& key) const {
        const Json* value = nullptr;
        if (const OrvanReason found = Find(key, value); found != OrvanReason::Success) {
            return OrvanResult<T>::Fail(found);
        }
        if constexpr (std::is_same_v<T, Json>) {
            return OrvanResult<T>::Ok(*value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value->is_string()) {
                return OrvanResult<T>::Ok(value->get_ref<const std::string&>());
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value->is_boolean()) {
                return OrvanResult<T>::Ok(value->get<bool>());
            }
        } else if constexpr (std::is_same_v<T, int64_t>) {
            if (value->is_number_integer() && !value->is_number_unsigned()) {
                return OrvanResult<T>::Ok(value->get<int64_t>());
            }
        } else if constexpr (std::is_same_v<T, double>) {
            if (value->is_number_float()) {
                return OrvanResult<T>::Ok(value->get<double>());
            }
        }
        return Desearialize<T>(*value);
    }

    // The conversion step of Get: a JSON object read into T.
    template <typename T> [[nodiscard]] OrvanResult<T> Desearialize(const Json& value) const {
        if (!value.is_object()) {
            LogNotObject(TypeName<T>());
            return OrvanResult<T>::Fail(OrvanReason::NotJsonObject);
        }
        T converted{};
        OrvanReason reason = OrvanReason::ExceptionWhenDeserialize;
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
            reason = Convert(value, typeid(T), &converted);
        } else {
            LogWrongType("an object can't be read as " + TypeName<T>());
        }
        if (reason != OrvanReason::Success) {
            return OrvanResult<T>::Fail(reason);
        }
        return OrvanResult<T>::Ok(std::move(converted));
    }

    // Holds the reply and raises UpdateLiveopsSignal.
    void UpdateDto(OrvanLiveOpsResponseDto reply);
    // Holds the reply; raises nothing.
    void SetDto(OrvanLiveOpsResponseDto reply);
    // A reply is held and it has a parameter map.
    [[nodiscard]] bool IsDtoSet() const {
        return m_OrvanLiveOpsResponseDto && m_OrvanLiveOpsResponseDto->HasData();
    }
    [[nodiscard]] const std::optional<OrvanLiveOpsResponseDto>& Dto() const {
        return m_OrvanLiveOpsResponseDto;
    }
    // The cache record of the held reply's map, stamped with the app version.
    [[nodiscard]] LocalCacheData ConvertToSaveData();

    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    // Success with the value, or NotSet, NotContain or Null (logged).
    OrvanReason Find(const std::string& key, const Json*& value) const;
    // Reads a JSON object into the registered class `type`; logs and gives the reason when it fails.
    static OrvanReason Convert(const Json& value, std::type_index type, void* out);
    static void LogNotObject(const std::string& typeName);
    static void LogWrongType(const std::string& message);
    static std::string NameOf(std::type_index type);
    template <typename T> static std::string TypeName() {
        if constexpr (requires {
                          typename T::value_type;
                          typename T::allocator_type;
                      } &&
                      !std::is_same_v<T, std::string>) {
            return "List`1";
        } else {
            return NameOf(typeid(T));
        }
    }

    std::optional<OrvanLiveOpsResponseDto> m_OrvanLiveOpsResponseDto;
    LocalCacheData m_LocalCacheData;
};

} // namespace Common::OrvanLiveOps
