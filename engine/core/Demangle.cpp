/*
 * Turns a compiler's type name into readable C++ through the ABI library, whose malloc'ed result
 * is released with std::free.
 */
#include "engine/core/Demangle.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Engine {

std::string Demangle(const char* name) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

} // namespace Engine
