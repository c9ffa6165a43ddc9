/*
 * JsonIO<T> picks its branch at compile time from the field's static type and calls itself for
 * what containers and optionals hold. Read and Write first look for a converter for T, while Copy
 * doesn't. Registered classes leave the template through functions that take a type_index and a
 * void pointer. Read returns false on failure, with messages collected in the context. A reference
 * is only queued in ctx.deferred, so the fields and the context must stay where they are until
 * that queue has run.
 */
#pragma once
// How a field's value is read from JSON, written to JSON and copied when an object tree is cloned.
// Covers numbers, booleans, strings, enums (as numbers), engine maths types, colours, containers,
// optionals, engine references (as object paths), registered classes (field by field) and owning pointers
// to registered classes (with "$type" where the object's class differs from the declared one).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace Engine::Reflect {

template <typename T> struct JsonIO;

// Registered classes stored by value: read and written field by field through the registry.
bool ReadRegistered(std::type_index type, void* object, const Json& value, ReadContext& ctx,
                    const std::string& field);
Json WriteRegistered(std::type_index type, const void* object, WriteContext& ctx);
void CopyRegistered(std::type_index type, void* dst, const void* src, CopyContext& ctx);

// Owning pointers: "$type" only creates registered classes assignable to the declared type (and only the
// declared class itself when it has no virtual destructor).
bool CreatePointee(std::type_index declared, bool virtualDestructor, const Json& value, ReadContext& ctx,
                   const std::string& field, void*& object, const TypeInfo*& info);
Json WritePointee(std::type_index declared, std::type_index actual, const void* object, WriteContext& ctx);

namespace Detail {
// These traits match exact template forms. A vector may have any allocator, but a map needs
// std::string keys and the default comparator and allocator; a std::map<int, T> is therefore
// treated like a registered class.
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
// Both smart pointers share one branch in Read and Write. A unique_ptr matches only with the
// default deleter.
template <typename T> struct IsOwningPtr : std::false_type {};
template <typename T> struct IsOwningPtr<std::unique_ptr<T>> : std::true_type {};
template <typename T> struct IsOwningPtr<std::shared_ptr<T>> : std::true_type {};

// Callers take null to mean that the built-in form applies. The converters pointer may itself be
// null, which is its default in both contexts.
const IValueConverter* FindConverter(const ValueConverters* converters, std::type_index type);

// Strings, containers and registered classes: what a null may stand for in the game's JSON form.
template <typename T> constexpr bool NullableInLenientForm() {
    if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value || IsStringMap<T>::value) {
        return true;
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                         std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
        // The maths types are classes as well, so they must be ruled out before the general class
        // test below, which could otherwise accept them.
        return false;
    } else {
        // Read empties such a field with out = T{}, which needs default construction and move
        // assignment. Optionals, references and owning pointers are left out because their own
        // branches take null whether or not the context is lenient.
        return std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_move_assignable_v<T> &&
               !IsOptional<T>::value && !IsRef<T>::value && !IsOwningPtr<T>::value;
    }
}

// The names go in the same order as the floats. There may be more names than count: a Vector2
// passes four names with a count of 2.
bool ReadFloats(const Json& value, float* out, int count, const char* const* names);

// Whether a JSON integer fits T without wrapping.
template <typename T> bool FitsInteger(const Json& value) {
    // Signed and unsigned JSON integers are each fetched in their own 64-bit type, so a value
    // above the int64_t maximum doesn't turn negative before the test. For a uint8_t field 255
    // fits and 300 doesn't, and -1 takes the signed path and is refused.
    if (value.is_number_unsigned()) {
        return std::in_range<T>(value.get<uint64_t>());
    }
    return std::in_range<T>(value.get<int64_t>());
}
// Whether a JSON number is a float without overflowing to infinity (values that round to FLT_MAX are).
bool FitsFloat(const Json& value);
Json WriteFloats(const float* in, int count, const char* const* names);
std::string TypeNameOf(const Json& value);
} // namespace Detail

