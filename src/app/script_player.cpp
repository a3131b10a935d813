/*
 * Plays script events into a World as input calls, component calls, field writes and spawns.
 * checkScript is the dry run before play: it looks up types, members and templates, and tries
 * written values on throwaway components. During play, applyDue takes due events off the front of
 * the queue and hands them to apply, which finds objects by name again because the scene may have
 * changed since the check. scriptNames is the name test shared by the object search and
 * clickPoint. A failure comes back as false with a message naming the event.
 */
#include "app/script_player.h"

#include <memory>
#include <string_view>

#include "host/camera.h"
#include "assets/content/content.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/ui_layout.h"
#include "host/world.h"
#include "scene/display.h"
#include "ui/spawn.h"

namespace sb {

namespace {

// The first scene object (active or not, templates aside) with that name or path, in
// creation order, that `accept` takes.
template <class Accept> Object* findSceneObject(World& world, const std::string& name, Accept&& accept) {
    // Objects waiting for removal are passed over, so one on its way out cannot hide a live one of
    // the same name. An empty name skips the name test and leaves the choice to `accept`, which is
    // how a call or set without an object finds the first carrier of its component.
    for (Object* o : world.objects())
        if (!o->pendingRemoval() && !o->inTemplate() && (name.empty() || scriptNames(*o, name)) && accept(*o))
            return o;
    return nullptr;
}

// Names in written values: scene objects first, then templates; sprites, sounds and
// colours from the content.
class ScriptResolver : public FieldResolver {
public:
    ScriptResolver(World& world, const ContentLibrary* assets) : world_(world), assets_(assets) {}
    Object* resolveObject(const std::string& name) override {
        if (Object* o = findSceneObject(world_, name, [](Object&) { return true; })) return o;
        return world_.findTemplate(name);
    }
    // Without a content library an asset name resolves to null, just as an unknown name does.
    const Sprite* resolveSprite(const std::string& name) override { return assets_ ? assets_->sprite(name) : nullptr; }
    const SoundClip* resolveClip(const std::string& name) override { return assets_ ? assets_->clip(name) : nullptr; }
    // The four floats are written only on success; on false they keep what the caller had in them.
    bool resolveColor(const std::string& name, float rgba[4]) override {
        if (!assets_) return false;
        auto it = assets_->palette().find(name);
        if (it == assets_->palette().end()) return false;
        rgba[0] = it->second.r, rgba[1] = it->second.g, rgba[2] = it->second.b, rgba[3] = it->second.a;
        return true;
    }

private:
    World& world_;
    const ContentLibrary* assets_;
};

// The kinds whose written value depends on what the scene holds at that moment; checkScript leaves
// them for apply to read.
bool isReference(FieldKind kind) { return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef; }

// The separator goes in front of every name but the first, so "open" and "close" give "open,
// close". An empty list reads "none", which keeps the "(it has ...)" part of the messages
// readable.
std::string namesOf(const std::vector<FieldInfo>& fields) {
    std::string out;
    for (const FieldInfo& f : fields) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}
std::string namesOf(const std::vector<OperationInfo>& operations) {
    std::string out;
    for (const OperationInfo& o : operations) out += (out.empty() ? "" : ", ") + o.name;
    return out.empty() ? "none" : out;
}

// The screen point of an event's position at this frame.
bool screenPoint(World& world, const ScriptEvent& e, Vec2& out, std::string& error) {
    // The comma returns assign first and then yield the bool. A pixel position passes through
    // unchanged and so works in a scene without a main camera.
    if (!e.point.inWorld) return out = e.point.at, true;
    Camera* camera = world.mainCamera();
    if (!camera) return error = eventPath(e) + ".world: no main camera to place a world position", false;
    out = camera->worldToScreen(e.point.at);
    return true;
}

// Takes the first object that has both the name and the component: if two objects are called
// "door" and only the second carries the component, the second is the target. The lambda leaves
// the component in `found`, so the object the search returns is not needed. The message points at
// .component when the event named no object, otherwise at .object.
Component* findTarget(World& world, const ScriptEvent& e, std::string& error) {
    Component* found = nullptr;
    findSceneObject(world, e.object, [&](Object& o) {
        for (Component* c : o.components())
            if (!c->pendingRemoval() && c->typeName() == e.component) return found = c, true;
        return false;
    });
    if (!found)
        error = e.object.empty() ? eventPath(e) + ".component: no object carries a \"" + e.component + "\""
                                 : eventPath(e) + ".object: no object \"" + e.object + "\" carries a \"" + e.component + "\"";
    return found;
}

// TouchCancelled is what the default stands for; apply calls this for the four touch actions
// alone.
constexpr TouchPhase touchPhase(ScriptAction a) {
    switch (a) {
        case ScriptAction::TouchBegan: return TouchPhase::Began;
        case ScriptAction::TouchMoved: return TouchPhase::Moved;
        case ScriptAction::TouchEnded: return TouchPhase::Ended;
        default: return TouchPhase::Cancelled;
    }
}

}  // namespace

// Compares from the last name upwards, one parent per step. For "Page1/cell" the object must be
// named "cell" and its parent "Page1"; what lies above Page1 does not matter, so a longer path
// only narrows the choice.
bool scriptNames(const Object& object, const std::string& nameOrPath) {
    std::string_view path = nameOrPath;
    const Object* o = &object;
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // Running out of parents while names are left in the path is a mismatch, so a root object
        // called "cell" does not answer to "Page1/cell".
        if (!o || o->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        o = o->parent();
    }
}

Object* spawnForScript(World& world, const Object& templ, Vec2 position) {
    // A scene without the controller (the built-in room, the menu) has no cells and no
    // live-object list: there the copy is simply made active.
    const Camera* camera = world.mainCamera();
    if (camera && camera->getComponent<display>()) return spawnLikeACell(world, templ, position);
    // Fields not set here keep the defaults of Placement. `active` is set explicitly so that the
    // copy takes part in the scene at once.
    Placement where;
    where.position = position;
    where.active = true;
    return world.instantiate(templ, where);
}

// Ends at the first problem in file order. Pointer, touch, key, wheel and click events pass
// without a check here: a click's element, for one, is looked up in the frame the click is
// applied.
std::string checkScript(const std::vector<ScriptEvent>& events, const TypeRegistry& registry, World& world,
                        const ContentLibrary* assets) {
    ScriptResolver resolver(world, assets);
    for (const ScriptEvent& e : events) {
        const std::string at = eventPath(e);
        if (e.action == ScriptAction::Spawn && !world.findTemplate(e.templateName))
            return at + ".template: no template \"" + e.templateName + "\"";
        if (e.action != ScriptAction::Call && e.action != ScriptAction::Set) continue;
        const TypeInfo* type = registry.find(e.component);
        if (!type) return at + ".component: no component type \"" + e.component + "\"";
        if (e.action == ScriptAction::Call) {
            if (!type->operation(e.member))
                return at + ".operation: \"" + e.component + "\" has no operation \"" + e.member + "\" (it has " +
                       namesOf(type->operations) + ")";
            continue;
        }
        const FieldInfo* field = type->field(e.member);
        if (!field)
            return at + ".field: \"" + e.component + "\" has no field \"" + e.member + "\" (it has " +
                   namesOf(type->fields) + ")";
        // References name scene objects that may only exist later; they are read when applied.
        if (isReference(field->kind)) continue;
        // fromJson writes through an address, so the trial needs a real instance. This one takes
        // the value and is destroyed at the end of the pass, which leaves the world's own
        // components as they were.
        std::unique_ptr<Component> scratch = type->make();
        std::string why;
        if (!field->fromJson(field->address(*scratch), e.value, resolver, why)) return at + ".value: " + why;
    }
    return {};
}

void ScriptPlayer::add(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& e : events) add(e);
}

