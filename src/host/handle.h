#pragma once
// Handles to objects and components. A handle is a slot index plus the generation the slot
// had when the handle was made; once the target is removed the slot's generation moves on
// and the handle reads as empty. Dereferencing an empty handle raises a Fault.
#include <cstdint>
#include <cstddef>

namespace sb {

class World;
class Object;
class Component;

Object* resolveObject(const World* world, std::uint32_t index, std::uint32_t generation);
Component* resolveComponent(const World* world, std::uint32_t index, std::uint32_t generation);
[[noreturn]] void faultEmptyHandle(const char* kind);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(Object* object);  // NOLINT: a live object converts implicitly
    ObjectRef(const Object& object);

    Object* get() const { return world_ ? resolveObject(world_, index_, generation_) : nullptr; }
    Object& operator*() const { return deref(); }
    Object* operator->() const { return &deref(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two handles are equal when they name the same live object; a removed object equals none.
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const Object* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    Object& deref() const {
        Object* o = get();
        if (!o) faultEmptyHandle("object");
        return *o;
    }
    const World* world_ = nullptr;
    std::uint32_t index_ = 0, generation_ = 0;
};

// Untyped component handle; Ref<T> adds the type.
class ComponentRefBase {
public:
    ComponentRefBase() = default;
    explicit ComponentRefBase(Component* c);
    Component* getBase() const {
        return world_ ? resolveComponent(world_, index_, generation_) : nullptr;
    }
    void resetBase(Component* c) { *this = ComponentRefBase(c); }

protected:
    const World* world_ = nullptr;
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
