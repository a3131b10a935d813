#pragma once
// The component base. A behaviour derives from Component and overrides only the events it
// uses; the host learns which ones at registration (see reflect.h) and calls nothing else.
// Disabled components and components of inactive objects get no events.
#include <cstdint>
#include <string>

#include "host/handle.h"
#include "host/object.h"
#include "host/routine.h"

namespace sb {

struct Contact;
class Joint;
struct TypeInfo;
class Time;
class Input;
class Physics;
class World;

namespace Event {
enum : std::uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    Start = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
    CollisionEnter = 1u << 6,
    CollisionStay = 1u << 7,
    CollisionExit = 1u << 8,
    JointBreak = 1u << 9,
    PointerEnter = 1u << 10,
    PointerOver = 1u << 11,
    PointerExit = 1u << 12,
    PointerDown = 1u << 13,
    PointerUp = 1u << 14,
};
constexpr std::uint32_t Contacts = TriggerEnter | TriggerStay | TriggerExit | CollisionEnter |
                                   CollisionStay | CollisionExit;
constexpr std::uint32_t Pointer = PointerEnter | PointerOver | PointerExit | PointerDown | PointerUp;
}  // namespace Event

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const { return object_->world(); }
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool pendingRemoval() const { return pendingRemoval_; }

    // Shorthands for what nearly every behaviour reaches for.
    template <class T> T* getComponent() const { return object_->getComponent<T>(); }
    Time& time() const;
    Input& input() const;
    Physics& physics() const;

    // Events. Each is called only on active, enabled components, except awake and
    // onDestroy, which follow the object's lifetime.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}
    virtual void onJointBreak(Joint&) {}
    virtual void onPointerEnter() {}
    virtual void onPointerOver() {}
    virtual void onPointerExit() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onDestroy() {}

    // Timed routines: `co_await wait(0.1f)` waits 0.1 s of game time.
    static WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
    static WaitFixedStep waitForFixedStep() { return {}; }
    static WaitFrame waitForFrame() { return {}; }
    void stopAllRoutines();

protected:
    Component() = default;

private:
    friend class World;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t slot_ = 0, generation_ = 0;
    bool enabled_ = true, awoken_ = false, started_ = false, enableSent_ = false,
         pendingRemoval_ = false;
    bool startListed_ = false;  // among the world's components waiting for their start
    bool startedRoutines_ = false;  // ever: the routines need looking through only then
    friend class ComponentRefBase;
    friend class RoutineScheduler;
};

// A component of the owner's object that a behaviour asks for every frame (its renderer,
// say): looked for until there is one, then kept while it lives. It is the one
// `getComponent<T>()` would give, without a walk over the object's components each time.
template <class T> class KeptComponent {
public:
    T* of(const Component& owner) {
        T* found = kept_.get();
        if (!found && (found = owner.getComponent<T>())) kept_ = found;
        return found;
    }

private:
    Ref<T> kept_;
};

}  // namespace sb
