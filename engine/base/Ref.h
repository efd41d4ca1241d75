// Ref and RefPtr<T>: intrusive reference counting for framework objects.
// Lifetime: an object lives while at least one RefPtr holds it; the last release
// deletes it. Objects start with a count of 0, so `RefPtr<T>(new T)` owns it alone.
// Raw pointers are non-owning handles (valid while some RefPtr keeps the object).
// Single-threaded: counts are touched only on the main thread.
#pragma once
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    // Adds one owner.
    void retain() { ++refCount_; }
    // Drops one owner; deletes the object when none is left.
    void release() { if (--refCount_ <= 0) delete this; }
    // The current number of owners.
    int32_t referenceCount() const { return refCount_; }

private:
    int32_t refCount_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    // Lets go without releasing; the caller takes over the owner count.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Wraps a freshly made object, e.g. `auto s = makeRef<Sprite>()`.
template <class T, class... A>
RefPtr<T> makeRef(A&&... args) { return RefPtr<T>(new T(std::forward<A>(args)...)); }

}  // namespace engine
