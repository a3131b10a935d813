#pragma once
// Playing a script: its events go into the world at the start of their frame, after the
// front end has begun the frame's input and before World::frame, in file order.
//
//     ScriptPlayer player(&content);
//     player.add(script.events);
//     each frame:  input.beginFrame ... player.applyDue(world, error) ... world.frame(dt)
//
// Objects are found by name as the scene has them at that frame; an event that names
// something the scene does not have then (no such object, a UI element that is not
// shown or is covered) stops the run with an error naming the event.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"

namespace sb {

class World;
class Object;
class ContentLibrary;
class TypeRegistry;

// Checks the names a script uses against the registered types and the world's templates,
// and trial-reads every written value that needs no scene object to be read. Empty when
// all is well, else "events[i].member: what is wrong". Run it before the first frame.
std::string checkScript(const std::vector<ScriptEvent>& events, const TypeRegistry& registry, World& world,
                        const ContentLibrary* assets);

class ScriptPlayer {
public:
    // `assets` resolves sprite, sound and colour names in written values (may be null).
    explicit ScriptPlayer(const ContentLibrary* assets = nullptr) : assets_(assets) {}

    // Queues events; their frames must not be earlier than those already queued.
    void add(const std::vector<ScriptEvent>& events);
    void add(ScriptEvent event);

    // Applies what is due at the start of the world's next frame: the release of a click
    // pressed the frame before, then that frame's events in order. False, with `error`,
    // when an event cannot be applied; the events after it are not applied.
    bool applyDue(World& world, std::string& error);

    bool idle() const { return queue_.empty() && !clickRelease_; }
    int lastFrame() const { return lastFrame_; }  // 0 when nothing was queued

private:
    bool apply(World& world, const ScriptEvent& e, std::string& error);
    bool click(World& world, const ScriptEvent& e, std::string& error);

    const ContentLibrary* assets_;
    std::deque<ScriptEvent> queue_;
    std::optional<Vec2> clickRelease_;  // where the click of the frame before lets go
    int lastFrame_ = 0;
};

// Whether `object` is the one a script names: a name, or a path of names ending in it
// ("Inventory/Page1/cell") that matches its nearest ancestors.
bool scriptNames(const Object& object, const std::string& nameOrPath);

// Where a script's click on the UI element `nameOrPath` would press now: the centre of the
// top-most shown element of that name, provided what takes the pointer there is the
// element, a part of it or what it is part of. Otherwise nothing, and `why` says why.
std::optional<Vec2> clickPoint(const World& world, const std::string& nameOrPath, std::string& why);

// The object a template becomes when a script spawns it at a world position: made the way
// an inventory cell makes it (upright, mirrored by the mirror switch, on the live-object
// list), without the cell's sound. In a scene without the scene controller, an active copy.
Object* spawnForScript(World& world, const Object& templ, Vec2 position);

}  // namespace sb
