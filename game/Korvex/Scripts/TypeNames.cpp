/*
 * Names a runtime type from its registry entry when it has one, else from its dotted C++ name.
 */
#include "Korvex/Scripts/TypeNames.h"

#include "engine/reflect/Registry.h"

namespace Korvex::Detail {

namespace {
std::string CxxName(const std::type_info& type) { return Engine::Reflect::DottedCxxName(std::type_index(type)); }
} // namespace

std::string FullClassName(const std::type_info& type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(std::type_index(type))) {
        return info->key;
    }
    return CxxName(type);
}

std::string SimpleClassName(const std::type_info& type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(std::type_index(type))) {
        return info->simpleName;
    }
    // Keeps what follows the last dot, so "A.B.C" gives "C", and a name without dots is returned
    // whole.
    std::string full = CxxName(type);
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace Korvex::Detail
