/*
 * Turns parsed template and scene documents into objects in a World, in two passes. The first
 * creates objects and components and queues each "fields" block; the second writes the queued
 * values, so a reference can reach an object that comes later in the file. One Scope per document
 * resolves the names in those values, and a queued block carries its scope and file along.
 * Problems go into the caller's error list and building carries on with the next entry. Templates
 * have to be in the world before a scene that copies them is built, because a copy is made as soon
 * as its entry is read.
 */
#include "assets/content/object_builder.h"

#include <deque>
#include <map>
#include <string_view>

#include "assets/content/shape_check.h"
#include "assets/json_read.h"
#include "host/reflect.h"
#include "host/world.h"

namespace sb {
namespace {

using nlohmann::json;
using jsonr::index;
using jsonr::key;

// The keys each kind of entry may have; a new key has to be added here as well as read below. A
// copy has position, rotation and scale directly in its entry, where an ordinary object nests them
// under "transform".
constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::string_view kCopyKeys[] = {"template", "position", "rotation", "scale", "active", "overrides"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view kOverrideKeys[] = {"path", "type", "index", "enabled", "fields"};
constexpr std::string_view kSceneKeys[] = {"name", "objects"};

// Cuts at each "/" and keeps empty pieces: "A//B" gives "A", "" and "B", and an empty path gives
// one empty piece. The pieces are views into `path`, so the text behind it has to outlive them.
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        std::size_t to = path.find('/', from);
        out.push_back(path.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return out;
        from = to + 1;
    }
}

// Follows "A/B/C" by object names, starting among `first`; null with a note when a step
// matches no object or more than one.
Object* walk(const std::vector<Object*>& first, std::string_view path, std::string& note) {
    // Moves down one level per step: for "Body/Head" this is `first`, then the children of Body.
    const std::vector<Object*>* candidates = &first;
    Object* at = nullptr;
    for (std::string_view step : split(path)) {
        Object* match = nullptr;
        for (Object* o : *candidates) {
            if (o->name() != step) continue;
            // The loop runs on after a match to find namesakes; taking the first one would make
            // the result depend on sibling order.
            if (match) {
                note = "more than one object named \"" + std::string(step) + "\" there";
                return nullptr;
            }
            match = o;
        }
        // `note` stays empty here, which is how callers tell a missing object from an ambiguous
        // one.
        if (!match) return nullptr;
        at = match;
        candidates = &at->children();
    }
    return at;
}

// Reference rules (docs/CONTENT.md): a path of object names from the template root (in a
// template) or from the scene's top-level objects (in a scene); "/" in front makes it a
// path only, and "/" alone is the template root; a plain name may also be a template.
class Scope : public FieldResolver {
public:
    Scope(World& world, const ContentData& data, bool inTemplate) : isTemplate(inTemplate), world_(world), data_(data) {}

