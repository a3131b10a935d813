#include "host/world.h"

#include <algorithm>
#include <unordered_set>

#include "host/camera.h"
#include "host/log.h"
#include "host/physics/physics.h"

namespace sb {

const char* platformName(PlatformKind kind) {
    static constexpr const char* names[] = {"desktop", "android", "iphone", "editor"};
    return names[static_cast<int>(kind)];
}

void faultEmptyHandle(const char* kind) {
    throw Fault(std::string("empty ") + kind + " reference (its target was removed or never set)");
}

World::World(std::uint64_t seed) : random(seed), physics_(std::make_unique<Physics>(*this)) {
    // Slot 0 is never used, so a zero handle is always empty.
    objectSlots_.emplace_back();
    componentSlots_.emplace_back();
}

World::~World() {
    // Tear down without events: destroy components first so physics objects go cleanly.
    for (auto& slot : componentSlots_)
        if (slot.target) slot.target->pendingRemoval_ = true;
    for (auto it = componentSlots_.rbegin(); it != componentSlots_.rend(); ++it)
        if (it->target && it->target->enableSent_) {
            Component& c = *it->target;
            c.enableSent_ = false;
            invoke(c, "onDisable", [&] { c.onDisable(); });
        }
    // One by one: a handle to a component already gone reads empty (a slot lets go of its
    // target before deleting it).
    for (auto& slot : componentSlots_) slot.target.reset();
    componentSlots_.clear();
    physics_.reset();
}

void World::reportFault(const Object* object, const std::string& where, const std::string& what) {
    faults.report((object ? object->name() + " " : std::string()) + where, what);
}

Object* World::createObject(const std::string& name, Object* parent) {
    std::uint32_t slot;
    if (!freeObjectSlots_.empty()) {
        slot = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(objectSlots_.size());
        objectSlots_.emplace_back();
    }
    auto* o = new Object();
    objectSlots_[slot].target.reset(o);
    o->world_ = this;
    o->slot_ = slot;
    o->generation_ = objectSlots_[slot].generation;
    o->serial_ = nextSerial_++;
    o->name_ = name;
    objectOrder_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        parent->uiTouched();
    }
    o->refreshActive(parent ? parent->activeInHierarchy_ : true);
    return o;
}

Component* World::addComponent(Object& object, const TypeInfo& type) {
    if (!type.make) throw Fault("component type \"" + type.name + "\" cannot be made (abstract)");
    std::uint32_t slot;
    if (!freeComponentSlots_.empty()) {
        slot = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    componentSlots_[slot].target = type.make();
    Component* c = componentSlots_[slot].target.get();
    c->object_ = &object;
    c->type_ = &type;
    c->slot_ = slot;
    c->generation_ = componentSlots_[slot].generation;
    object.components_.push_back(c);
    object.uiTouched();
    if (type.events & Event::Contacts) object.contactComponents_.push_back(c);
    componentOrder_.push_back(c);
    if (!object.inTemplate()) listHandlers(*c);
    refreshEventMask(object);
    if (object.activeInHierarchy_) activateComponent(*c);
    return c;
}

void World::refreshEventMask(Object& o) {
    std::uint32_t m = 0;
    for (Component* c : o.components_)
        if (c->enabled_ && !c->pendingRemoval_) m |= c->type_->events;
    o.eventMask_ = m;
}

void World::activateComponent(Component& c) {
    if (c.pendingRemoval_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        invoke(c, "awake", [&] { c.awake(); });
    }
    // awake may have deactivated the object or disabled the component.
    if (!c.enabled_ || !c.object_->activeInHierarchy_ || c.enableSent_) return;
    c.enableSent_ = true;
    if (c.type_->events & (Event::TriggerStay | Event::CollisionStay)) ++stayListeners_, ++stayListenerEpoch_;
    invoke(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_ && !c.startListed_) {
        c.startListed_ = true;
        starters_.push_back(&c);
    }
}

void World::deactivateComponent(Component& c) {
    if (c.enableSent_) {
        c.enableSent_ = false;
        if (c.type_->events & (Event::TriggerStay | Event::CollisionStay)) --stayListeners_, ++stayListenerEpoch_;
        invoke(c, "onDisable", [&] { c.onDisable(); });
    }
    // Routines belong to active objects; disabling only the component keeps them.
    if (!c.object_->activeInHierarchy_) routines.stopOwnedBy(&c);
}

void World::destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        timedRemovals_.push_back({object, time.time() + delay});
        return;
    }
    if (object->pendingRemoval_) return;
    pendingObjects_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->pendingRemoval_) return;
    pendingComponents_.push_back(ComponentRefBase(component));
}

// The per-frame lists of handlers: a template's components never run, and are left out.
void World::listHandlers(Component& c) {
    const TypeInfo& type = *c.type_;
    if (type.events & Event::Update) updaters_.push_back(&c);
    if ((type.events & Event::Update) && !type.updatesOnPointerEdges) everyFrameUpdaters_.push_back(&c);
    if (type.events & Event::FixedUpdate) fixedUpdaters_.push_back(&c);
}

void World::makeTemplate(Object& root) {
    root.template_ = true;
    root.refreshActive(false);
    std::unordered_set<const Component*> parts;
    for (const Component* c : root.getComponentsInChildren<Component>(true)) parts.insert(c);
    auto part = [&](const Component* c) { return parts.count(c) > 0; };
    std::erase_if(updaters_, part);
    std::erase_if(everyFrameUpdaters_, part);
    std::erase_if(fixedUpdaters_, part);
}

std::vector<Object*> World::findWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (Object* o : objectOrder_)
        if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
}

