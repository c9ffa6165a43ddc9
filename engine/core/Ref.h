#pragma once
// Engine objects and the handles that refer to them.
//
// Every scene object and component is an EngineObject with a slot in the object table. A Ref<T> holds
// the slot, the slot's generation at the time it was taken, and the pointer. When the object is
// destroyed its slot's generation moves on, so every Ref to it reads as none from then on and the
// pointer is never dereferenced again.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class EngineObject;

class ObjectTable {
public:
    struct Entry {
        EngineObject* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    static uint32_t Add(EngineObject* object, uint32_t& generation);
    // Makes every handle to the slot stale and frees the slot for reuse.
    static void Retire(uint32_t slot);
    [[nodiscard]] static bool IsAlive(uint32_t slot, uint32_t generation) {
        return slot != 0 && s_Entries[slot].generation == generation;
    }
    [[nodiscard]] static EngineObject* Get(uint32_t slot, uint32_t generation) {
        return IsAlive(slot, generation) ? s_Entries[slot].object : nullptr;
    }
    [[nodiscard]] static size_t LiveCount();

private:
    static std::vector<Entry> s_Entries;
    static uint32_t s_FreeHead;
    static size_t s_Live;
};

class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    [[nodiscard]] int32_t GetInstanceID() const { return m_InstanceId; }
    [[nodiscard]] uint32_t Slot() const { return m_Slot; }
    [[nodiscard]] uint32_t Generation() const { return m_Generation; }
    // False once destruction has taken effect (the object is about to be freed).
    [[nodiscard]] bool IsAlive() const { return ObjectTable::IsAlive(m_Slot, m_Generation); }
    [[nodiscard]] virtual std::string GetName() const = 0;

protected:
    // Called when destruction takes effect: handles go stale before the memory is freed.
    void RetireHandle();

private:
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
    int32_t m_InstanceId = 0;
};

// A weak handle to an engine object (or to an interface implemented by one).
template <typename T> class Ref {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Assign(ptr); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Ptr(other.Raw()), m_Slot(other.SlotIndex()), m_Generation(other.Gen()) {}

    [[nodiscard]] T* Get() const { return ObjectTable::IsAlive(m_Slot, m_Generation) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const { return Get() == nullptr; }
    [[nodiscard]] bool IsNotNull() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // The raw parts, for copying between handle types; never dereference Raw() without Get().
    [[nodiscard]] T* Raw() const { return m_Ptr; }
    [[nodiscard]] uint32_t SlotIndex() const { return m_Slot; }
    [[nodiscard]] uint32_t Gen() const { return m_Generation; }

    // Same target, whether or not it is still alive.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_Slot == b.m_Slot && a.m_Generation == b.m_Generation && a.m_Ptr == b.m_Ptr;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNull(); }

    // Builds a handle to `ptr`, an interface or part of the engine object `owner`.
    static Ref FromParts(T* ptr, const EngineObject* owner) {
        Ref r;
        if (ptr && owner && owner->IsAlive()) {
            r.m_Ptr = ptr;
            r.m_Slot = owner->Slot();
            r.m_Generation = owner->Generation();
        }
        return r;
    }

private:
    void Assign(T* ptr) {
        if (!ptr) {
            return;
        }
        const EngineObject* owner = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            owner = ptr;
        } else if constexpr (requires { RefOwner(ptr); }) {
            // Parts of an engine object that aren't objects themselves (a Transform) live as long as it.
            owner = RefOwner(ptr);
        } else if constexpr (std::is_polymorphic_v<T>) {
            owner = dynamic_cast<const EngineObject*>(ptr);
        }
        if (owner && owner->IsAlive()) {
            m_Ptr = ptr;
            m_Slot = owner->Slot();
            m_Generation = owner->Generation();
        }
    }
    T* m_Ptr = nullptr;
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
};

// True when `object` is none or destroyed; the guard the game's utilities use.
template <typename T> bool IsNull(const Ref<T>& ref) { return ref.IsNull(); }
inline bool IsNull(const EngineObject* object) { return object == nullptr || !object->IsAlive(); }

} // namespace Engine
