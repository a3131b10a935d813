#include "app/run.h"

#include <cstdio>

#include "app/builtin_scene.h"
#include "game_types.h"
#include "platform/log.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace sb {

void addScenes(World& world) { world.addScene("Builtin", buildBuiltinScene); }

static int runHeadless(World& world, const Options& o) {
    int frames = o.frames >= 0 ? o.frames : 600;
    for (int i = 0; i < frames; ++i) {
        world.input.beginFrame();
        world.frame(1.0f / 60.0f);
    }
    return 0;
}

int run(const Options& o) {
    registerAllTypes();
    World world(o.seed);
    addScenes(world);
    int scene = o.scene.empty() ? 0 : world.sceneIndex(o.scene);
    if (scene < 0) {
        std::fprintf(stderr, "stickbox: no scene named \"%s\"\n", o.scene.c_str());
        return 2;
    }
    world.openScene(scene);
    if (!o.headless) log::warn("no window front end in this build yet; running headless");
    int status = runHeadless(world, o);
    if (!o.dumpState.empty() && !writeStateDump(world, o.dumpState)) return 1;
    return status;
}

}  // namespace sb
