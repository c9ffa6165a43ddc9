/*
 * Stores the type descriptions and answers lookups, base-class walks, casts and sorted listings
 * from them. A TypeInfo knows its bases only by type_index, so each walk goes back to
 * Registry::Instance() for the next description and stops at a base that isn't registered. The
 * registry owns the descriptions, and its maps and results hold plain pointers to them. Add and
 * SetModuleOrder only mark the sorted list stale; All rebuilds it when next called. Nothing here
 * locks, so registration must not overlap with lookups on other threads.
 */
#include "engine/reflect/Registry.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/core/Demangle.h"

namespace Engine::Reflect {

namespace {
// A function-local static is built on first use, so the list is ready even for a call made while
// other globals are still being initialised.
std::vector<std::string>& ModuleOrder() {
    static std::vector<std::string> order{"Engine", "Tessel", "Korvex", "Common", "Utils", "App", "Tests"};
    return order;
}
int ModuleRank(const std::string& module) {
    const auto& order = ModuleOrder();
    auto it = std::find(order.begin(), order.end(), module);
    // The rank is the position in the list: by default "Engine" is 0 and "Tests" is 6. An unlisted
    // module gets the list's size, 7, which All uses to recognise it.
    return it == order.end() ? static_cast<int>(order.size()) : static_cast<int>(it - order.begin());
}
} // namespace

std::string DottedCxxName(std::type_index type) {
    const std::string name = Demangle(type);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // The extra step of i consumes the second colon, so "A::B" becomes "A.B". A single colon
        // is copied unchanged.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

namespace {
// Parts that are empty are left out. With file "a.json", path "Root", prefix "m_Points[0]." and
// field "x", the text begins "a.json: Root: field 'm_Points[0].x': ".
std::string Located(const ReadContext& ctx, const std::string& field, const std::string& message) {
    std::string text = ctx.file.empty() ? std::string() : ctx.file + ": ";
    text += ctx.path.empty() ? std::string() : ctx.path + ": ";
    if (!field.empty()) {
        text += "field '" + ctx.fieldPrefix + field + "': ";
    }
    return text + message;
}
} // namespace

void ReadContext::Error(const std::string& field, const std::string& message) {
    errors.push_back(Located(*this, field, message));
}

void ReadContext::Warn(const std::string& field, const std::string& message) {
    warnings.push_back(Located(*this, field, message));
}

bool TypeInfo::IsAssignableTo(std::type_index t) const {
    if (t == type) {
        return true;
    }
    for (const auto& b : bases) {
        if (b.type == t) {
            return true;
        }
        // The base itself was compared before this lookup, so an unregistered base still matches,
        // but nothing above it can be found.
        if (const TypeInfo* bi = Registry::Instance().Find(b.type); bi && bi->IsAssignableTo(t)) {
            return true;
        }
    }
    return false;
}

void* TypeInfo::CastTo(void* object, std::type_index t) const {
    if (!object) {
        return nullptr;
    }
    if (t == type) {
        return object;
    }
    for (const auto& b : bases) {
        // Each step applies the recorded upcast because, with multiple inheritance, a base part
        // may lie at another address than the object. The pointer passed in must therefore really
        // be of this type.
        void* up = b.upcast(object);
        if (b.type == t) {
            return up;
        }
        if (const TypeInfo* bi = Registry::Instance().Find(b.type)) {
            // Null here means only that t can't be reached through this base, so the search goes
            // on with the next one.
            if (void* r = bi->CastTo(up, t)) {
                return r;
            }
        }
    }
    return nullptr;
}

std::vector<std::type_index> TypeInfo::AllBases() const {
    std::vector<std::type_index> out;
    std::unordered_set<std::type_index> seen;
    std::vector<const TypeInfo*> frontier{this};
    // Each round handles one level of inheritance. If D derives from B and C, and both derive from
    // A, the result is B, C, A, and seen keeps A from being added twice.
    while (!frontier.empty()) {
        std::vector<const TypeInfo*> next;
        for (const TypeInfo* t : frontier) {
            for (const auto& b : t->bases) {
                if (seen.insert(b.type).second) {
                    out.push_back(b.type);
                    if (const TypeInfo* bi = Registry::Instance().Find(b.type)) {
                        next.push_back(bi);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return out;
}

const TypeInfo* TypeInfo::BaseClass() const {
    for (const auto& b : bases) {
        if (!b.isInterface) {
            // Only the first base that isn't an interface counts. If it isn't registered the
            // result is null, and the walks over fields, methods and inherited markers end there.
            return Registry::Instance().Find(b.type);
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->BaseClass()) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> out;
    // The chain was gathered from this type upwards, so it is walked backwards to put the root's
    // fields first. The results point into each type's own fields vector, which must not grow
    // while they are in use.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& f : (*it)->fields) {
            out.push_back(&f);
        }
    }
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->BaseClass()) {
        for (const auto& f : t->fields) {
            // The search starts at the most derived class, so its field hides one of the same name
            // in a base. Within a class, the first field that matches by either name wins.
            if (f.name == name || f.jsonName == name) {
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->BaseClass()) {
        for (const auto& m : t->methods) {
            if (m.name == name) {
                return &m;
            }
        }
    }
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

void Registry::Add(std::unique_ptr<TypeInfo> info) {
    // First registration of a key wins; a second one is a build fault that tests catch by count.
    if (m_ByKey.count(info->key) || m_ByType.count(info->type)) {
        return;
    }
    // The maps take the raw pointer before the move below empties info. It stays valid when
    // m_Types grows, since only the unique_ptr moves and not the TypeInfo.
    m_ByKey[info->key] = info.get();
    m_ByType[info->type] = info.get();
    m_Types.push_back(std::move(info));
    m_SortedValid = false;
}

const TypeInfo* Registry::Find(std::string_view key) const {
    auto it = m_ByKey.find(std::string(key));
    return it == m_ByKey.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    // Readers ask for one class many times in a row (each element of a list): the last class found is
    // answered without hashing its name. Entries are never replaced or removed, so a remembered one holds.
    thread_local const Registry* lastRegistry = nullptr;
    thread_local const TypeInfo* last = nullptr;
    // The remembered entry is per thread but shared by all Registry objects, hence the comparison
    // with this.
    if (last && lastRegistry == this && last->type == type) {
        return last;
    }
    auto it = m_ByType.find(type);
    if (it == m_ByType.end()) {
        // A miss isn't remembered, so a type added later is found.
        return nullptr;
    }
    lastRegistry = this;
    last = it->second;
    return last;
}

const TypeInfo* Registry::FindByName(std::string_view name) const {
    // The whole text is tried as a key first, so a key that itself contains a comma is still
    // found.
    if (const TypeInfo* t = Find(name)) {
        return t;
    }
    const auto comma = name.find(',');
    if (comma == std::string_view::npos) {
        return nullptr;
    }
    std::string_view key = name.substr(0, comma);
    std::string_view module = name.substr(comma + 1);
    while (!module.empty() && module.front() == ' ') {
        module.remove_prefix(1);
    }
    const TypeInfo* t = Find(key);
    // The module must agree too: "Foo, Tests" gives null when Foo is registered under "App".
    return (t && t->module == module) ? t : nullptr;
}

const std::vector<const TypeInfo*>& Registry::All() const {
    if (!m_SortedValid) {
        m_Sorted.clear();
        for (const auto& t : m_Types) {
            m_Sorted.push_back(t.get());
        }
        std::sort(m_Sorted.begin(), m_Sorted.end(), [](const TypeInfo* a, const TypeInfo* b) {
            const int ra = ModuleRank(a->module), rb = ModuleRank(b->module);
            if (ra != rb) {
                return ra < rb;
            }
            // Unlisted modules share one rank, so their names are compared before priority;
            // otherwise their types would be mixed together.
            if (ra == static_cast<int>(ModuleOrder().size()) && a->module != b->module) {
                return a->module < b->module;
            }
            if (a->priority != b->priority) {
                return a->priority < b->priority;
            }
            // Keys are unique in the registry, so no two types tie and the order of registration
            // can't show.
            return a->key < b->key;
        });
        m_SortedValid = true;
    }
    // Callers get a reference to the list itself, which is rebuilt in place, so a loop over it
    // must not add types and call All again.
    return m_Sorted;
}

std::vector<const TypeInfo*> Registry::AssignableTo(std::type_index t) const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* info : All()) {
        // A type is assignable to itself, so the entry for t is part of the result when it is
        // registered.
        if (info->IsAssignableTo(t)) {
            out.push_back(info);
        }
    }
    return out;
}

void Registry::SetModuleOrder(std::vector<std::string> modules) {
    ModuleOrder() = std::move(modules);
    // A list already sorted by the old ranks would otherwise go on being returned.
    Instance().m_SortedValid = false;
}

} // namespace Engine::Reflect