template <typename T> struct JsonIO {
    static bool Read(const Json& value, T& out, ReadContext& ctx, const std::string& field) {
        // A converter overrides all the rules below, the lenient null included. Its answer is
        // final: when it fails, the built-in form isn't tried as a second chance.
        if (const IValueConverter* c = Detail::FindConverter(ctx.converters, typeid(T))) {
            std::string error;
            if (!c->Read(typeid(T), value, &out, error)) {
                ctx.Error(field, error);
                return false;
            }
            return true;
        }
        if constexpr (Detail::NullableInLenientForm<T>()) {
            // Without the lenient setting a null goes on to the branch for T, where a string or
            // vector refuses it as the wrong JSON type.
            if (ctx.lenient && value.is_null()) {
                out = T{};
                return true;
            }
        }
        // bool is an integral type too, so it has to be tested first; in the next branch a JSON
        // true would be refused as not being an integer.
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                ctx.Error(field, "expected a boolean, got " + Detail::TypeNameOf(value));
                return false;
            }
            out = value.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // The JSON library stores a number written with a fraction or exponent as floating
            // point, so 3.0 is refused here although its value is whole.
            if (!value.is_number_integer()) {
                ctx.Error(field, "expected an integer, got " + Detail::TypeNameOf(value));
                return false;
            }
            if (!Detail::FitsInteger<T>(value)) {
                ctx.Error(field, value.dump() + " is out of range for the field");
                return false;
            }
            out = value.get<T>();
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) {
                ctx.Error(field, "expected a number, got " + Detail::TypeNameOf(value));
                return false;
            }
            // Only float needs the check, because get<T> narrows the parsed double: 1e39 fits a
            // double but not a float. JSON integers are accepted for floating-point fields as
            // well.
            if (std::is_same_v<T, float> && !Detail::FitsFloat(value)) {
                ctx.Error(field, value.dump() + " is out of range for the field");
                return false;
            }
            out = value.get<T>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            if (!value.is_number_integer()) {
                ctx.Error(field, "expected an enum number, got " + Detail::TypeNameOf(value));
                return false;
            }
            // The range checked is that of the underlying type, not the set of named enumerators.
            // With a uint8_t base, 7 is stored whether or not the enum names it, while 256 is
            // refused.
            if (!Detail::FitsInteger<std::underlying_type_t<T>>(value)) {
                ctx.Error(field, value.dump() + " is out of range for the field");
                return false;
            }
            out = static_cast<T>(value.get<std::underlying_type_t<T>>());
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                ctx.Error(field, "expected a string, got " + Detail::TypeNameOf(value));
                return false;
            }
            out = value.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                             std::is_same_v<T, Vector4>) {
            static const char* const names[] = {"x", "y", "z", "w"};
            // The components are filled in place through &out[0], which relies on them lying next
            // to each other in memory.
            if (!Detail::ReadFloats(value, &out[0], T::length(), names)) {
                ctx.Error(field, "expected a vector");
                return false;
            }
            return true;
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            static const char* const names[] = {"x", "y", "z", "w"};
            // Reading into a local array leaves out untouched when ReadFloats fails, and allows
            // for the different component order of the constructor.
            float v[4] = {0, 0, 0, 1};
            if (!Detail::ReadFloats(value, v, 4, names)) {
                ctx.Error(field, "expected a quaternion");
                return false;
            }
            // The constructor is given w first, while the array holds it last: x 0, y 1, z 0, w 0
            // becomes Quaternion(0, 0, 1, 0). Passing the array in its own order would give a
            // different rotation.
            out = Quaternion(v[3], v[0], v[1], v[2]);
            return true;
        } else if constexpr (std::is_same_v<T, Color>) {
            static const char* const names[] = {"r", "g", "b", "a"};
            float v[4] = {0, 0, 0, 1};
            if (!Detail::ReadFloats(value, v, 4, names)) {
                ctx.Error(field, "expected a colour");
                return false;
            }
            out = Color(v[0], v[1], v[2], v[3]);
            return true;
        } else if constexpr (std::is_same_v<T, Rect>) {
            static const char* const names[] = {"x", "y", "width", "height"};
            float v[4] = {0, 0, 0, 0};
            if (!Detail::ReadFloats(value, v, 4, names)) {
                ctx.Error(field, "expected a rect");
                return false;
            }
            out = Rect{v[0], v[1], v[2], v[3]};
            return true;
        } else if constexpr (Detail::IsVector<T>::value) {
            const Json* items = &value;
            // Only "$values" is used from a wrapped list; a type name beside it isn't looked at.
            // An object without that member stays the candidate and fails the array test below.
            if (ctx.lenient && value.is_object()) {
                if (auto it = value.find("$values"); it != value.end()) {
                    items = &*it;
                }
            }
            if (!items->is_array()) {
                ctx.Error(field, "expected an array, got " + Detail::TypeNameOf(*items));
                return false;
            }
            // References in the elements are fixed up later, so the storage must not move after this.
            out.clear();
            // After the clear, resize makes each element anew, so none keeps a value from the
            // field's earlier content.
            out.resize(items->size());
            bool ok = true;
            for (size_t i = 0; i < items->size(); ++i) {
                // The call stands to the left of && so that it still runs after an earlier element
                // has failed. One pass thus reports all the bad elements, under names such as
                // "points[2]", and fills the good ones.
                ok = JsonIO<typename T::value_type>::Read((*items)[i], out[i], ctx,
                                                          field + "[" + std::to_string(i) + "]") &&
                     ok;
            }
            return ok;
        } else if constexpr (Detail::IsStringMap<T>::value) {
            if (!value.is_object()) {
                ctx.Error(field, "expected an object, got " + Detail::TypeNameOf(value));
                return false;
            }
            out.clear();
            bool ok = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                // out[it.key()] creates the entry before it is read, and std::map never moves its
                // entries, so a queued reference can point into one. An entry that fails to read
                // stays in the map.
                ok = JsonIO<typename T::mapped_type>::Read(it.value(), out[it.key()], ctx,
                                                           field + "." + it.key()) &&
                     ok;
            }
            return ok;
        } else if constexpr (Detail::IsOptional<T>::value) {
            if (value.is_null()) {
                out.reset();
                return true;
            }
            // The value must exist before it can be read into, so after a failed read the optional
            // is engaged rather than empty.
            out.emplace();
            return JsonIO<typename T::value_type>::Read(value, *out, ctx, field);
        } else if constexpr (Detail::IsRef<T>::value) {
            return ReadRef(value, out, ctx, field);
        } else if constexpr (Detail::IsOwningPtr<T>::value) {
            using E = typename T::element_type;
            if (value.is_null()) {
                out.reset();
                return true;
            }
            void* raw = nullptr;
            const TypeInfo* info = nullptr;
            // From here until the smart pointer is built below, raw is the only handle on the new
            // object, so no early return may be put in between.
            if (!CreatePointee(typeid(E), std::has_virtual_destructor_v<E>, value, ctx, field, raw, info)) {
                return false;
            }
            // CreatePointee checked that the class reaches E through its recorded casts.
            out = T(static_cast<E*>(info->CastTo(raw, typeid(E))));
            // The flag sits on the context that all nested reads share. Nothing may be read
            // between this line and the call below, or the flag could be taken to concern another
            // object.
            ctx.typeChosen = true;
            // Filling goes through raw and the class that was chosen, not through the E pointer,
            // because the two addresses can differ when E isn't the first base. The smart pointer
            // already owns the object, so a failed read leaves it in the field, perhaps partly
            // filled.
            return ReadRegistered(info->type, raw, value, ctx, field);
        } else if constexpr (std::is_pointer_v<T>) {
            // A plain pointer refers to a service that the program wires (a container bean); files
            // can't name one.
            (void)out;
            ctx.Error(field, "a reference to a service can't be read from JSON");
            return false;
        } else if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T>) {
            // Any default-constructible class not matched earlier ends here, so a new built-in
            // form for a class type needs its branch above this one.
            return ReadRegistered(typeid(T), &out, value, ctx, field);
        } else {
            // The condition depends on T, so it fails only for a type that really reaches this
            // branch. A plain false could stop the build for every T.
            static_assert(sizeof(T) == 0, "no JSON form for this field type");
        }
    }

    static Json Write(const T& in, WriteContext& ctx) {
        if (const IValueConverter* c = Detail::FindConverter(ctx.converters, typeid(T))) {
            return c->Write(typeid(T), &in);
        }
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return Json(in);
        } else if constexpr (std::is_enum_v<T>) {
            // Only the number is stored, so renumbering the enumerators changes the meaning of
            // data already written.
            return Json(static_cast<std::underlying_type_t<T>>(in));
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                             std::is_same_v<T, Vector4>) {
            static const char* const names[] = {"x", "y", "z", "w"};
            return Detail::WriteFloats(&in[0], T::length(), names);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            static const char* const names[] = {"x", "y", "z", "w"};
            const float v[4] = {in.x, in.y, in.z, in.w};
            return Detail::WriteFloats(v, 4, names);
        } else if constexpr (std::is_same_v<T, Color>) {
            static const char* const names[] = {"r", "g", "b", "a"};
            const float v[4] = {in.r, in.g, in.b, in.a};
            return Detail::WriteFloats(v, 4, names);
        } else if constexpr (std::is_same_v<T, Rect>) {
            static const char* const names[] = {"x", "y", "width", "height"};
            const float v[4] = {in.x, in.y, in.width, in.height};
            return Detail::WriteFloats(v, 4, names);
        } else if constexpr (Detail::IsVector<T>::value) {
            Json arr = Json::array();
            for (const auto& e : in) {
                arr.push_back(JsonIO<typename T::value_type>::Write(e, ctx));
            }
            return arr;
        } else if constexpr (Detail::IsStringMap<T>::value) {
            Json obj = Json::object();
            for (const auto& [k, v] : in) {
                // std::map yields its keys in sorted order and ordered_json keeps the order of
                // insertion, so equal maps are written with their members in the same order.
                obj[k] = JsonIO<typename T::mapped_type>::Write(v, ctx);
            }
            return obj;
        } else if constexpr (Detail::IsOptional<T>::value) {
            // An optional that holds an empty reference is written as null too, so it is read back
            // as an empty optional.
            return in ? JsonIO<typename T::value_type>::Write(*in, ctx) : Json(nullptr);
        } else if constexpr (std::is_pointer_v<T>) {
            return Json(nullptr);
        } else if constexpr (Detail::IsOwningPtr<T>::value) {
            using E = typename T::element_type;
            if (!in) {
                return Json(nullptr);
            }
            // For a polymorphic E, typeid gives the object's real class and the cast to const
            // void* gives the start of the whole object, which is the address that goes with that
            // class. If the E part sat 8 bytes into the object, in.get() would be 8 bytes off.
            if constexpr (std::is_polymorphic_v<E>) {
                const E& object = *in;
                return WritePointee(typeid(E), typeid(object), dynamic_cast<const void*>(&object), ctx);
            } else {
                // Without virtual functions the real class can't be found at run time, so the
                // declared class serves as both.
                return WritePointee(typeid(E), typeid(E), in.get(), ctx);
            }
        } else if constexpr (Detail::IsRef<T>::value) {
            auto* p = in.Get();
            if (!p) {
                return Json(nullptr);
            }
            const EngineObject* eo = nullptr;
            // When the target type derives from EngineObject the conversion is settled at compile
            // time. Otherwise, as for an interface, only a run-time cast can find the engine
            // object, and it gives null when there is none.
            if constexpr (std::is_base_of_v<EngineObject, typename T::Target>) {
                eo = p;
            } else {
                eo = dynamic_cast<const EngineObject*>(p);
            }
            // Without a pathOf callback the object's bare name is written instead of a path.
            return ctx.pathOf ? Json(ctx.pathOf(eo)) : Json(eo ? eo->GetName() : std::string());
        } else {
            return WriteRegistered(typeid(T), &in, ctx);
        }
    }

    static void Copy(T& dst, const T& src, CopyContext& ctx) {
        if constexpr (Detail::IsRef<T>::value) {
            // Plain assignment would leave the copy referring to the object in the source tree.
            dst = RemapRef(src, ctx);
        } else if constexpr (Detail::IsVector<T>::value) {
            if constexpr (std::is_copy_assignable_v<T>) {
                // Elements are copied one at a time so that references held directly in the list
                // are remapped too. resize first gives dst a slot for each source element and
                // drops any surplus.
                dst.resize(src.size());
                for (size_t i = 0; i < src.size(); ++i) {
                    JsonIO<typename T::value_type>::Copy(dst[i], src[i], ctx);
                }
            }
        } else if constexpr (std::is_copy_assignable_v<T>) {
            // A shared_ptr is copied as a pointer, so both objects then share one pointee. A type
            // that can't be copy-assigned, such as a unique_ptr, is skipped and dst keeps what it
            // had.
            dst = src;
        }
    }

