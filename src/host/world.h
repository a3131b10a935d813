#pragma once
// The world: every object and component of the running scene plus the templates, the
// frame loop, time, input, physics, faults and timed routines. One World runs at a time in
// the program; tests make as many as they like, one after another.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/fault.h"
#include "host/frame_profile.h"
#include "host/input.h"
#include "host/object.h"
#include "host/pointer_tracker.h"
#include "host/random.h"
#include "host/reflect.h"
#include "host/routine.h"
#include "host/services.h"
#include "host/time.h"

namespace sb {

class Physics;
class Camera;

// Where and how a copy is placed. Unset values keep the original's.
struct Placement {
    std::optional<Vec2> position;
    std::optional<float> rotation;
    Object* parent = nullptr;
    std::optional<bool> active;
};

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects and components.
    Object* createObject(const std::string& name, Object* parent = nullptr);
    Component* addComponent(Object& object, const TypeInfo& type);
    // Removal takes effect at the end of the frame, or `delay` game seconds later.
    void destroy(Object* object, float delay = 0);
    void destroy(Component* component);
    // Deep copy named "<name>(Clone)"; references inside the copied hierarchy are remapped
    // to the copy, references outside it are kept.
    Object* instantiate(const Object& original, const Placement& where = {});
    Object* instantiate(const Object& original, Vec2 position, float rotation) {
        Placement where;
        where.position = position;
        where.rotation = rotation;
        return instantiate(original, where);
    }
    // Turns a hierarchy into a template: inactive for good, kept across scene loads.
    void makeTemplate(Object& root);

    // Lookup. Active objects only, in creation order.
    std::vector<Object*> findWithTag(const std::string& tag) const;
    Object* findByName(const std::string& name) const;   // first active object of that name
    Object* findTemplate(const std::string& name) const;
    Camera* mainCamera() const;
    // Every live object (templates too), in creation order.
    std::vector<Object*> objects() const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;

    // Scenes: builders registered by index; loading happens at the end of the frame.
    using SceneBuilder = std::function<void(World&)>;
    void addScene(std::string name, SceneBuilder build);
    void loadScene(int index);
    bool loadScene(const std::string& name);
    // Replaces the running scene at once; for start-up and tests, not for behaviours.
    void openScene(int index);
    const std::string& sceneName() const { return sceneName_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int sceneIndex(const std::string& name) const;  // -1 when there is none of that name

    // One frame of `realSeconds` of wall-clock time, in the fixed order (see frame.cpp).
    void frame(float realSeconds);

    Time time;
    Input input;
    Screen screen;
    Random random;
    FaultLog faults;
    RoutineScheduler routines;
    Services services;
    FrameProfile profile;  // what recent frames cost (F3 overlay, state dump)
    Physics& physics() const { return *physics_; }

    // Front-end parts the frame calls into. Both may be empty (headless runs).
    struct Hooks {
        // Pointer events on screen UI; returns true when the UI took the pointer this
        // frame, so the world under it gets no press.
        std::function<bool(World&)> uiPointer;
        std::function<void(World&)> draw;
    } hooks;

    // Calls `fn` as an event of `c`, catching and counting any fault it raises.
    template <class F> void invoke(Component& c, const char* event, F&& fn);
    void reportFault(const Object* object, const std::string& where, const std::string& what);

    // Exposed for the frame order and physics; not for behaviours.
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void refreshEventMask(Object& o);
    void cameraEnabled(Camera& camera, bool enabled);
    // Enabled world drawing components of the front end (sprite and line renderers), in
    // the order they were enabled, so drawing walks a list instead of searching.
    void drawableEnabled(Component& drawable, bool enabled);
    const std::vector<Component*>& drawables() const { return drawables_; }
    // Enabled UI canvases, in the order they were enabled.
    void canvasEnabled(Component& canvas, bool enabled);
    const std::vector<Component*>& canvases() const { return canvases_; }
    // Moves on whenever something the UI was laid out from may have changed: an object
    // the layout has read (Object::watchForUi) is shown or hidden, rescaled, moved in the
    // hierarchy, removed, or gains or loses a component; a child is added under one; a
    // screen rectangle changes. The layout is kept until it moves (frontend/ui/ui_layout.h),
    // and looks at the screen and the enabled canvases itself.
    std::uint64_t uiRevision() const { return uiRevision_; }
    void uiChanged() { ++uiRevision_; }
    // How many enabled components listen to trigger or collision stays (the physics
    // skips the stay pass when none does).
    std::int64_t stayListeners() const { return stayListeners_; }
    // Counts every change of stay listeners (one enabled or disabled): contact pairs keep
    // whether anyone listens to them until it moves.
    std::uint64_t stayListenerEpoch() const { return stayListenerEpoch_; }

private:
    friend class Object;
    friend class ObjectRef;
    friend class ComponentRefBase;
    void runStarts();
    // Calls `handler` on each live, started component of `due`, in order.
    void runHandlers(const std::vector<Component*>& due, const char* event, void (Component::*handler)());
    void runPointerEvents();
    void runTimedRemovals();
    void endOfFrame();
    void listHandlers(Component& c);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void retire(Component& c);
    bool graveyardIsFull() const;
    void flushGraveyard();
    void unloadScene();
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const;

    std::unique_ptr<Physics> physics_;
    // Objects and components are owned by their slots, which handles resolve against
    // (handle.h).
    HandleSlots<Object> objectSlots_;
    std::vector<std::uint32_t> freeObjectSlots_;
    std::vector<Object*> objectOrder_;  // creation order; removed ones leave when compacted
    HandleSlots<Component> componentSlots_;
    std::vector<std::uint32_t> freeComponentSlots_;
    std::vector<Component*> componentOrder_, updaters_, fixedUpdaters_, starters_;
    std::vector<Component*> starting_;  // the starters of the round going on (runStarts)
    // The updaters but those that act only on pointer edges (every item's press handler):
    // what a frame without a press or a release walks.
    std::vector<Component*> everyFrameUpdaters_;
    std::vector<ObjectRef> pendingObjects_;
    std::vector<ComponentRefBase> pendingComponents_;
    struct TimedRemoval { ObjectRef object; double at; };
    std::vector<TimedRemoval> timedRemovals_;
    std::vector<std::unique_ptr<Object>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::int64_t nextSerial_ = 1;

    struct SceneEntry { std::string name; SceneBuilder build; };
    std::vector<SceneEntry> scenes_;
    std::string sceneName_;
    std::optional<int> pendingScene_;

    PointerTracker pointer_;  // world colliders under the pointer
    std::vector<Camera*> cameras_;  // enabled cameras, in the order they were enabled
    std::vector<Component*> drawables_;
    std::vector<Component*> canvases_;
    std::int64_t stayListeners_ = 0;
    std::uint64_t stayListenerEpoch_ = 0;
    std::uint64_t uiRevision_ = 1;
};

template <class F> void World::invoke(Component& c, const char* event, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportFault(&c.object(), c.typeName() + "." + event, e.what());
    }
}

template <class T> std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : componentOrder_)
        if (!c->pendingRemoval_ && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = componentAs<T>(c)) out.push_back(t);
    return out;
}

template <class T> T* Object::addComponent() {
    const TypeInfo* info = types().find(std::type_index(typeid(T)));
    if (!info) throw Fault(std::string("component type not registered: ") + typeid(T).name());
    return static_cast<T*>(world_->addComponent(*this, *info));
}

}  // namespace sb