    // Tries the reference as a path first and then, if it has no "/", as a template name. The note
    // is cleared at the start so that it speaks of this reference and not of an earlier one.
    Object* resolveObject(const std::string& ref) override {
        note.clear();
        bool pathOnly = !ref.empty() && ref[0] == '/';
        std::string_view path = std::string_view(ref).substr(pathOnly ? 1 : 0);
        if (path.empty()) {
            if (isTemplate && pathOnly && !roots.empty()) return roots.front();
            note = isTemplate ? "write \"/\" for the template root" : "a scene path starts with a top-level object";
            return nullptr;
        }
        // Template paths start below the root and leave its name out: under a root Stick, the
        // child Body is "Body", not "Stick/Body". Scene paths start with the name of a top-level
        // object.
        std::vector<Object*> first = isTemplate ? (roots.empty() ? std::vector<Object*>{} : roots.front()->children())
                                                : roots;
        Object* byPath = walk(first, path, note);
        // An ambiguous path stops here, so a template of the same name cannot hide the ambiguity.
        if (pathOnly || !note.empty()) return byPath;
        Object* byTemplate = ref.find('/') == std::string::npos ? world_.findTemplate(ref) : nullptr;
        if (byPath && byTemplate && byPath != byTemplate) {
            note = "it is both a path here and a template; write \"/" + ref + "\" for the path or rename one";
            return nullptr;
        }
        return byPath ? byPath : byTemplate;
    }
    // The pointer goes to the map's own entry. Adding other entries to a std::map does not move
    // it, so it holds for as long as the entry does.
    const Sprite* resolveSprite(const std::string& name) override {
        auto it = data_.sprites.find(name);
        return it == data_.sprites.end() ? nullptr : &it->second;
    }
    const SoundClip* resolveClip(const std::string& name) override {
        auto it = data_.clips.find(name);
        return it == data_.clips.end() ? nullptr : &it->second;
    }
    // An unknown name leaves `rgba` as it was.
    bool resolveColor(const std::string& name, float rgba[4]) override {
        auto it = data_.palette.find(name);
        if (it == data_.palette.end()) return false;
        rgba[0] = it->second.r, rgba[1] = it->second.g, rgba[2] = it->second.b, rgba[3] = it->second.a;
        return true;
    }

    const bool isTemplate;
    std::vector<Object*> roots;  // the template root, or the scene's top-level objects
    std::string note;            // more on why the last reference failed

private:
    World& world_;
    const ContentData& data_;
};

// A number from -limit to limit.
bool readNumber(const json& v, float& out, float limit) {
    if (!v.is_number()) return false;
    // The range is checked on the double: with a limit of 1000, 1000.00001 is refused although it
    // would round to 1000 as a float. `out` is written even when the number is refused, so callers
    // read into a local and use it only after every check has passed.
    double d = v.get<double>();
    out = static_cast<float>(d);
    return std::isfinite(d) && std::fabs(d) <= limit;
}

}  // namespace

// The state both passes share. `file` and `scope` belong to the document being read; they have to
// be set before buildObject() runs, and error() needs `file` for every report.
struct ContentBuilder::Impl {
    World& world;
    const ContentData& data;
    std::vector<ContentError>& errors;

    // Fields are set in the second pass, once every object of the hierarchy exists.
    struct Pending {
        Component* component;
        // Points into the document's JSON, as `file` points at its name, so the ContentDoc must
        // neither move nor change until setFields() has run.
        const json* fields;
        std::string path;  // of the component entry
        const std::string* file;
        Scope* scope;
    };
    std::vector<Pending> pending;
    // A deque because Pending entries keep pointers to scopes: adding at the end leaves existing
    // elements in place, where a growing vector would move them.
    std::deque<Scope> scopes;
    const std::string* file = nullptr;
    Scope* scope = nullptr;

    Impl(World& w, const ContentData& d, std::vector<ContentError>& e) : world(w), data(d), errors(e) {}

    void error(const std::string& path, const std::string& what) {
        errors.push_back({*file, (path.empty() ? std::string("(document)") : path) + ": " + what});
    }
    // jsonr::onlyKeys() is given the path and words the whole message, so the text is stored as it
    // comes instead of going through error(), which would put a path in front.
    bool onlyKeys(const json& j, const std::string& path, std::span<const std::string_view> allowed) {
        std::string e;
        if (jsonr::onlyKeys(j, path, allowed, e)) return true;
        errors.push_back({*file, e});
        return false;
    }

    // --- pass 1: objects and components -------------------------------------------------

