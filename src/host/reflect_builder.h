/*
 * Derives a FieldInfo from a pointer to member. add makes or reopens the TypeInfo and hands back a
 * Builder; field takes the member's type M, lets FieldOps choose between a single value and a
 * list, and has Elem supply the kind and the conversions. The results are kept as functions on
 * void*, so users of the table need not know M. A new field type needs its own Elem
 * specialisation. Chain order matters for live, which alters the last field added, and a base has
 * to be registered before inherits is called for it.
 */
#pragma once
// Registration of a component type: TypeRegistry::add<T>("name").field(...).operation(...).
// Field kinds, copying, remapping and JSON conversion are derived from the member's C++
// type here, once, so no component writes any of it by hand.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/reflect.h"

namespace sb {

// The declaration is enough for the is_base_of test in add, which needs only the derived type to
// be complete.
class Collider;

namespace reflect_detail {

using nlohmann::json;

// Left undefined on purpose of the primary template: a member of a type with no specialisation
// below fails to compile in field instead of being registered without conversions.
template <class T> struct Elem;  // kind and conversions of one element type

bool readNumber(const json& in, float& out);
bool readColor(const json& in, Color& out, FieldResolver& r);
json objectId(const Object* o);
json componentId(const Component* c);

template <> struct Elem<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static json to(const bool& v) { return v; }
    static bool from(bool& v, const json& in, FieldResolver&, std::string& e) {
        if (!in.is_boolean()) return e = "expected true or false", false;
        v = in.get<bool>();
        return true;
    }
};
template <> struct Elem<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static json to(const int& v) { return v; }
    static bool from(int& v, const json& in, FieldResolver&, std::string& e) {
        // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
        // refused.
        if (!in.is_number_integer()) return e = "expected an integer", false;
        v = in.get<int>();
        return true;
    }
};
template <> struct Elem<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    // JSON has no way to write infinity or NaN, so such a value is shown as null.
    static json to(const float& v) { return std::isfinite(v) ? json(v) : json(nullptr); }
    static bool from(float& v, const json& in, FieldResolver&, std::string& e) {
        if (!readNumber(in, v)) return e = "expected a finite number", false;
        return true;
    }
};
template <> struct Elem<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static json to(const Vec2& v) { return json::array({v.x, v.y}); }
    static bool from(Vec2& v, const json& in, FieldResolver&, std::string& e) {
        if (!in.is_array() || in.size() != 2 || !readNumber(in[0], v.x) || !readNumber(in[1], v.y))
            return e = "expected [x, y] with finite numbers", false;
        return true;
    }
};
template <> struct Elem<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static json to(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
    static bool from(Vec3& v, const json& in, FieldResolver&, std::string& e) {
        // Cleared first so that the two-number form [x, y] leaves z at 0 and not at its earlier
        // value.
        v.z = 0;
        if (!in.is_array() || in.size() < 2 || in.size() > 3 || !readNumber(in[0], v.x) ||
            !readNumber(in[1], v.y) || (in.size() == 3 && !readNumber(in[2], v.z)))
            return e = "expected [x, y] or [x, y, z] with finite numbers", false;
        return true;
    }
};
template <> struct Elem<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static json to(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
    static bool from(Color& v, const json& in, FieldResolver& r, std::string& e) {
        if (!readColor(in, v, r))
            return e = "expected a colour: [r, g, b(, a)] in 0..1, \"#rrggbb(aa)\" or a palette name", false;
        return true;
    }
};
template <> struct Elem<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static json to(const std::string& v) { return v; }
    static bool from(std::string& v, const json& in, FieldResolver&, std::string& e) {
        if (!in.is_string()) return e = "expected a string", false;
        v = in.get<std::string>();
        return true;
    }
};
template <> struct Elem<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static json to(const ObjectRef& v) { return objectId(v.get()); }
    static bool from(ObjectRef& v, const json& in, FieldResolver& r, std::string& e) {
        if (in.is_null()) return v = nullptr, true;
        if (!in.is_string()) return e = "expected an object reference (a path or template name) or null", false;
        Object* o = r.resolveObject(in.get<std::string>());
        if (!o) return e = "no object \"" + in.get<std::string>() + "\"", false;
        v = o;
        return true;
    }
    static void remap(ObjectRef& v, const RefRemapper& m) {
        // An empty reference stays empty. A target outside the copied hierarchy comes back
        // unchanged from mapObject, so only inner references move to the copy.
        if (Object* o = v.get()) v = m.mapObject(o);
    }
};
template <class U> struct Elem<Ref<U>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static json to(const Ref<U>& v) { return componentId(v.get()); }
    static bool from(Ref<U>& v, const json& in, FieldResolver& r, std::string& e) {
        if (in.is_null()) return v = nullptr, true;
        if (!in.is_string()) return e = "expected a component reference (an object path) or null", false;
        Object* o = r.resolveObject(in.get<std::string>());
        if (!o) return e = "no object \"" + in.get<std::string>() + "\"", false;
        // The string names only an object; the member's type U decides which of its components is
        // meant.
        U* c = o->getComponent<U>();
        if (!c) return e = "object \"" + in.get<std::string>() + "\" has no component of the expected type", false;
        v = c;
        return true;
    }
    static void remap(Ref<U>& v, const RefRemapper& m) {
        // mapComponent returns a plain Component*, so the result is cast back to U; a component of
        // another type would leave the reference empty.
        if (U* c = v.get()) v = dynamic_cast<U*>(m.mapComponent(c));
    }
};
template <> struct Elem<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::Sprite;
    // The empty name stands for no sprite. It is written as null, which from turns back into an
    // empty reference.
    static json to(const SpriteRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
    static bool from(SpriteRef& v, const json& in, FieldResolver& r, std::string& e) {
        if (in.is_null()) return v = {}, true;
        if (!in.is_string()) return e = "expected a sprite name", false;
        v.name = in.get<std::string>();
        v.sprite = r.resolveSprite(v.name);
        if (!v.sprite) return e = "no sprite \"" + v.name + "\"", false;
        return true;
    }
};
template <> struct Elem<ClipRef> {
    static constexpr FieldKind kind = FieldKind::Sound;
    static json to(const ClipRef& v) { return v.name.empty() ? json(nullptr) : json(v.name); }
    static bool from(ClipRef& v, const json& in, FieldResolver& r, std::string& e) {
        if (in.is_null()) return v = {}, true;
        if (!in.is_string()) return e = "expected a sound clip name", false;
        v.name = in.get<std::string>();
        v.clip = r.resolveClip(v.name);
        if (!v.clip) return e = "no sound clip \"" + v.name + "\"", false;
        return true;
    }
};