// Appends without sorting. applyDue looks at the front of the queue alone, so an event put behind
// one with a later frame would have to wait for it.
void ScriptPlayer::add(ScriptEvent event) {
    lastFrame_ = std::max(lastFrame_, event.frame);
    queue_.push_back(std::move(event));
}

bool ScriptPlayer::applyDue(World& world, std::string& error) {
    // The frame about to run: with frameCount() at 4 this is 5, so events written for frame 5 go
    // in before World::frame runs it.
    const std::int64_t frame = world.time.frameCount() + 1;
    // The release comes before this frame's events, so clicks in frames 5 and 6 arrive as press,
    // release, press. Clearing it is also what lets idle() become true after the last click.
    if (clickRelease_) {
        world.input.releasePointer(*clickRelease_);
        clickRelease_.reset();
    }
    // An event whose frame has already passed is applied now; testing for equality would leave it
    // at the front, blocking everything behind it.
    while (!queue_.empty() && queue_.front().frame <= frame) {
        ScriptEvent e = std::move(queue_.front());
        // Taken off before it is applied, so after a failure the failed event is gone while the
        // later ones are still queued.
        queue_.pop_front();
        if (!apply(world, e, error)) return false;
    }
    return true;
}

// True means the event was delivered, not that anything in the game responded to it. Lookups that
// checkScript already made are repeated, because the target and its type are those of the
// component found now.
bool ScriptPlayer::apply(World& world, const ScriptEvent& e, std::string& error) {
    Input& input = world.input;
    Vec2 screen;
    switch (e.action) {
        case ScriptAction::PointerDown:
        case ScriptAction::PointerMove:
        case ScriptAction::PointerUp:
            if (!screenPoint(world, e, screen, error)) return false;
            if (e.action == ScriptAction::PointerDown) input.pressPointer(screen);
            else if (e.action == ScriptAction::PointerUp) input.releasePointer(screen);
            else input.movePointer(screen);
            return true;
        case ScriptAction::TouchBegan:
        case ScriptAction::TouchMoved:
        case ScriptAction::TouchEnded:
        case ScriptAction::TouchCancelled:
            if (!screenPoint(world, e, screen, error)) return false;
            input.touch(e.touchId, screen, touchPhase(e.action));
            return true;
        case ScriptAction::Key:
            input.pressKey(e.key);
            return true;
        case ScriptAction::Wheel:
            if (!screenPoint(world, e, screen, error)) return false;
            // The pointer moves first, so that it is already at the event's point when the notches
            // arrive.
            input.movePointer(screen);
            input.turnWheel(e.notches);
            return true;
        case ScriptAction::Click:
            return click(world, e, error);
        case ScriptAction::Call: {
            Component* c = findTarget(world, e, error);
            if (!c) return false;
            const OperationInfo* op = c->type().operation(e.member);
            if (!op) return error = eventPath(e) + ".operation: no operation \"" + e.member + "\"", false;
            // Called as a button calls it: a fault inside is counted, and play goes on.
            world.invoke(*c, op->name.c_str(), [&] { op->call(*c); });
            return true;
        }
        case ScriptAction::Set: {
            Component* c = findTarget(world, e, error);
            if (!c) return false;
            const FieldInfo* field = c->type().field(e.member);
            if (!field) return error = eventPath(e) + ".field: no field \"" + e.member + "\"", false;
            // Built for this one event, so object names in the value are resolved against the
            // scene as it is now.
            ScriptResolver resolver(world, assets_);
            std::string why;
            if (!field->set(*c, e.value, resolver, why))
                return error = eventPath(e) + ".value: " + why, false;
            world.uiChanged();  // the field may be one the UI is laid out from
            return true;
        }
        case ScriptAction::Spawn: {
            // Spawning works in world units, so the point is handed on as it is, without
            // screenPoint and without needing a camera for conversion.
            const Object* templ = world.findTemplate(e.templateName);
            if (!templ) return error = eventPath(e) + ".template: no template \"" + e.templateName + "\"", false;
            spawnForScript(world, *templ, e.point.at);
            return true;
        }
    }
    return true;
}