    // Tag, layer and transform; each problem is reported and the value left as it was.
    void readHeader(const json& j, const std::string& path, Object& o) {
        if (const json* v = jsonr::find(j, "tag")) {
            if (!v->is_string() || v->get<std::string>().empty()) error(key(path, "tag"), "expected a non-empty string");
            else o.setTag(v->get<std::string>());
        }
        if (const json* v = jsonr::find(j, "layer")) {
            // Compared as long long before narrowing: 4294967296 is refused here, where reading it
            // straight into an int would typically give 0.
            if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 31)
                error(key(path, "layer"), "expected an integer from 0 to 31");
            else o.setLayer(v->get<int>());
        }
        if (const json* t = jsonr::find(j, "transform")) {
            std::string tp = key(path, "transform");
            if (onlyKeys(*t, tp, kTransformKeys)) readTransform(*t, tp, o);
        }
    }

    // Positions within the room's reach (bodies beyond 1000 units are removed anyway), and
    // scales that keep every shape within the physics' sizes; docs/CONTENT.md.
    void readTransform(const json& t, const std::string& path, Object& o) {
        constexpr float kReach = 1000, kMaxScale = 100, kMaxDegrees = 36000;
        if (const json* v = jsonr::find(t, "position")) {
            // Starts from the current position, so a two-number position keeps z: [3, 4] on an
            // object at z 2 gives (3, 4, 2). The size is tested first because indexing a const
            // array past its end is undefined.
            Vec3 p = o.localPosition();
            if (!v->is_array() || v->size() < 2 || v->size() > 3 || !readNumber((*v)[0], p.x, kReach) ||
                !readNumber((*v)[1], p.y, kReach) || (v->size() == 3 && !readNumber((*v)[2], p.z, kReach)))
                error(key(path, "position"), "expected [x, y] or [x, y, z] with numbers from -1000 to 1000");
            else o.setLocalPosition(p);
        }
        if (const json* v = jsonr::find(t, "rotation")) {
            float r = 0;
            if (!readNumber(*v, r, kMaxDegrees)) error(key(path, "rotation"), "expected degrees from -36000 to 36000");
            else o.setLocalRotation(r);
        }
        if (const json* v = jsonr::find(t, "scale")) {
            Vec2 s;
            if (!v->is_array() || v->size() != 2 || !readNumber((*v)[0], s.x, kMaxScale) ||
                !readNumber((*v)[1], s.y, kMaxScale))
                error(key(path, "scale"), "expected [x, y] with numbers from -100 to 100");
            else o.setLocalScale(s);
        }
    }

    // Empty both for an absent key and for a wrong value, which is reported as well. The caller
    // then picks the default: true for a top-level scene object, the template's own flag for a
    // copy, no change otherwise.
    std::optional<bool> readActive(const json& j, const std::string& path) {
        const json* v = jsonr::find(j, "active");
        if (!v) return std::nullopt;
        if (!v->is_boolean()) {
            error(key(path, "active"), "expected true or false");
            return std::nullopt;
        }
        return v->get<bool>();
    }

    const TypeInfo* readType(const json& j, const std::string& path) {
        const json* t = jsonr::find(j, "type");
        if (!t || !t->is_string()) {
            error(key(path, "type"), "expected the name of a component type");
            return nullptr;
        }
        const TypeInfo* info = types().find(t->get<std::string>());
        if (!info) error(key(path, "type"), "unknown component type \"" + t->get<std::string>() + "\"");
        else if (!info->make)
            error(key(path, "type"), "component type \"" + info->name + "\" is a base type; use one of its kinds");
        // Base types come back as null too, so a caller that gets a type can hand it to
        // addComponent() without checking `make` again.
        return info && info->make ? info : nullptr;
    }

    // `enabled` and `fields` of a component entry or an override.
    void readSettings(const json& j, const std::string& path, Component& c) {
        if (const json* e = jsonr::find(j, "enabled")) {
            if (!e->is_boolean()) error(key(path, "enabled"), "expected true or false");
            else if (!e->get<bool>()) {
                c.setEnabled(false);
                world.refreshEventMask(c.object());
            }
        }
        if (const json* f = jsonr::find(j, "fields")) {
            if (!f->is_object()) error(key(path, "fields"), "expected an object of field values");
            else pending.push_back({&c, f, path, file, scope});
        }
    }

