#pragma once
// Handles to objects and components. A handle is a slot index plus the generation the slot
// had when the handle was made; once the target is removed the slot's generation moves on
// and the handle reads as empty. Dereferencing an empty handle raises a Fault.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

namespace sb {

class Object;
class Component;

// A world's slots for one kind of target: the target each slot owns and the generation it
// is at. Side by side, so that resolving a handle, which the frame does hundreds of times,
// reads one place. Slot 0 holds nothing, so a zero handle is always empty.
template <class T> struct HandleSlot {
    std::unique_ptr<T> target;
    std::uint32_t generation = 1;
};
template <class T> using HandleSlots = std::vector<HandleSlot<T>>;

template <class T> T* resolveHandle(const HandleSlots<T>* slots, std::uint32_t index, std::uint32_t generation) {
    if (!slots || index >= slots->size()) return nullptr;
    const HandleSlot<T>& slot = (*slots)[index];
    return slot.generation == generation ? slot.target.get() : nullptr;
}

[[noreturn]] void faultEmptyHandle(const char* kind);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(Object* object);  // NOLINT: a live object converts implicitly
    ObjectRef(const Object& object);

    Object* get() const { return resolveHandle(slots_, index_, generation_); }
    Object& operator*() const { return deref(); }
    Object* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two handles are equal when they name the same live object; a removed object equals none.
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const Object* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // The very same handle: it names the same object, alive or gone, without looking it up.
    bool sameHandle(const ObjectRef& other) const {
        return slots_ == other.slots_ && index_ == other.index_ && generation_ == other.generation_;
    }

private:
    Object& deref() const {
        Object* o = get();
        if (!o) faultEmptyHandle("object");
        return *o;
    }
    const HandleSlots<Object>* slots_ = nullptr;
    std::uint32_t index_ = 0, generation_ = 0;
};

// Untyped component handle; Ref<T> adds the type.
class ComponentRefBase {
public:
    ComponentRefBase() = default;
    explicit ComponentRefBase(Component* c);
    Component* getBase() const { return resolveHandle(slots_, index_, generation_); }
    void resetBase(Component* c) { *this = ComponentRefBase(c); }

protected:
    const HandleSlots<Component>* slots_ = nullptr;
    std::uint32_t index_ = 0, generation_ = 0;
};

template <class T> class Ref : public ComponentRefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* c) : ComponentRefBase(c) {}  // NOLINT
    T* get() const { return static_cast<T*>(getBase()); }
    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    explicit operator bool() const { return getBase() != nullptr; }
    bool operator==(const Ref& other) const { return getBase() == other.getBase(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return getBase() == nullptr; }

private:
    T& deref() const {
        T* c = get();
        if (!c) faultEmptyHandle("component");
        return *c;
    }
};

}  // namespace sb
