#pragma once
// The standard JSON settings that every save, record, configuration and balance text uses: two blanks a
// level, one member per line, nulls left out, "$type" only where an object's class differs from the declared
// one (never on the root), dates as "d.M.yyyy HH:mm:ss", and the vector and rotation converters. Members are
// written in registration order; on reading, members a class doesn't know are skipped and missing ones keep
// their constructed values.
#include <memory>
#include <string>
#include <vector>

#include "Common/Serialization/IJsonSettings.h"
#include "Common/Serialization/JsonConverter.h"

namespace Common::Serialization {

struct JsonSettings {
    int Indent = 2;
    std::string DateFormatString = "d.M.yyyy HH:mm:ss";
    std::vector<std::shared_ptr<const JsonConverter>> Converters;
};

class JsonStandardSettings final : public IJsonSettings<JsonSettings> {
public:
    // A new settings object on every call.
    [[nodiscard]] JsonSettings GetStandardSettings() override;
};

} // namespace Common::Serialization
