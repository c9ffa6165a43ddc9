#pragma once
// The texts of the settings sliders: one decimal with halves rounded away from zero ("0.0"), and a
// truncated percent read from the value as written, so 0.29 shows "29%" and not the 28 of 0.29f × 100.
#include <string>

namespace Core::GameSettings {

[[nodiscard]] std::string FormatTenths(float raw);
[[nodiscard]] std::string FormatPercent(float raw);

} // namespace Core::GameSettings
