#pragma once
// The reflection table: every component type registers once with its content name, the
// fields content may set and the argument-free operations buttons and template controls
// bind to. The content loader, the copier's reference remapping, button bindings and the
// state dump all read this one table.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace sb {

class Component;
class Object;
struct Sprite;
struct SoundClip;

enum class FieldKind : std::uint8_t {
    Bool, Int, Float, Vec2, Vec3, Color, String, ObjectRef, ComponentRef, Sprite, Sound,
    Record  // a structured value with its own reader (an animation's states)
};
const char* fieldKindName(FieldKind kind);

// What reading a field from content needs from the loader.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    // A reference string: a path inside the same template, a template name or a scene path.
    virtual Object* resolveObject(const std::string& reference) = 0;
    virtual const Sprite* resolveSprite(const std::string& name) = 0;
    virtual const SoundClip* resolveClip(const std::string& name) = 0;
    // A named colour of the shared palette; false when there is none of that name.
    virtual bool resolveColor(const std::string& name, float rgba[4]) { (void)name; (void)rgba; return false; }
};

// How copying maps references that point inside the copied hierarchy.
class RefRemapper {
public:
    virtual ~RefRemapper() = default;
    virtual Object* mapObject(Object* original) const = 0;            // unchanged if outside
    virtual Component* mapComponent(Component* original) const = 0;   // unchanged if outside
};

struct FieldInfo {
    std::string name;
    FieldKind kind{};
    bool isArray = false;
    std::function<void*(Component&)> address;
    void (*assign)(void* dst, const void* src) = nullptr;
    void (*remap)(void* value, const RefRemapper&) = nullptr;  // null for non-references
    nlohmann::json (*toJson)(const void* value) = nullptr;
    // Reads content; on failure returns false and says what was expected in `error`.
    bool (*fromJson)(void* value, const nlohmann::json& in, FieldResolver&, std::string& error) = nullptr;
    // A field that stands for live state (a body's velocity): the stored member is what
    // content and copies start from, `current` is what the state dump shows, and `write`
    // is where a script's set goes. Both empty for ordinary fields.
    std::function<nlohmann::json(const Component&)> current;
    std::function<bool(Component&, const nlohmann::json& in, FieldResolver&, std::string& error)> write;

    nlohmann::json read(const Component& c) const;
    bool set(Component& c, const nlohmann::json& in, FieldResolver& r, std::string& error) const;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::uint32_t events = 0;  // bits of Event: the handlers the type overrides
    bool collider = false;     // a Collider: lookups of Collider go by this, not by a cast
    // When set, the type hears stays only from objects this holds for (an appliance hears
    // only body parts). The physics asks once when a contact begins, so the answer must
    // hang on what an object keeps all its life, such as its tag.
    bool (*staysFrom)(const Object& other) = nullptr;
    // Its update acts only in a frame in which the pointer is pressed or released; the
    // frame loop does not call it in the others.
    bool updatesOnPointerEdges = false;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
};

class TypeRegistry {
public:
    template <class T> class Builder;
    template <class T> Builder<T> add(const std::string& name);  // see reflect_builder.h

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& insert(const std::string& name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

// The one registry of the program, filled by the explicit lists in registerHostTypes()
// and registerGameTypes() at start.
TypeRegistry& types();

}  // namespace sb