// True for the Elem specialisations that define remap, here ObjectRef and Ref<U>. Giving a new
// specialisation a remap is all it takes for its fields, single or in a list, to be remapped on
// copying.
template <class T> concept HasRemap = requires(T& v, const RefRemapper& m) { Elem<T>::remap(v, m); };

// Field operations for a member of type M: a single element or a std::vector of them.
template <class M> struct FieldOps {
    using E = M;
    static constexpr bool array = false;
    static json to(const void* p) { return Elem<M>::to(*static_cast<const M*>(p)); }
    static bool from(void* p, const json& in, FieldResolver& r, std::string& e) {
        return Elem<M>::from(*static_cast<M*>(p), in, r, e);
    }
    static void remap(void* p, const RefRemapper& m) {
        if constexpr (HasRemap<M>) Elem<M>::remap(*static_cast<M*>(p), m);
    }
};
template <class X> struct FieldOps<std::vector<X>> {
    using E = X;
    static constexpr bool array = true;
    static json to(const void* p) {
        json out = json::array();
        for (const X& x : *static_cast<const std::vector<X>*>(p)) out.push_back(Elem<X>::to(x));
        return out;
    }
    static bool from(void* p, const json& in, FieldResolver& r, std::string& e) {
        if (!in.is_array()) return e = "expected a list", false;
        // The list is built aside and moved in only once every element has been read, so a bad
        // element leaves the old list as it was.
        std::vector<X> out(in.size());
        // The element's message gets its index in front: a wrong third entry in a list of integers
        // reads "[2]: expected an integer".
        for (std::size_t i = 0; i < in.size(); ++i)
            if (!Elem<X>::from(out[i], in[i], r, e)) return e = "[" + std::to_string(i) + "]: " + e, false;
        *static_cast<std::vector<X>*>(p) = std::move(out);
        return true;
    }
    static void remap(void* p, const RefRemapper& m) {
        if constexpr (HasRemap<X>)
            for (X& x : *static_cast<std::vector<X>*>(p)) Elem<X>::remap(x, m);
    }
};

// Finds overrides at compile time. &T::update has the type of the class that declares the
// function, so it is a Component member pointer only if neither T nor a base in between overrides
// it; any other type sets the bit, even when the override has an empty body. Handlers must be
// accessible and not overloaded in T, or taking their address does not compile.
// PointerTracker::send relies on these bits to choose whom to call.
template <class T> constexpr std::uint32_t eventsOf() {
    using C = Component;
    using Plain = void (C::*)();
    using OnContact = void (C::*)(const Contact&);
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), Plain>) m |= Event::Update;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Plain>) m |= Event::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::start), Plain>) m |= Event::Start;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), OnContact>) m |= Event::TriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), OnContact>) m |= Event::TriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), OnContact>) m |= Event::TriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), OnContact>) m |= Event::CollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), OnContact>) m |= Event::CollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionExit), OnContact>) m |= Event::CollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::onJointBreak), void (C::*)(Joint&)>) m |= Event::JointBreak;
    if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), Plain>) m |= Event::PointerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onPointerOver), Plain>) m |= Event::PointerOver;
    if constexpr (!std::is_same_v<decltype(&T::onPointerExit), Plain>) m |= Event::PointerExit;
    if constexpr (!std::is_same_v<decltype(&T::onPointerDown), Plain>) m |= Event::PointerDown;
    if constexpr (!std::is_same_v<decltype(&T::onPointerUp), Plain>) m |= Event::PointerUp;
    return m;
}

}  // namespace reflect_detail

