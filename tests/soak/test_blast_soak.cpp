// The blast soak: ten minutes of game time in the sandbox with something going off every
// second or so (bombs dropped, barrels armed, mortar and tank shells let fall, grenades
// and dynamite), figures and props among them. Collision is discrete for everything but
// projectiles; the room's walls are thick enough that what must hold is that no body
// ever leaves the room, and none is removed for having left the world.
//
// STICKBOX_BLAST_SOAK_SECONDS sets the game time (default 600); STICKBOX_BLAST_SOAK_SEED
// the seed.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/random.h"
#include "items/explosives/bure_explode.h"
#include "ui/spawn.h"

namespace sb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The middle of each 4-unit wall, floor and ceiling of the room: a body whose centre gets
// past it is pushed out on the far side, and has escaped. (A limb thrown into a wall may
// sink in a little and be pushed back.)
constexpr float kLeft = -27.5f, kRight = 27.5f, kFloor = -7.2f, kCeiling = 20.5f;

const char* const kExplosives[] = {"bomb", "bure2", "mortarShell", "tankShell", "grenade", "dynamite"};
const char* const kOthers[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6", "box", "ball", "barrel"};
constexpr std::size_t kMostMade = 40;  // the oldest go when more are made

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

TEST(BlastSoak, NothingEscapesTheRoom) {
    const double seconds = envNumber("STICKBOX_BLAST_SOAK_SECONDS", 600);
    Options o;
    o.headless = true;
    o.scene = kSandboxScene;
    o.seed = static_cast<std::uint64_t>(envNumber("STICKBOX_BLAST_SOAK_SEED", 5));
    o.dataDir = (std::filesystem::temp_directory_path() / "stickbox_blast_soak").string();
    std::filesystem::create_directories(o.dataDir);
    std::vector<std::string> errors;
    std::unique_ptr<Session> s = Session::open(o, errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    World& world = s->world;
    Random random(o.seed);
    std::deque<ObjectRef> made;
    int explosives = 0, escapes = 0;
    double nextEvent = 1;
    while (world.time.time() < seconds) {
        if (world.time.time() >= nextEvent) {
            nextEvent = world.time.time() + random.range(0.5f, 1.5f);
            const bool bang = random.range(0, 3) != 0;
            const char* name = bang ? kExplosives[random.range(0, 6)] : kOthers[random.range(0, 9)];
            const Object* t = world.findTemplate(name);
            ASSERT_NE(t, nullptr) << name;
            Object* obj = spawnLikeACell(world, *t, {random.range(-23.0f, 23.0f), random.range(-3.0f, 14.0f)});
            if (auto* barrel = obj->getComponent<bureExplode>()) barrel->exp = bureExplode::Armed;
            explosives += bang;
            made.emplace_back(obj);
            if (made.size() > kMostMade) {
                if (made.front()) world.destroy(made.front().get());
                made.pop_front();
            }
        }
        world.input.beginFrame();
        s->frame(kFrame);
        for (b2Body* b = world.physics().b2().GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            bool solid = false;  // a spent shell, its colliders off, falls through by design
            for (const b2Fixture* f = b->GetFixtureList(); f && !solid; f = f->GetNext()) solid = !f->IsSensor();
            if (!solid) continue;
            const b2Vec2 p = b->GetPosition();
            if (p.x > kLeft && p.x < kRight && p.y > kFloor && p.y < kCeiling) continue;
            auto* rb = reinterpret_cast<RigidBody*>(b->GetUserData().pointer);
            if (++escapes <= 5)
                ADD_FAILURE() << (rb ? rb->object().name() : std::string("a body")) << " left the room at (" << p.x
                              << ", " << p.y << ") at " << world.time.time() << " s";
        }
    }
    EXPECT_EQ(escapes, 0);
    for (const FaultLog::Entry& e : world.faults.entries())
        EXPECT_EQ(e.where.find("Physics.step"), std::string::npos) << e.where << ": a body was removed";
    EXPECT_GT(explosives, static_cast<int>(seconds / 2));
}

}  // namespace
}  // namespace sb
