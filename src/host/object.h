#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy, a
// transform and a list of components. Objects are owned by their World; hold them through
// ObjectRef in anything that outlives a call.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/affine.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class Collider;
class World;
class Component;
struct TypeInfo;

// A tag's text as a number, the same for the same text everywhere in the program, for
// the checks the frame makes of many objects' tags: a namespace-scope
// `const TagId limbTag{"stick"};`, then `part.hasTag(limbTag)` compares one number kept
// with the object's first fields.
class TagId {
public:
    explicit TagId(std::string_view text);
    bool operator==(const TagId&) const = default;

private:
    TagId() = default;  // "Untagged", an object's tag until one is set
    friend class Object;
    std::uint32_t value_ = 0;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    // A number unique within the world, stable for a given seed and input (state dumps).
    std::int64_t id() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    bool hasTag(TagId tag) const { return tagId_ == tag; }

    // Own flag, and own flag together with every ancestor's (templates are never active).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isTemplate() const { return template_; }
    bool inTemplate() const;  // a template or part of one
    bool pendingRemoval() const { return pendingRemoval_; }

    Object* parent() const { return parent_; }
    // Re-parents; keepWorldPose keeps the world position and rotation unchanged.
    void setParent(Object* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t index) const;  // faults when out of range
    const std::vector<Object*>& children() const { return children_; }
    Object* root();
    bool isDescendantOf(const Object* ancestor) const;  // an object is its own descendant
    Object* findChild(const std::string& name) const;   // direct children only

    // Transform. World values are derived from the hierarchy; local values are stored.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    void setLocalPosition(Vec2 p) { setLocalPosition(Vec3{p.x, p.y, localPosition_.z}); }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);
    // Degrees about the object's horizontal (x) and vertical (y) axes: drawing squeezes
    // the object by their cosines (a turn about y past 90 degrees shows it mirrored);
    // physics ignores them.
    float rotationX = 0, rotationY = 0;

    Vec2 position() const { return localToWorld().t; }
    Vec3 position3() const { Vec2 p = position(); return {p.x, p.y, localPosition_.z}; }
    void setPosition(Vec2 world);
    float rotation() const;  // degrees about the screen normal, world
    void setRotation(float degrees);
    // Turns position and orientation together by `degrees` about a world point.
    void rotateAround(Vec2 point, float degrees);
    Vec2 lossyScale() const;
    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

    // Components on this object, in the order they were added.
    const std::vector<Component*>& components() const { return components_; }
    // Those of them whose type overrides a trigger or collision event, in the same order
    // (enabled or not): contact events go through these only.
    const std::vector<Component*>& contactComponents() const { return contactComponents_; }
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // The same components, each handed to fn in the same order as found, without a list;
    // fn must not add or remove components or objects in the hierarchy being walked.
    template <class T, class F> void forEachInChildren(F&& fn, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* addComponent();
    Component* addComponent(const std::string& typeName);  // faults on unknown types

    // Events any enabled component of this object overrides (bits of EventMask).
    std::uint32_t eventMask() const { return eventMask_; }

    // The UI layout read this object: from now on its changes count as UI changes
    // (World::uiRevision). An object stays watched; a change to one no longer shown only
    // lays the UI out once more than needed.
    void watchForUi() const { uiWatched_ = true; }

private:
    friend class World;
    friend class Physics;
    friend class ObjectRef;
    Object() = default;
    void refreshActive(bool parentActive);
    void transformChanged(bool scaleChanged);
    // Writes a pose without syncing physics back (used by the physics write-back).
    void setWorldPoseSilently(Vec2 position, float degrees);
    // What writing a child's world pose needs of its parent, worked out once for all the
    // children whose poses are written while the parent stays put.
    struct ParentFrame {
        Affine2 inverse;
        float sign = 1, rotation = 0;
    };
    ParentFrame parentFrame() const;  // of this object's parent, which it must have
    void setWorldPoseSilently(Vec2 position, float degrees, const ParentFrame& frame) {
        const Vec2 local = frame.inverse.apply(position);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = frame.sign * (degrees - frame.rotation);
    }
    void uiTouched() const;  // this object changed in a way the UI layout would see

    // What the frame reads of many objects (the physics' write-back, handlers' checks,
    // contact events) first and together, so that one or two cache lines hold it all.
    Object* parent_ = nullptr;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    std::uint32_t eventMask_ = 0;
    bool activeSelf_ = true, activeInHierarchy_ = false, template_ = false, pendingRemoval_ = false;
    // Kept by the physics: Box2D bodies of its rigid bodies, and whether colliders without
    // one hang on a static holder of its own (syncTransform looks only where they are).
    std::uint16_t bodiesOn_ = 0;
    bool holdsColliders_ = false;
    TagId tagId_;  // of tag_
    World* world_ = nullptr;
    std::uint32_t slot_ = 0, generation_ = 0;

    std::int64_t serial_ = 0;
    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    mutable bool uiWatched_ = false;
    std::vector<Object*> children_;
    std::vector<Component*> components_;
    std::vector<Component*> contactComponents_;
};

// The registry's one entry for each component type, set when the type is registered
// (TypeRegistry::add); every component made points to the entry of its own type.
template <class T> inline const TypeInfo* registeredType = nullptr;

// `c` as a T, or null. Lookups by type run every frame over many components; for a final
// type, whose components are all made as exactly that type, comparing the registry entry
// answers what a dynamic_cast, which walks the class hierarchy on every miss, would. Every
// collider type's entry says it is one, which answers the same for Collider itself.
template <class T, class C> T* componentAs(C* c) {
    if constexpr (std::is_final_v<T>)
        return &c->type() == registeredType<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
    else if constexpr (std::is_same_v<std::remove_cv_t<T>, Collider>)
        return c->type().collider ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T> T* Object::getComponent() const {
    for (Component* c : components_)
        if (auto* t = componentAs<T>(c)) return t;
    return nullptr;
}

template <class T, class F> void Object::forEachInChildren(F&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_)
        if (auto* t = componentAs<T>(c)) fn(*t);
    for (Object* child : children_) child->forEachInChildren<T>(fn, includeInactive);
}

template <class T> std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

template <class T> T* Object::getComponentInChildren(bool includeInactive) const {
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T> T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace sb