private:
    template <typename U> static bool ReadRef(const Json& value, Ref<U>& out, ReadContext& ctx,
                                              const std::string& field) {
        if (value.is_null()) {
            out = Ref<U>();
            return true;
        }
        if (!value.is_string()) {
            ctx.Error(field, "expected an object path, got " + Detail::TypeNameOf(value));
            return false;
        }
        std::string path = value.get<std::string>();
        Ref<U>* target = &out;
        ReadContext* c = &ctx;
        // The field and the context are captured by address, so neither may move or be destroyed
        // before the queue runs. The path and prefix are captured by value because they may have
        // changed by then. Returning true therefore means only that the JSON held a string; a
        // target that can't be found shows up later in ctx.errors.
        ctx.deferred.push_back([target, path, c, field, objectPath = ctx.path, prefix = ctx.fieldPrefix]() {
            auto accepts = [](EngineObject* x) { return dynamic_cast<U*>(x) != nullptr; };
            // The result is cast again because resolve returns a plain EngineObject. With no
            // resolver set, every queued reference ends in the error below.
            EngineObject* o = c->resolve ? c->resolve(path, accepts) : nullptr;
            U* typed = o ? dynamic_cast<U*>(o) : nullptr;
            if (!typed) {
                // Report against the object and field that hold the reference.
                const std::string savedPath = c->path, savedPrefix = c->fieldPrefix;
                c->path = objectPath;
                c->fieldPrefix = prefix;
                c->Error(field, "no object of the field's type at '" + path + "'");
                c->path = savedPath;
                c->fieldPrefix = savedPrefix;
                return;
            }
            *target = Ref<U>::FromParts(typed, o);
        });
        return true;
    }
    template <typename U> static Ref<U> RemapRef(const Ref<U>& src, CopyContext& ctx) {
        U* p = src.Get();
        // An empty reference, or a context without a remap function, gives a plain copy.
        if (!p || !ctx.remap) {
            return src;
        }
        EngineObject* eo = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, U>) {
            eo = p;
        } else {
            eo = dynamic_cast<EngineObject*>(p);
        }
        EngineObject* mapped = ctx.remap(eo);
        // When remap yields nothing or the same object, the reference keeps its target, as one
        // that points outside the cloned tree should.
        if (!mapped || mapped == eo) {
            return src;
        }
        U* typed = dynamic_cast<U*>(mapped);
        return typed ? Ref<U>::FromParts(typed, mapped) : src;
    }
};

} // namespace Engine::Reflect
