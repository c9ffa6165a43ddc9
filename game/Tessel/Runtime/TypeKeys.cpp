/*
 * Turns C++ types into key text through the registry, and key text back into a registry entry.
 * Unregistered types still get a text from CxxName, but FindTypeByKey only answers with registered
 * ones.
 */
#include "Tessel/Runtime/TypeKeys.h"

#include "engine/reflect/Registry.h"

namespace Tessel {

namespace {
std::string CxxName(std::type_index type) { return Engine::Reflect::DottedCxxName(type); }
} // namespace

std::string TypeKeyOf(const Engine::Reflect::TypeInfo& info) {
    return info.QualifiedName();
}

std::string TypeKeyOf(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    return info ? TypeKeyOf(*info) : CxxName(type);
}

std::string FullNameOf(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    return info ? info->key : CxxName(type);
}

TypeRef MakeTypeRef(std::type_index type) {
    TypeRef ref;
    ref.type = type;
    ref.info = Engine::Reflect::Registry::Instance().Find(type);
    // Reuses the entry just found, sparing the second lookup that TypeKeyOf(type) would make.
    ref.key = ref.info ? TypeKeyOf(*ref.info) : CxxName(type);
    return ref;
}

const Engine::Reflect::TypeInfo* FindTypeByKey(const std::string& key) {
    const auto comma = key.find(", ");
    if (comma == std::string::npos) {
        return nullptr;
    }
    // "ScreenSaver.ImageFrame, ScreenSaver" is looked up as "ScreenSaver.ImageFrame", then the
    // text from comma + 2 must equal the module.
    const auto* info = Engine::Reflect::Registry::Instance().Find(std::string_view(key).substr(0, comma));
    return info && key.compare(comma + 2, std::string::npos, info->module) == 0 ? info : nullptr;
}

} // namespace Tessel