template <class T> class TypeRegistry::Builder {
public:
    explicit Builder(TypeInfo& info) : info_(info) {}

    template <class M> Builder& field(const std::string& name, M T::*member) {
        using Ops = reflect_detail::FieldOps<M>;
        FieldInfo f;
        f.name = name;
        f.kind = reflect_detail::Elem<typename Ops::E>::kind;
        f.isArray = Ops::array;
        // The cast is unchecked: the component must be a T or derived from it. The pointer
        // returned has lost its type, so it may go only to the functions of this same FieldInfo,
        // which cast it back to M.
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        // Copies the whole value, a list included. A copied reference still points at the
        // original's target until remap is run on it.
        f.assign = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
        // Stays null for other types, so the copying code can tell from the pointer whether there
        // is anything to remap.
        if constexpr (reflect_detail::HasRemap<typename Ops::E>) f.remap = &Ops::remap;
        f.toJson = &Ops::to;
        f.fromJson = &Ops::from;
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Makes the field just added stand for live state: the dump reads `get`, a script's
    // set calls `put`; content and copies keep using the stored member.
    template <class M> Builder& live(M (T::*get)() const, void (T::*put)(M)) {
        using E = reflect_detail::Elem<M>;
        // Always the last field in the list, so live must directly follow the field call it
        // belongs to.
        FieldInfo& f = info_.fields.back();
        f.current = [get](const Component& c) { return E::to((static_cast<const T&>(c).*get)()); };
        f.write = [put](Component& c, const nlohmann::json& in, FieldResolver& r, std::string& e) {
            // Read into a local first, so the setter is called only with a value that passed the
            // conversion, and a refused one leaves the component untouched.
            M value{};
            if (!E::from(value, in, r, e)) return false;
            (static_cast<T&>(c).*put)(value);
            // The setter returns nothing, so true means that the input could be read, not that the
            // setter accepted it.
            return true;
        };
        return *this;
    }
    Builder& operation(const std::string& name, void (T::*fn)()) {
        info_.operations.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // Stays are heard only from objects `test` holds for; the physics does not deliver the
    // rest, nor keep their pairs among those it delivers stays of.
    Builder& staysFrom(bool (*test)(const Object& other)) {
        info_.staysFrom = test;
        return *this;
    }
    // Update is called only in frames in which the pointer is pressed or released.
    Builder& updatesOnPointerEdges() {
        info_.updatesOnPointerEdges = true;
        return *this;
    }
    // Takes over the fields and operations a base type registered (colliders, joints).
    template <class Base> Builder& inherits() {
        // Looks the base up at the moment of the call. If it is not registered yet, nothing is
        // taken over and no error is given; what is added to the base later does not reach this
        // type either.
        const TypeInfo* base = ::sb::types().find(std::type_index(typeid(Base)));
        if (base) {
            // Put in front, so a base with fields a and b and a type with c give a, b, c wherever
            // inherits stands in the chain. As TypeInfo::field returns the first match, a base
            // field wins over one of the same name in T. The copied accessors cast to Base, which
            // holds for a T as well.
            info_.fields.insert(info_.fields.begin(), base->fields.begin(), base->fields.end());
            info_.operations.insert(info_.operations.begin(), base->operations.begin(), base->operations.end());
        }
        return *this;
    }

private:
    // Stays valid while other types are added, since the registry holds each TypeInfo in its own
    // allocation.
    TypeInfo& info_;
};

template <class T> TypeRegistry::Builder<T> TypeRegistry::add(const std::string& name) {
    // A type added before gets its old entry back with empty lists, and the lines below set its
    // derived facts again.
    TypeInfo& info = insert(name, std::type_index(typeid(T)));
    registeredType<T> = &info;
    info.collider = std::is_base_of_v<Collider, T>;
    // An abstract type keeps an empty make: it can be registered for others to inherit from, but
    // callers must test make before creating one.
    if constexpr (!std::is_abstract_v<T>) info.make = [] { return std::unique_ptr<Component>(new T()); };
    info.events = reflect_detail::eventsOf<T>();
    return Builder<T>(info);
}

}  // namespace sb
