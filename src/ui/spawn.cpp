#include "ui/spawn.h"

#include <cmath>

#include "frontend/audio/audio_source.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

namespace {
constexpr float kSpawnDepth = 100;
}

Object* spawnLikeACell(World& world, const Object& tmpl, Vec2 position, const ClipRef& swish) {
    display& d = findDisplay(world);
    Placement at;
    at.position = position;
    at.rotation = 0;
    at.active = false;  // activated last: templates may be stored inactive
    Object* copy = world.instantiate(tmpl, at);
    copy->setLocalPosition(Vec3{position.x, position.y, kSpawnDepth});
    if (d.mirror) {
        // Facing the other way whatever the template's own facing.
        Vec2 s = copy->localScale();
        copy->setLocalScale({-std::fabs(s.x), s.y});
    }
    d.globalList.emplace_back(copy);
    if (swish) {
        AudioSource& source = *d.audioSource;
        source.clip = swish;
        source.play();
    }
    copy->setActive(true);
    return copy;
}

}  // namespace sb
