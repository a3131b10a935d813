/*
 * Keeps an object's place in the hierarchy, its active state and its transform consistent with
 * each other and with the world. Local values are stored and world values are worked out by
 * walking up the parents, while the hierarchy's active flag is cached and pushed down to children
 * when it changes. Setters check their input, store it, then pass the change to physics and, for
 * watched objects, to the UI. Bad values are reported and leave the object as it was.
 */
#include "host/object.h"

#include <algorithm>
#include <unordered_map>

#include "host/component.h"
#include "host/physics/physics.h"
#include "host/world.h"

namespace sb {

// A null object leaves the default null slot table, which resolves as empty. Otherwise the slot's
// present generation is copied, so the handle stops matching once the slot moves on.
ObjectRef::ObjectRef(Object* o) {
    if (!o) return;
    slots_ = &o->world_->objectSlots_;
    index_ = o->slot_;
    generation_ = o->generation_;
}
ObjectRef::ObjectRef(const Object& o) : ObjectRef(const_cast<Object*>(&o)) {}

TagId::TagId(std::string_view text) {
    // Numbered as first met; the number never leaves the program (dumps write the text).
    static std::unordered_map<std::string, std::uint32_t> numbers{{"Untagged", 0}};
    // The size is read before the insert, so the first new text gets 1, the next 2, and a known
    // text keeps its number. The map is local to the function so that tags built at namespace
    // scope find it ready, whatever the initialization order.
    value_ = numbers.try_emplace(std::string(text), static_cast<std::uint32_t>(numbers.size())).first->second;
}

// The number and the text change together, since hasTag compares one and compareTag the other.
void Object::setTag(std::string tag) {
    tagId_ = TagId(tag);
    tag_ = std::move(tag);
}

void Object::uiTouched() const {
    if (uiWatched_) world_->uiChanged();
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        world_->reportFault(this, "Object.setLayer", "layer " + std::to_string(layer) + " outside 0..31");
        return;
    }
    layer_ = layer;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent the own flag is stored
    // but no events go out until the parent turns active.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes the cached hierarchy flag and sends enable/disable events where it changed.
void Object::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !template_ && !pendingRemoval_;
    if (now == activeInHierarchy_) {
        return;  // children see the same parent state as before
    }
    // Set before the events go out, so handlers already read the new state.
    activeInHierarchy_ = now;
    uiTouched();
    // Copy the list: an event handler may add components to this object.
    std::vector<Component*> comps = components_;
    for (Component* c : comps) {
        if (now) world_->activateComponent(*c);
        else world_->deactivateComponent(*c);
    }
    // Children follow after this object's own components. Their list is copied too, because a
    // handler can re-parent one and change it during the walk.
    std::vector<Object*> kids = children_;
    for (Object* child : kids) child->refreshActive(activeInHierarchy_);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // An object is its own descendant, so this also refuses parenting it to itself. A cycle would
    // make the walks up the parents endless.
    if (parent && parent->isDescendantOf(this)) {
        world_->reportFault(this, "Object.setParent", "cannot parent an object under its own descendant");
        return;
    }
    // Read while the old parent is still linked, because the world pose is derived through it.
    Vec2 pos = position();
    float rot = rotation();
    uiTouched();
    if (parent_) {
        parent_->uiTouched();
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->uiTouched();
        parent_->children_.push_back(this);
    }
    // Without this the local values stay as they are and the object jumps to wherever they put it
    // under the new parent.
    if (keepWorldPose) setWorldPoseSilently(pos, rot);
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    transformChanged(false);
}

