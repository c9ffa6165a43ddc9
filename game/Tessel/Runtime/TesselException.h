#pragma once
// The container's error: a wiring fault of the program, with its message.
#include <stdexcept>
#include <string>

namespace Tessel {

class TesselException : public std::runtime_error {
public:
    explicit TesselException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tessel
