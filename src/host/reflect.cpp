/*
 * Holds the registry's lookups and the number, colour and id conversions that the field templates
 * share. insert gives each C++ type one TypeInfo, owned by types_ and indexed by name and by type.
 * A caller gets it through find, picks a field by name and reads or sets it, which goes through
 * the live accessors where the field has them.
 */
#include "host/reflect.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "host/reflect_builder.h"

namespace sb {

const char* fieldKindName(FieldKind kind) {
    // Indexed by the value of FieldKind, so the order here must follow the enum; a new kind needs
    // its name at the same place.
    static constexpr const char* names[] = {"bool",  "int",    "float",  "vector",    "vector3",
                                            "colour", "string", "object", "component", "sprite",
                                            "sound", "record"};
    return names[static_cast<int>(kind)];
}

nlohmann::json FieldInfo::read(const Component& c) const {
    return current ? current(c) : toJson(address(const_cast<Component&>(c)));
}

bool FieldInfo::set(Component& c, const nlohmann::json& in, FieldResolver& r, std::string& error) const {
    return write ? write(c, in, r, error) : fromJson(address(c), in, r, error);
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeInfo& TypeRegistry::insert(const std::string& name, std::type_index type) {
    // Registering twice (a second world in one test program) keeps the first entry.
    if (auto it = byType_.find(type); it != byType_.end()) {
        // The entry stays at its address, so pointers to it remain valid, while its lists are
        // emptied for the builder calls that follow; otherwise each field would be listed twice.
        it->second->fields.clear();
        it->second->operations.clear();
        return *it->second;
    }
    assert(!byName_.count(name) && "two component types registered under one name");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    TypeInfo& ref = *info;
    byName_[name] = &ref;
    byType_.emplace(type, &ref);
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeRegistry& types() {
    static TypeRegistry registry;
    return registry;
}

namespace reflect_detail {

bool readNumber(const json& in, float& out) {
    if (!in.is_number()) return false;
    double d = in.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    // A finite double can still be too large for a float: 1e300 does not fit and is refused here.
    return std::isfinite(out);
}

bool readColor(const json& in, Color& out, FieldResolver& r) {
    if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < in.size(); ++i)
            if (!readNumber(in[i], v[i]) || v[i] < 0 || v[i] > 1) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (!in.is_string()) return false;
    const std::string s = in.get<std::string>();
    // Two hex digits per channel: "#ff8000" gives 255, 128 and 0 and leaves alpha at 255. A '#'
    // string of another length is looked up as a palette name below.
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
        unsigned v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            char* end = nullptr;
            std::string byte = s.substr(1 + i * 2, 2);
            v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
            if (*end) return false;
        }
        out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return true;
    }
    float rgba[4];
    if (!r.resolveColor(s, rgba)) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

json objectId(const Object* o) { return o ? json(o->id()) : json(nullptr); }
// A component is shown by the id of its object, so two components of one object look the same in
// the output.
json componentId(const Component* c) { return c ? json(c->object().id()) : json(nullptr); }

}  // namespace reflect_detail
}  // namespace sb