Object* Object::child(std::size_t index) const {
    if (index >= children_.size())
        throw Fault("child " + std::to_string(index) + " of \"" + name_ + "\" (it has " +
                    std::to_string(children_.size()) + ")");
    return children_[index];
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Object* Object::findChild(const std::string& name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Object::setLocalPosition(Vec3 p) {
    if (!finite(p.x) || !finite(p.y) || !finite(p.z)) {
        world_->reportFault(this, "Object.setPosition", "non-finite position refused");
        return;
    }
    localPosition_ = p;
    transformChanged(false);
}

void Object::setLocalRotation(float degrees) {
    if (!finite(degrees)) {
        world_->reportFault(this, "Object.setRotation", "non-finite rotation refused");
        return;
    }
    localRotation_ = degrees;
    transformChanged(false);
}

void Object::setLocalScale(Vec2 s) {
    if (!finite(s)) {
        world_->reportFault(this, "Object.setScale", "non-finite scale refused");
        return;
    }
    bool changed = !(s == localScale_);
    localScale_ = s;
    // An equal scale stops here and spares the physics a collider rebuild.
    if (!changed) return;
    uiTouched();
    transformChanged(true);
}

void Object::setPosition(Vec2 world) {
    if (!finite(world)) {
        world_->reportFault(this, "Object.setPosition", "non-finite position refused");
        return;
    }
    // The parent's inverse turns the world point into the local one that is stored; z is left
    // alone.
    Vec2 local = parent_ ? parent_->localToWorld().inverse().apply(world) : world;
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    transformChanged(false);
}

bool Object::inTemplate() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->template_) return true;
    return false;
}

float Object::rotation() const {
    if (!parent_) return localRotation_;
    // A mirrored parent reverses the sense of the child's turn: with the parent at 30 degrees and
    // a local 20, the world rotation is 10, not 50.
    float sign = parent_->localToWorld().determinant() < 0 ? -1.0f : 1.0f;
    return parent_->rotation() + sign * localRotation_;
}

void Object::rotateAround(Vec2 point, float degrees) {
    // Turning (3, 0) about (1, 0) by 90 degrees turns the offset (2, 0) into (0, 2), which puts
    // the object at (1, 2).
    setPosition(point + rotate(position() - point, degrees));
    setRotation(rotation() + degrees);
}

void Object::setRotation(float degrees) {
    if (!finite(degrees)) {
        world_->reportFault(this, "Object.setRotation", "non-finite rotation refused");
        return;
    }
    setWorldPoseSilently(position(), degrees);
    transformChanged(false);
}

// Callers that need physics to follow must call transformChanged themselves, as setParent and
// setRotation do.
void Object::setWorldPoseSilently(Vec2 pos, float degrees) {
    if (parent_) return setWorldPoseSilently(pos, degrees, parentFrame());
    localPosition_.x = pos.x;
    localPosition_.y = pos.y;
    localRotation_ = degrees;
}

Object::ParentFrame Object::parentFrame() const {
    const Affine2 pw = parent_->localToWorld();
    return {pw.inverse(), pw.determinant() < 0 ? -1.0f : 1.0f, parent_->rotation()};
}

// Multiplies the scales axis by axis and ignores rotations in between, so it is not an exact size
// when a turned child sits under an unevenly scaled parent.
Vec2 Object::lossyScale() const {
    Vec2 s = localScale_;
    for (const Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

Affine2 Object::localToWorld() const {
    Affine2 local = Affine2::trs({localPosition_.x, localPosition_.y}, localRotation_, localScale_);
    // The local transform applies first, then the parent's, up to the root. The result is not
    // cached, so its cost grows with depth.
    return parent_ ? parent_->localToWorld() * local : local;
}

void Object::transformChanged(bool scaleChanged) {
    if (template_ || !activeInHierarchy_) return;  // bodies exist only while active
    // Colliders are rebuilt before the pose is synced.
    if (scaleChanged) world_->physics().rebuildColliders(*this);
    world_->physics().syncTransform(*this);
}

Component* Object::addComponent(const std::string& typeName) {
    const TypeInfo* info = types().find(typeName);
    // A registered type without a make function fails like an unknown one. This throws, unlike the
    // setters, which report and return.
    if (!info || !info->make) throw Fault("unknown component type \"" + typeName + "\"");
    return world_->addComponent(*this, *info);
}

}  // namespace sb
