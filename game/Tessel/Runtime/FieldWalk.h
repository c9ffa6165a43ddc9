#pragma once
// The registered fields of a class with the class that declares each: base classes first, then the
// class's own, in registration order. Every field counts, whatever its access in C++ (a base class's
// private injected field is filled too).
#include <utility>
#include <vector>

#include "engine/reflect/Registry.h"

namespace Tessel::Detail {

struct OwnedField {
    const Engine::Reflect::TypeInfo* owner = nullptr;
    const Engine::Reflect::FieldInfo* field = nullptr;
    // The field's address in `object`, an object of the bean's class `type`.
    [[nodiscard]] void* Address(const Engine::Reflect::TypeInfo& type, void* object) const {
        void* self = type.CastTo(object, owner->type);
        return self ? field->address(self) : nullptr;
    }
};

[[nodiscard]] inline std::vector<OwnedField> FieldsOf(const Engine::Reflect::TypeInfo& type) {
    std::vector<const Engine::Reflect::TypeInfo*> chain;
    for (const Engine::Reflect::TypeInfo* t = &type; t; t = t->BaseClass()) {
        chain.push_back(t);
    }
    std::vector<OwnedField> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& f : (*it)->fields) {
            out.push_back(OwnedField{*it, &f});
        }
    }
    return out;
}

} // namespace Tessel::Detail
