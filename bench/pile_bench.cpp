// Two hundred limp figures falling into a heap in the sandbox room: the game's physics
// step against raw Box2D on the same bodies, fixtures, joints and collision settings, side
// by side in one run.
//
// A headless session opens the sandbox scene from the shipped content, the scene's own
// figures make way, and 200 figures of the six kinds are laid out lying down in rows
// across the room and sent limp. A raw b2World is then built from the game's world at that
// moment: every body with its pose, velocity, mass, damping and flags, every fixture with
// its shape, friction, restitution and sensor flag, every joint with its anchors, limits
// and motor; a figure's own parts never meet, which raw Box2D says with a negative group
// per figure, and it steps discretely as the game does. A third world, the same again with
// Box2D's continuous collision for every body (its default), shows what that pass costs.
// Each iteration steps all three once, in turn, from the same start.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench_session.h"
#include "figures/stick.h"
#include "host/log.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "ui/spawn.h"

namespace {

using namespace sb;

constexpr float kStep = 0.02f;
constexpr int kFigures = 200;
const char* const kKinds[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};
// Lying figures in rows, feet to the left: 13 across the room, 16 rows.
constexpr int kPerRow = 13;
constexpr float kLeft = -24.8f, kPitchX = 3.8f, kBottom = -4.4f, kPitchY = 1.05f;

class Pile {
public:
    Pile() {
        session_ = bench::openSandbox("stickbox_bench");
        frame();
        for (Object* f : world().findWithTag("stick")) world().destroy(f);
        frame();
        std::vector<stick*> figures;
        for (int i = 0; i < kFigures; ++i) {
            const Object& kind = *world().findTemplate(kKinds[i % std::size(kKinds)]);
            Vec2 at{kLeft + kPitchX * static_cast<float>(i % kPerRow), kBottom + kPitchY * static_cast<float>(i / kPerRow)};
            Object* f = spawnLikeACell(world(), kind, at);
            f->setRotation(-90);  // head to the right
            figures.push_back(f->getComponent<stick>());
        }
        frame();  // joints built, each figure's own pairs ignored
        for (stick* s : figures) s->stayOff();
    }

    World& world() const { return session_->world; }
    void frame() {
        world().input.beginFrame();
        session_->frame(kStep);
    }
    // The game's physics step: forces and moves, the Box2D step, the projectile sweep,
    // write-back, joint breaks, stray bodies, then the step's contact events.
    void step() {
        world().physics().step(kStep);
        world().physics().dispatchEvents();
    }

private:
    std::unique_ptr<Session> session_;
};

// The figure (its root object) a body belongs to, or null.
const Object* figureOf(b2Body& b) {
    auto* rb = reinterpret_cast<RigidBody*>(b.GetUserData().pointer);
    if (!rb) return nullptr;
    const Object* parent = rb->object().parent();
    return parent && parent->getComponent<stick>() ? parent : nullptr;
}

// The same bodies, fixtures and joints in a new world of raw Box2D.
std::unique_ptr<b2World> rawCopy(b2World& game, bool continuous) {
    auto raw = std::make_unique<b2World>(game.GetGravity());
    raw->SetContinuousPhysics(continuous);
    std::map<const b2Body*, b2Body*> same;
    std::map<const Object*, int16> groups;
    for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* copy = raw->CreateBody(&d);
        same[b] = copy;
        int16 group = 0;
        if (const Object* fig = figureOf(*b)) {
            auto it = groups.find(fig);
            if (it == groups.end()) it = groups.emplace(fig, static_cast<int16>(-1 - groups.size())).first;
            group = it->second;
        }
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            fd.filter.groupIndex = group;
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
    }
    for (b2Joint* j = game.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) throw std::runtime_error("only hinges are copied");
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = same.at(r->GetBodyA());
        d.bodyB = same.at(r->GetBodyB());
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.enableMotor = r->IsMotorEnabled();
        d.motorSpeed = r->GetMotorSpeed();
        d.maxMotorTorque = r->GetMaxMotorTorque();
        d.collideConnected = r->GetCollideConnected();
        raw->CreateJoint(&d);
    }
    return raw;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

int fixtureCount(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

// Each iteration is one step of the game's world, of the raw copy and of the raw copy with
// continuous collision. The counters are each world's mean step (ms) and the ratios.
void BM_Pile200(benchmark::State& state) {
    Pile pile;
    b2World& game = pile.world().physics().b2();
    std::unique_ptr<b2World> raw = rawCopy(game, false), rawContinuous = rawCopy(game, true);
    double gameSeconds = 0, rawSeconds = 0, continuousSeconds = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        pile.step();
        gameSeconds += seconds(t);
        t = Clock::now();
        raw->Step(kStep, 8, 3);
        rawSeconds += seconds(t);
        t = Clock::now();
        rawContinuous->Step(kStep, 8, 3);
        continuousSeconds += seconds(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds / n * 1e3;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["raw_ccd_ms"] = continuousSeconds / n * 1e3;
    state.counters["game_per_raw"] = gameSeconds / rawSeconds;
    state.counters["raw_ccd_per_raw"] = continuousSeconds / rawSeconds;
    state.counters["bodies"] = game.GetBodyCount();
    state.counters["fixtures"] = fixtureCount(game);
    state.counters["joints"] = game.GetJointCount();
    state.counters["contacts"] = game.GetContactCount();
    state.counters["raw_contacts"] = raw->GetContactCount();
}
// 10 s of game time: the fall, the heap and its settling.
BENCHMARK(BM_Pile200)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
