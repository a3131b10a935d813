/*
 * Turns a world into one JSON document and writes it to a file. dumpState copies the clock, the
 * scene name and the fault counts, then walks the objects, nesting each one's components and their
 * registered fields. writeStateDump adds the caller's extra keys at the top level before writing.
 */
#include "host/state_dump.h"

#include <fstream>

#include "host/log.h"
#include "host/world.h"

namespace sb {

using nlohmann::json;

// The first component of a type is listed under the type's name, a second under
// "<type>#2", and so on, so none hides another.
static std::string componentKey(const json& listed, const std::string& type) {
    if (!listed.contains(type)) return type;
    // With "Gun" and "Gun#2" listed, n = 2 is taken and n = 3 gives "Gun#3".
    for (int n = 2;; ++n)
        if (std::string key = type + "#" + std::to_string(n); !listed.contains(key)) return key;
}

json dumpState(const World& world) {
    json out;
    out["frame"] = world.time.frameCount();
    out["time"] = world.time.time();
    out["timeScale"] = world.time.timeScale();
    out["fixedDeltaTime"] = world.time.fixedDeltaTime();
    out["scene"] = world.sceneName();
    json faults = json::array();
    for (const auto& f : world.faults.entries()) faults.push_back({{"where", f.where}, {"count", f.count}});
    out["faults"] = faults;
    json objects = json::array();
    for (Object* o : world.objects()) {
        // Objects pending removal are already left out by world.objects(); this drops those in
        // templates too.
        if (o->inTemplate()) continue;
        json j;
        j["id"] = o->id();
        j["name"] = o->name();
        j["tag"] = o->tag();
        j["layer"] = o->layer();
        j["active"] = o->activeSelf();
        j["activeInHierarchy"] = o->activeInHierarchy();
        // A root gets null here, and a child its parent's id.
        j["parent"] = o->parent() ? json(o->parent()->id()) : json(nullptr);
        Vec2 p = o->position();
        j["position"] = {p.x, p.y};
        j["rotation"] = o->rotation();
        j["rotationX"] = o->rotationX;
        j["rotationY"] = o->rotationY;
        j["scale"] = {o->localScale().x, o->localScale().y};
        json comps = json::object();
        for (Component* c : o->components()) {
            json fields = json::object();
            fields["enabled"] = c->enabled();
            for (const FieldInfo& f : c->type().fields) fields[f.name] = f.read(*c);
            comps[componentKey(comps, c->typeName())] = fields;
        }
        j["components"] = comps;
        objects.push_back(std::move(j));
    }
    out["objects"] = objects;
    return out;
}

bool writeStateDump(const World& world, const std::string& path, const json& extra) {
    json doc = dumpState(world);
    // The default extra is a null value, not an object, and adds nothing. A key that dumpState
    // also wrote is replaced by the caller's.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) doc[it.key()] = it.value();
    std::ofstream f(path);
    if (!f) {
        log::error("cannot write the state dump to {}", path);
        return false;
    }
    f << doc.dump(2) << '\n';
    return static_cast<bool>(f);
}

}  // namespace sb