Object* World::findByName(const std::string& name) const {
    for (Object* o : objectOrder_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

Object* World::findTemplate(const std::string& name) const {
    for (Object* o : objectOrder_)
        if (o->template_ && !o->pendingRemoval_ && o->name_ == name) return o;
    return nullptr;
}

Camera* World::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->object().tag() == "MainCamera") return c;
    return nullptr;
}

namespace {
// The world's lists of enabled cameras, canvases and renderers: in the order they were
// enabled, which erasing keeps (renderers with equal sort keys draw in it). They are told
// from onEnable and onDisable, which the world sends in turn: one being enabled is not
// listed yet, and one being disabled is, looked for from the back, since what goes
// soonest (an effect, a blood splash) came last.
template <class T> void keepListed(std::vector<T*>& list, T& c, bool enabled) {
    if (enabled) return list.push_back(&c);
    if (auto it = std::find(list.rbegin(), list.rend(), &c); it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void World::cameraEnabled(Camera& camera, bool enabled) { keepListed(cameras_, camera, enabled); }
void World::canvasEnabled(Component& canvas, bool enabled) { keepListed(canvases_, canvas, enabled); }
void World::drawableEnabled(Component& drawable, bool enabled) { keepListed(drawables_, drawable, enabled); }

std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    out.reserve(objectOrder_.size());
    for (Object* o : objectOrder_)
        if (!o->pendingRemoval_) out.push_back(o);
    return out;
}

void World::addScene(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

void World::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        reportFault(nullptr, "World.loadScene", "no scene number " + std::to_string(index));
        return;
    }
    pendingScene_ = index;
}

int World::sceneIndex(const std::string& name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (scenes_[i].name == name) return i;
    return -1;
}

bool World::loadScene(const std::string& name) {
    int i = sceneIndex(name);
    if (i >= 0) pendingScene_ = i;
    return i >= 0;
}

// Removes an object and its hierarchy now: disable and destroy events, children first.
void World::destroyNow(Object& o) {
    std::vector<Object*> kids = o.children_;
    for (Object* child : kids) destroyNow(*child);
    o.pendingRemoval_ = true;
    o.uiTouched();
    if (o.parent_) o.parent_->uiTouched();
    bool wasActive = o.activeInHierarchy_;
    o.activeInHierarchy_ = false;
    for (auto it = o.components_.rbegin(); it != o.components_.rend(); ++it) {
        Component& c = **it;
        c.pendingRemoval_ = true;
        if (wasActive || c.enableSent_) deactivateComponent(c);
        routines.stopOwnedBy(&c);
    }
    for (Component* c : o.components_)
        if (c->awoken_) invoke(*c, "onDestroy", [&] { c->onDestroy(); });
    if (o.parent_) std::erase(o.parent_->children_, &o);
    for (Component* c : o.components_) retire(*c);
    o.components_.clear();
    o.contactComponents_.clear();
    std::uint32_t slot = o.slot_;
    objectGraveyard_.push_back(std::move(objectSlots_[slot].target));
    ++objectSlots_[slot].generation;
    freeObjectSlots_.push_back(slot);
}

// The slot is free for reuse at once and handles read empty; the memory stays valid in
// the graveyard until the per-frame lists have been compacted (flushGraveyard), so code
// still walking a list meanwhile sees a removed component, never freed memory. Every
// walk of those lists skips what is pendingRemoval_, so compacting can wait.
void World::retire(Component& c) {
    c.pendingRemoval_ = true;
    std::uint32_t slot = c.slot_;
    componentGraveyard_.push_back(std::move(componentSlots_[slot].target));
    ++componentSlots_[slot].generation;
    freeComponentSlots_.push_back(slot);
}

// Compacting reads every listed component and object, thousands of them, for the few a
// frame removes (a bullet, a drop of blood): the lists are compacted once the removed make
// up a sixteenth of them, which keeps the cost per removal constant.
bool World::graveyardIsFull() const {
    constexpr std::size_t share = 16;
    return componentGraveyard_.size() * share >= componentOrder_.size() ||
           objectGraveyard_.size() * share >= objectOrder_.size();
}

void World::flushGraveyard() {
    if (componentGraveyard_.empty() && objectGraveyard_.empty()) return;
    auto removed = [](const Component* c) { return c->pendingRemoval_; };
    std::erase_if(componentOrder_, removed);
    std::erase_if(updaters_, removed);
    std::erase_if(everyFrameUpdaters_, removed);
    std::erase_if(fixedUpdaters_, removed);
    std::erase_if(starters_, removed);
    std::erase_if(objectOrder_, [](const Object* o) { return o->pendingRemoval_; });
    componentGraveyard_.clear();
    objectGraveyard_.clear();
}

void World::destroyComponentNow(Component& c) {
    c.pendingRemoval_ = true;
    deactivateComponent(c);
    routines.stopOwnedBy(&c);
    if (c.awoken_) invoke(c, "onDestroy", [&] { c.onDestroy(); });
    Object& o = *c.object_;
    std::erase(o.components_, &c);
    o.uiTouched();
    std::erase(o.contactComponents_, &c);
    refreshEventMask(o);
    retire(c);
}

void World::unloadScene() {
    std::vector<ObjectRef> roots;
    for (Object* o : objects())
        if (!o->parent_ && !o->template_) roots.emplace_back(o);
    for (ObjectRef& r : roots)
        if (Object* o = r.get()) destroyNow(*o);
    flushGraveyard();
    pendingObjects_.clear();
    pendingComponents_.clear();
    timedRemovals_.clear();
    pointer_ = {};
}

}  // namespace sb
