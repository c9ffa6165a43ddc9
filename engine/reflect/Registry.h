#pragma once
// The run-time type registry: what a type is called, what it implements, which markers it carries,
// its fields and methods, and how to make one. Classes describe themselves next to their definition
// (see engine/reflect/Type.h); the registry only collects those descriptions.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class EngineObject;
class Object;
class Component;
} // namespace Engine

namespace Engine::Reflect {

using Json = nlohmann::ordered_json;
struct TypeInfo;

// A JSON form that replaces the built-in one for one exact type. The game's JSON settings bring their
// own (vectors, rotations, float text, dates); scene files use none.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    [[nodiscard]] virtual bool CanConvert(std::type_index type) const = 0;
    [[nodiscard]] virtual Json Write(std::type_index type, const void* value) const = 0;
    // False, with `error` set, when `json` doesn't hold a value of the type.
    [[nodiscard]] virtual bool Read(std::type_index type, const Json& json, void* value,
                                    std::string& error) const = 0;
};
using ValueConverters = std::vector<const IValueConverter*>;

// Collects errors while reading JSON into fields, and resolves references to scene objects.
struct ReadContext {
    // Where the data came from, for messages: a file name.
    std::string file;
    // The path of the object being read, for messages.
    std::string path;
    std::vector<std::string> errors;
    // Prepended to field names in messages while reading nested values ("m_Points[0].").
    std::string fieldPrefix;
    // Resolves "Root/Child" or "Root/Child:Type.Key" to the object, or the first of its components,
    // that `accepts` takes; null when there is none.
    std::function<EngineObject*(const std::string& ref, const std::function<bool(EngineObject*)>& accepts)>
        resolve;
    // Reference fields are filled after every object exists; readers queue their fix-ups here.
    std::vector<std::function<void()>> deferred;
    // Consulted before the built-in forms; none for scene files.
    const ValueConverters* converters = nullptr;
    // The game's JSON settings: members a class doesn't know are skipped, a null leaves a string, list,
    // map or class member empty, and a list may come as {"$type": ..., "$values": [...]}.
    bool lenient = false;
    // Set by an owning pointer's reader just before it reads the object whose "$type" it used.
    bool typeChosen = false;
    // Things read past that the caller should log (a "$type" that chooses nothing); not failures.
    std::vector<std::string> warnings;

    void Error(const std::string& field, const std::string& message);
    void Warn(const std::string& field, const std::string& message);
};

// Turns references into paths when writing.
struct WriteContext {
    std::function<std::string(const EngineObject*)> pathOf;
    // Consulted before the built-in forms; none for scene files.
    const ValueConverters* converters = nullptr;
    // Values that could not be written (an object of an unregistered class).
    std::vector<std::string> errors;
};

// Copies fields between two instances; references inside a cloned tree are mapped to the clone.
struct CopyContext {
    std::function<EngineObject*(EngineObject*)> remap;
};

struct BaseInfo {
    std::type_index type;
    void* (*upcast)(void*);
    bool isInterface = false;
};

struct FieldInfo {
    std::string name;
    std::string jsonName;
    std::type_index type = typeid(void);
    std::string typeName;
    std::vector<std::any> markers;
    std::function<void*(void* object)> address;
    std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* object, WriteContext& ctx)> write;
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;

    template <typename M> [[nodiscard]] const M* GetMarker() const {
        for (const auto& m : markers) {
            if (const M* p = std::any_cast<M>(&m)) {
                return p;
            }
        }
        return nullptr;
    }
    template <typename M> [[nodiscard]] bool HasMarker() const { return GetMarker<M>() != nullptr; }
};

struct MethodInfo {
    std::string name;
    std::function<void(void* object)> invoke;
    std::vector<std::any> markers;
};

struct TypeInfo {
    // Qualified name with dots, "Core.Currency.GoldCurrencyController".
    std::string key;
    // The code module the type belongs to ("Engine", "App", "Tests"...).
    std::string module;
    std::string simpleName;
    std::type_index type = typeid(void);
    size_t size = 0;
    int priority = 0;
    bool isComponent = false;
    bool isAbstract = false;
    std::vector<BaseInfo> bases;
    std::vector<std::any> markers;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<void*()> create;
    std::function<void(void*)> destroy;
    // For types that are engine objects (components): between the engine base and the type's own pointer.
    std::function<void*(EngineObject*)> fromEngineObject;
    std::function<EngineObject*(void*)> toEngineObject;
    std::function<Component*(void*)> toComponent;

