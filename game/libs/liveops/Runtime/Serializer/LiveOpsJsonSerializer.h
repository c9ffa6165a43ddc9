#pragma once
// The JSON writer and reader with their default settings. Numbers are held as the reader holds values of
// undeclared type: an integral number as a 64-bit signed integer when it fits one, every other number as
// a double. Texts nested deeper than the engine's JSON limit are refused (they would exhaust the stack).
#include "libs/liveops/Runtime/Serializer/ISerializer.h"

namespace Common::OrvanLiveOps {

class LiveOpsJsonSerializer final : public Runtime::Serializer::ISerializer {
public:
    [[nodiscard]] std::string Serialize(const Json& data) override;
    [[nodiscard]] Json Parse(std::string_view data) override;

    // Turns unsigned integers into signed ones where they fit, and into doubles where they don't.
    static void NormalizeNumbers(Json& value);
};

} // namespace Common::OrvanLiveOps
