// Copies of objects and templates: the hierarchy, every component with its registered
// field values, and references inside the copied hierarchy remapped to the copy.
#include <unordered_map>

#include "host/world.h"

namespace sb {

namespace {

class CopyMap : public RefRemapper {
public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    Object* mapObject(Object* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* mapComponent(Component* c) const override {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

}  // namespace

Object* World::instantiate(const Object& original, const Placement& where) {
    CopyMap map;
    // Build the copy detached and inactive, so no component hears anything until the
    // whole hierarchy and its references are in place.
    auto build = [&](auto& self, const Object& src, Object* parent) -> Object* {
        Object* o = createObject(src.name_, parent);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = parent ? src.activeSelf_ : false;
        o->activeInHierarchy_ = false;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        o->rotationX = src.rotationX;
        o->rotationY = src.rotationY;
        map.objects[&src] = o;
        for (Component* sc : src.components_) {
            if (sc->pendingRemoval_) continue;
            Component* c = addComponent(*o, *sc->type_);
            c->enabled_ = sc->enabled_;
            for (const FieldInfo& f : sc->type_->fields) f.assign(f.address(*c), f.address(*sc));
            map.components[sc] = c;
        }
        for (Object* child : src.children_) self(self, *child, o);
        return o;
    };
    Object* root = build(build, original, nullptr);
    root->name_ = original.name_ + "(Clone)";

    for (auto& [src, copy] : map.components)
        for (const FieldInfo& f : copy->type_->fields)
            if (f.remap) f.remap(f.address(*copy), map);
    for (auto& [src, copy] : map.objects) refreshEventMask(*copy);

    if (where.parent) {
        root->parent_ = where.parent;
        where.parent->children_.push_back(root);
        where.parent->uiTouched();
    }
    if (where.position) {
        Vec2 local = where.parent ? where.parent->localToWorld().inverse().apply(*where.position)
                                  : *where.position;
        root->localPosition_.x = local.x;
        root->localPosition_.y = local.y;
    }
    if (where.rotation) root->setWorldPoseSilently(root->position(), *where.rotation);
    root->setActive(where.active.value_or(original.activeSelf_));
    return root;
}

}  // namespace sb