std::optional<Vec2> clickPoint(const World& world, const std::string& nameOrPath, std::string& why) {
    // A snapshot of the UI taken for this call. `target` and `hit` point into this vector, so it
    // must not be changed once they are set.
    std::vector<UiNode> nodes;
    collectUi(world, nodes);
    const UiNode* target = nullptr;
    // Later nodes lie above earlier ones, so walking backwards makes the upper of two elements
    // with the same name the target.
    for (auto it = nodes.rbegin(); it != nodes.rend() && !target; ++it)
        if (scriptNames(*it->object, nameOrPath)) target = &*it;
    if (!target) return why = "no UI element \"" + nameOrPath + "\" is shown", std::nullopt;
    const Vec2 centre = target->rect.center();
    // A button under its own icon still takes the click; something lying over it does not.
    const UiNode* hit = uiNodeAt(nodes, centre);
    if (!hit) return why = "\"" + nameOrPath + "\" is not taking the pointer", std::nullopt;
    // Kinship counts in both directions: the hit may be an icon inside the named button, or the
    // button around a named label. An unrelated element on top refuses the click, because the
    // press would go to that element instead.
    if (!hit->object->isDescendantOf(target->object) && !target->object->isDescendantOf(hit->object))
        return why = "\"" + nameOrPath + "\" is covered at its centre by \"" + hit->object->name() + "\"", std::nullopt;
    return centre;
}

// Press over the centre of the element now, release there at the start of the next
// frame: the two frames of a real click, so the UI and the behaviours see both ends.
bool ScriptPlayer::click(World& world, const ScriptEvent& e, std::string& error) {
    std::string why;
    std::optional<Vec2> at = clickPoint(world, e.object, why);
    if (!at) return error = eventPath(e) + ".object: " + why, false;
    world.input.pressPointer(*at);
    // While this is set idle() stays false, so a caller that waits for idle() also runs the frame
    // with the release.
    clickRelease_ = *at;
    return true;
}

}  // namespace sb
