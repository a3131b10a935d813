// Copies of objects and templates: the hierarchy, every component with its registered
// field values, and references inside the copied hierarchy remapped to the copy.
#include <algorithm>
#include <utility>
#include <vector>

#include "host/world.h"

namespace sb {

namespace {

// What each original in the copied hierarchy became: listed while copying, then sorted
// once for the look-ups of the references. A template is tens of objects and components,
// and a copy is made every time a gun fires or blood splashes.
template <class T>
class Copies {
public:
    void reserve(std::size_t n) { pairs_.reserve(n); }
    void add(const T* original, T* copy) { pairs_.push_back({original, copy}); }
    void sort() {
        std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
    }
    T* map(T* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                                   [](const Pair& p, const T* o) { return p.first < o; });
        return it != pairs_.end() && it->first == original ? it->second : original;
    }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

private:
    using Pair = std::pair<const T*, T*>;
    std::vector<Pair> pairs_;
};

class CopyMap : public RefRemapper {
public:
    Copies<Object> objects;
    Copies<Component> components;
    Object* mapObject(Object* o) const override { return objects.map(o); }
    Component* mapComponent(Component* c) const override { return components.map(c); }
};

}  // namespace

Object* World::instantiate(const Object& original, const Placement& where) {
    CopyMap map;
    // Build the copy detached and inactive, so no component hears anything until the
    // whole hierarchy and its references are in place.
    auto build = [&](auto& self, const Object& src, Object* parent) -> Object* {
        Object* o = createObject(src.name_, parent);
        o->tag_ = src.tag_;
        o->tagId_ = src.tagId_;
        o->layer_ = src.layer_;
        o->activeSelf_ = parent ? src.activeSelf_ : false;
        o->activeInHierarchy_ = false;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        o->rotationX = src.rotationX;
        o->rotationY = src.rotationY;
        map.objects.add(&src, o);
        o->components_.reserve(src.components_.size());
        for (Component* sc : src.components_) {
            if (sc->pendingRemoval_) continue;
            Component* c = addComponent(*o, *sc->type_);
            c->enabled_ = sc->enabled_;
            for (const FieldInfo& f : sc->type_->fields) f.assign(f.address(*c), f.address(*sc));
            map.components.add(sc, c);
        }
        o->children_.reserve(src.children_.size());
        for (Object* child : src.children_) self(self, *child, o);
        return o;
    };
    std::size_t objects = 0, components = 0;
    auto count = [&](auto& self, const Object& src) -> void {
        ++objects;
        components += src.components_.size();
        for (const Object* child : src.children_) self(self, *child);
    };
    count(count, original);
    map.objects.reserve(objects);
    map.components.reserve(components);
    Object* root = build(build, original, nullptr);
    root->name_ = original.name_ + "(Clone)";
    map.objects.sort();
    map.components.sort();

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
