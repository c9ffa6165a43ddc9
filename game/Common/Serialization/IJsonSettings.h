#pragma once
// Where a JSON serializer takes its settings from.

namespace Common::Serialization {

template <typename TSettings> class IJsonSettings {
public:
    virtual ~IJsonSettings() = default;
    [[nodiscard]] virtual TSettings GetStandardSettings() = 0;
};

} // namespace Common::Serialization
