/*
 * Erases a callable's type behind a table of function pointers. The converting constructor builds
 * the callable in m_Storage, or stores a pointer to a heap copy there, and points m_Ops at the
 * matching table; calls, moves and destruction then go through that table. A null m_Ops means
 * empty, and m_Storage holds nothing usable in that state.
 */
#pragma once
// A move-only callable wrapper that keeps small callables inside itself, so building a tween from a
// getter and a setter does not allocate. Larger callables go to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature, size_t Capacity = 48> class InlineFunction;

template <typename R, typename... Args, size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // Leaving out InlineFunction itself keeps this template from taking over copies and moves,
    // which would nest one wrapper in another.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(m_Storage)) D(std::forward<F>(f));
            m_Ops = &InlineOps<D>::table;
        } else {
            *reinterpret_cast<D**>(m_Storage) = new D(std::forward<F>(f));
            m_Ops = &HeapOps<D>::table;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    void Reset() {
        if (m_Ops) {
            m_Ops->destroy(m_Storage);
            m_Ops = nullptr;
        }
    }

    explicit operator bool() const { return m_Ops != nullptr; }
    // Whether the callable was too large to keep inline.
    [[nodiscard]] bool IsOnHeap() const { return m_Ops && m_Ops->heap; }

    // Needs a held callable, since m_Ops is used untested. The const_cast lets a const wrapper run
    // a callable that changes its own state.
    R operator()(Args... args) const {
        return m_Ops->call(const_cast<unsigned char*>(m_Storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* dst, void* src) noexcept;
        void (*destroy)(void*) noexcept;
        bool heap;
    };

    // A callable whose move may throw goes to the heap even if small, because moving the wrapper
    // is noexcept. By size, 48 bytes fit the default capacity and 49 do not.
    template <typename D> static constexpr bool FitsInline() {
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <typename D> struct InlineOps {
        static R Call(void* p, Args&&... args) { return (*static_cast<D*>(p))(std::forward<Args>(args)...); }
        static void Move(void* dst, void* src) noexcept {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            // The source is destroyed here, so MoveFrom must clear its m_Ops or its destructor
            // would destroy it again.
            static_cast<D*>(src)->~D();
        }
        static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
        static constexpr Ops table{&Call, &Move, &Destroy, false};
    };

    template <typename D> struct HeapOps {
        static R Call(void* p, Args&&... args) {
            return (**static_cast<D**>(p))(std::forward<Args>(args)...);
        }
        static void Move(void* dst, void* src) noexcept {
            *static_cast<D**>(dst) = *static_cast<D**>(src);
            *static_cast<D**>(src) = nullptr;
        }
        static void Destroy(void* p) noexcept { delete *static_cast<D**>(p); }
        static constexpr Ops table{&Call, &Move, &Destroy, true};
    };

    // Expects this wrapper to be empty: a callable it still held would be overwritten without
    // being destroyed.
    void MoveFrom(InlineFunction& other) noexcept {
        if (other.m_Ops) {
            other.m_Ops->move(m_Storage, other.m_Storage);
            m_Ops = other.m_Ops;
            other.m_Ops = nullptr;
        }
    }

    // At least pointer-sized, so HeapOps can keep its D* here even when Capacity is smaller.
    alignas(std::max_align_t) unsigned char m_Storage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* m_Ops = nullptr;
};

} // namespace Engine