    // "Key, Module": the readable form used in messages.
    [[nodiscard]] std::string QualifiedName() const { return key + ", " + module; }

    // True when the type is `t`, derives from it or implements it (through registered bases too).
    [[nodiscard]] bool IsAssignableTo(std::type_index t) const;
    template <typename T> [[nodiscard]] bool IsAssignableTo() const { return IsAssignableTo(typeid(T)); }
    // Casts `object` (of this type) to `t` through the recorded casts; null when not assignable.
    [[nodiscard]] void* CastTo(void* object, std::type_index t) const;
    template <typename T> [[nodiscard]] T* Cast(void* object) const {
        return static_cast<T*>(CastTo(object, typeid(T)));
    }
    // Every interface and base this type reaches, nearest first, without duplicates.
    [[nodiscard]] std::vector<std::type_index> AllBases() const;

    template <typename M> [[nodiscard]] const M* GetMarker() const {
        for (const auto& m : markers) {
            if (const M* p = std::any_cast<M>(&m)) {
                return p;
            }
        }
        return nullptr;
    }
    template <typename M> [[nodiscard]] std::vector<const M*> GetMarkers() const {
        std::vector<const M*> out;
        for (const auto& m : markers) {
            if (const M* p = std::any_cast<M>(&m)) {
                out.push_back(p);
            }
        }
        return out;
    }
    template <typename M> [[nodiscard]] bool HasMarker() const { return GetMarker<M>() != nullptr; }
    // A marker declared on this type or on any registered base class (for inherited markers).
    template <typename M> [[nodiscard]] const M* GetInheritedMarker() const;

    // Fields of registered base classes first, then this type's, in registration order.
    [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view name) const;
    [[nodiscard]] const TypeInfo* BaseClass() const;
};

class Registry {
public:
    static Registry& Instance();

    void Add(std::unique_ptr<TypeInfo> info);
    [[nodiscard]] const TypeInfo* Find(std::string_view key) const;
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    // Accepts "Key" or "Key, Module".
    [[nodiscard]] const TypeInfo* FindByName(std::string_view name) const;
    template <typename T> [[nodiscard]] const TypeInfo* Of() const { return Find(typeid(T)); }
    // The type of a live polymorphic instance.
    template <typename T> [[nodiscard]] const TypeInfo* OfInstance(const T& object) const {
        return Find(typeid(object));
    }
    // Every type, sorted by module rank, priority, then key: independent of link order.
    [[nodiscard]] const std::vector<const TypeInfo*>& All() const;
    // Types assignable to `t`, in the order of All().
    [[nodiscard]] std::vector<const TypeInfo*> AssignableTo(std::type_index t) const;

    // Module ranks: lower comes first; unknown modules rank after the known ones, by name.
    static void SetModuleOrder(std::vector<std::string> modules);

private:
    std::vector<std::unique_ptr<TypeInfo>> m_Types;
    std::unordered_map<std::string, const TypeInfo*> m_ByKey;
    std::unordered_map<std::type_index, const TypeInfo*> m_ByType;
    mutable std::vector<const TypeInfo*> m_Sorted;
    mutable bool m_SortedValid = false;
};

template <typename M> const M* TypeInfo::GetInheritedMarker() const {
    for (const TypeInfo* t = this; t; t = t->BaseClass()) {
        if (const M* m = t->GetMarker<M>()) {
            return m;
        }
    }
    return nullptr;
}

// The C++ name of a type with "." for "::" ("Core.Scene.SceneController"), for types the registry lacks.
[[nodiscard]] std::string DottedCxxName(std::type_index type);

// The registered key of T, or a placeholder when T is not registered.
template <typename T> std::string TypeKey() {
    const TypeInfo* info = Registry::Instance().Of<T>();
    return info ? info->key : std::string("<unregistered>");
}
template <typename T> std::string SimpleName() {
    const TypeInfo* info = Registry::Instance().Of<T>();
    return info ? info->simpleName : std::string("<unregistered>");
}

} // namespace Engine::Reflect
