#include "Korvex/Scripts/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/reflect/Registry.h"

namespace Korvex::Detail {

namespace {
std::string CxxName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}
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
    std::string full = CxxName(type);
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace Korvex::Detail