    void readComponents(const json& j, const std::string& path, Object& o) {
        const json* list = jsonr::find(j, "components");
        if (!list) return;
        std::string lp = key(path, "components");
        if (!list->is_array()) return error(lp, "expected a list of components");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& cj = (*list)[i];
            std::string cp = index(lp, i);
            // A bad entry is skipped and the rest are still read, so one run can report problems
            // in several components.
            if (!onlyKeys(cj, cp, kComponentKeys)) continue;
            const TypeInfo* info = readType(cj, cp);
            if (!info) continue;
            Component* c = world.addComponent(o, *info);
            readSettings(cj, cp, *c);
        }
    }

    void readChildren(const json& j, const std::string& path, Object& o) {
        const json* list = jsonr::find(j, "children");
        if (!list) return;
        std::string lp = key(path, "children");
        if (!list->is_array()) return error(lp, "expected a list of objects");
        // Each child goes through buildObject() again with `o` as its parent. One that fails has
        // reported itself, and its siblings are still built.
        for (std::size_t i = 0; i < list->size(); ++i) buildObject((*list)[i], index(lp, i), &o);
    }

    // Top-level scene objects wait under an inactive holder until the whole scene is
    // built, each with its own active flag; releasing them in order then wakes them in
    // order, and what an earlier one's awake did to a later one (hiding a backdrop, say)
    // stands.
    Object* holder = nullptr;
    std::vector<Object*> rootActivation;

    void hold(Object& root, bool on) {
        root.setParent(holder, false);
        root.setActive(on);
        rootActivation.push_back(&root);
    }

    // Builds one entry with everything below it. Null means the entry was refused and reported;
    // nothing beneath it has been read then, so further errors there show up only once it is
    // accepted.
    Object* buildObject(const json& j, const std::string& path, Object* parent) {
        if (!j.is_object()) {
            error(path, "expected an object");
            return nullptr;
        }
        // The "template" key alone decides that an entry is a copy, whatever else it contains.
        if (j.contains("template")) {
            if (scope->isTemplate) {
                error(key(path, "template"), "copies of templates are placed in scenes, not inside templates");
                return nullptr;
            }
            return placeCopy(j, path, parent);
        }
        if (!onlyKeys(j, path, kObjectKeys)) return nullptr;
        const json* n = jsonr::find(j, "name");
        // A "/" in a name would make the object unreachable, because walk() splits references at
        // that character.
        if (!n || !n->is_string() || n->get<std::string>().empty() ||
            n->get<std::string>().find('/') != std::string::npos) {
            error(key(path, "name"), "expected a non-empty name without \"/\"");
            return nullptr;
        }
        Object* o = world.createObject(n->get<std::string>(), parent);
        std::optional<bool> active = readActive(j, path);
        if (!parent) {
            // Inactive before its first component, so nothing hears an event while half built.
            if (scope->isTemplate) {
                world.makeTemplate(*o);
                if (active) o->setActive(*active);
            } else {
                hold(*o, active.value_or(true));
            }
            // Only objects without a parent are listed; the others are reached through children().
            // The list is complete before setFields() resolves the first reference.
            scope->roots.push_back(o);
        } else if (active) {
            o->setActive(*active);
        }
        readHeader(j, path, *o);
        readComponents(j, path, *o);
        readChildren(j, path, *o);
        return o;
    }

    // {"template": "Stick", "position": [..], ...}: a copy named "Stick(Clone)".
    Object* placeCopy(const json& j, const std::string& path, Object* parent) {
        if (!onlyKeys(j, path, kCopyKeys)) return nullptr;
        // Indexing a const json needs the key to exist; buildObject() has checked that with
        // contains().
        const json& t = j["template"];
        Object* original = t.is_string() ? world.findTemplate(t.get<std::string>()) : nullptr;
        if (!t.is_string()) {
            error(key(path, "template"), "expected a template name");
            return nullptr;
        }
        if (!original) {
            error(key(path, "template"), "no template \"" + t.get<std::string>() + "\"");
            return nullptr;
        }
        // The copy is made inactive so that its transform and its own flag can be put in place
        // first.
        Placement where;
        where.parent = parent;
        where.active = false;
        Object* copy = world.instantiate(*original, where);
        // The entry itself is passed, as a copy's transform keys sit directly in it. Keys that are
        // absent leave the copy's values alone.
        readTransform(j, path, *copy);
        std::optional<bool> active = readActive(j, path);
        // A template with "active" false gives an inactive copy unless the entry says true.
        bool on = active.value_or(original->activeSelf());
        if (parent) copy->setActive(on);
        else {
            scope->roots.push_back(copy);
            hold(*copy, on);
        }
        // Field values in overrides are only queued here, like those of components, and are
        // written onto the finished copy in the second pass.
        if (const json* list = jsonr::find(j, "overrides")) {
            std::string lp = key(path, "overrides");
            if (!list->is_array()) error(lp, "expected a list of overrides");
            else
                for (std::size_t i = 0; i < list->size(); ++i) readOverride((*list)[i], index(lp, i), *copy);
        }
        return copy;
    }

    // {"path": "Body/Head", "type": "HingeJoint", "index": 0, "enabled": .., "fields": {..}}
    void readOverride(const json& j, const std::string& path, Object& copy) {
        if (!onlyKeys(j, path, kOverrideKeys)) return;
        Object* target = &copy;
        if (const json* p = jsonr::find(j, "path")) {
            std::string note;
            if (!p->is_string()) return error(key(path, "path"), "expected a path of object names inside the copy");
            // A view into the JSON's own string; a view of the temporary that get<std::string>()
            // returns would dangle.
            std::string_view sp = p->get_ref<const std::string&>();
            // The leading "/" is optional: "/Body/Head" and "Body/Head" are the same. An absent
            // path, "" and "/" all mean the copy's root.
            if (!sp.empty() && sp[0] == '/') sp.remove_prefix(1);
            target = sp.empty() ? &copy : walk(copy.children(), sp, note);
            if (!target)
                return error(key(path, "path"), "no object \"" + p->get<std::string>() + "\" inside the copy" +
                                                     (note.empty() ? "" : " (" + note + ")"));
        }
        const TypeInfo* info = readType(j, path);
        if (!info) return;
        long long nth = 0;
        if (const json* k = jsonr::find(j, "index")) {
            if (!k->is_number_integer() || k->get<long long>() < 0)
                return error(key(path, "index"), "expected an integer of 0 or more");
            nth = k->get<long long>();
        }
        Component* found = nullptr;
        // Counts only components of exactly this type, since `nth` is lowered only after the type
        // has matched. With index 1 and the components HingeJoint, another type, HingeJoint: the
        // first compares 1 with 0 and leaves 0, the second is passed over, the third matches.
        for (Component* c : target->components())
            if (&c->type() == info && nth-- == 0) {
                found = c;
                break;
            }
        if (!found)
            return error(key(path, "type"), "\"" + target->name() + "\" has no " + info->name +
                                                 (jsonr::find(j, "index") ? " of that index" : ""));
        readSettings(j, path, *found);
    }

    // --- pass 2: field values ---------------------------------------------------------------

    void setFields() {
        // Runs after the whole hierarchy has been built. `file` is set again for each block
        // because the queue can span several documents.
        for (const Pending& p : pending) {
            file = p.file;
            Component& c = *p.component;
            const TypeInfo& type = c.type();
            std::string fp = key(p.path, "fields");
            // nlohmann::json keeps object keys sorted, so fields are written in key order and not
            // in the order of the file.
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                std::string path = key(fp, it.key());
                const FieldInfo* f = type.field(it.key());
                if (!f) {
                    std::string known;
                    for (const FieldInfo& k : type.fields) known += (known.empty() ? "" : ", ") + k.name;
                    error(path, "unknown field of " + type.name +
                                    (known.empty() ? " (it has none)" : " (it has " + known + ")"));
                    continue;
                }
                std::string e;
                // Writes straight into the component. A field that fails does not stop the ones
                // after it.
                if (f->fromJson(f->address(c), it.value(), *p.scope, e)) continue;
                // List readers say which element failed as "[i]: ..."; fold it into the path.
                if (!e.empty() && e[0] == '[') {
                    // For "[2]: expected a number" the path gains "[2]" and the message becomes
                    // "expected a number".
                    std::size_t end = e.find(": ");
                    if (end != std::string::npos) {
                        path += e.substr(0, end);
                        e = e.substr(end + 2);
                    }
                }
                if (!p.scope->note.empty()) e += " (" + p.scope->note + ")";
                error(path, e);
            }
            // Checked once the whole block has been written, so the check sees the component's
            // final values for this block and not a half-written mix.
            if (auto problem = checkSettings(c)) {
                // A problem in a field this block wrote is reported at that field. Otherwise the
                // value came from elsewhere, such as a default or the template, so the report
                // names the component entry and puts the field in the message.
                bool written = p.fields->contains(problem->field);
                error(written ? key(fp, problem->field) : p.path,
                      written ? problem->what : problem->field + ": " + problem->what);
            }
        }
        // Emptied so that building the next scene does not write through pointers to the
        // components of this one.
        pending.clear();
    }

    Scope& newScope(bool isTemplate) {
        scopes.emplace_back(world, data, isTemplate);
        return scopes.back();
    }
};

ContentBuilder::ContentBuilder(World& world, const ContentData& data, std::vector<ContentError>& errors)
    : impl_(std::make_unique<Impl>(world, data, errors)) {}
ContentBuilder::~ContentBuilder() = default;

// Builds all the templates into the world. A repeated name is reported against the file that had
// it first, and the later document is skipped.
void ContentBuilder::buildTemplates() {
    Impl& b = *impl_;
    std::map<std::string, const std::string*> seen;
    for (const ContentDoc& doc : b.data.templates) {
        b.file = &doc.file;
        const json* n = jsonr::find(doc.json, "name");
        // A missing or non-string name passes through here, and buildObject() reports it.
        if (n && n->is_string()) {
            auto [it, fresh] = seen.emplace(n->get<std::string>(), &doc.file);
            if (!fresh) {
                b.error("name", "a template named \"" + it->first + "\" is already in " + *it->second);
                continue;
            }
        }
        b.scope = &b.newScope(true);
        b.buildObject(doc.json, "", nullptr);
    }
    // Once for all templates, after the last is built, so a field may refer to a template from a
    // later file.
    b.setFields();
}

// Builds one scene under an inactive holder. With `activate` the top-level objects are then
// released into the world; without it they are still under the holder when it is destroyed, which
// makes the call a trial build.
void ContentBuilder::buildScene(const ContentDoc& scene, bool activate) {
    Impl& b = *impl_;
    b.file = &scene.file;
    b.scope = &b.newScope(false);
    b.rootActivation.clear();
    b.holder = b.world.createObject("(scene being built)");
    b.holder->setActive(false);
    if (!b.onlyKeys(scene.json, "", kSceneKeys)) return;
    const json* list = jsonr::find(scene.json, "objects");
    if (!list || !list->is_array()) return b.error("objects", "expected a list of objects");
    for (std::size_t i = 0; i < list->size(); ++i) b.buildObject((*list)[i], index("objects", i), nullptr);
    // The values go in while everything is still held, so an object that wakes on release finds
    // its fields set.
    b.setFields();
    if (activate)
        for (Object* root : b.rootActivation) root->setParent(nullptr, false);
    b.world.destroy(b.holder);
}

}  // namespace sb
