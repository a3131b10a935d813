// Drawing a crowded sandbox, and the whole frame with it: 200 limp figures piled in the
// room with 500 small items dropped on them, from the shipped content in a headless
// session as the program opens it, seen through the sandbox's own camera.
//
// BM_PileDrawing measures one frame's draw-list fill and meshing of the settled pile, as
// drawing was (every drawable filled, every sprite tessellated afresh: Arg 0) and as it
// is (off-screen drawables left out, sprite meshes reused: Arg 1), side by side in one run.
// BM_PileFrame is the whole frame a player waits for (one physics step, the game layer,
// the fill and the meshing; not the rasteriser), with its 95th percentile.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench_session.h"
#include "figures/stick.h"
#include "frontend/render/frame_drawer.h"
#include "host/log.h"
#include "host/physics/physics.h"
#include "host/physics/rest.h"
#include "host/physics/rigidbody.h"
#include "ui/spawn.h"

namespace {

using namespace sb;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kFigures = 200, kItems = 500;
const char* const kFigureKinds[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};
const char* const kItemKinds[] = {"ball", "box"};
constexpr int kColumns = 40;
constexpr float kLeft = -23.5f, kPitch = 1.2f, kFloorTop = -5.2f, kRowHeight = 3.4f;
constexpr int kSettleFrames = 200;

class Pile {
public:
    Pile() {
        session_ = bench::openSandbox("stickbox_pile_bench");
        frame();
        for (Object* f : world().findWithTag("stick")) world().destroy(f);
        frame();
        // Figures in rows, each let go limp where it stands; they fold into a pile.
        for (int i = 0; i < kFigures; ++i) {
            const Object& kind = *world().findTemplate(kFigureKinds[i % std::size(kFigureKinds)]);
            Object* f = spawnLikeACell(world(), kind, {kLeft + kPitch * (i % kColumns), kFloorTop + kRowHeight * (i / kColumns)});
            figures_.emplace_back(f->getComponent<stick>());
        }
        frame();
        for (const Ref<stick>& f : figures_)
            if (f) f->stayOff();
        settle();
        // Small items rained over the pile.
        for (int i = 0; i < kItems; ++i) {
            const Object& kind = *world().findTemplate(kItemKinds[i % std::size(kItemKinds)]);
            spawnLikeACell(world(), kind, {kLeft + 0.94f * (i % 50), 12.0f + 1.1f * static_cast<float>(i / 50 % 6)});
            if (i % 300 == 299) settle();
        }
        settle();
    }
    World& world() const { return session_->world; }
    FrameDrawer& drawer() const { return session_->drawer; }
    void frame() {
        world().input.beginFrame();
        session_->frame(kStep);
    }
    void settle() {
        for (int i = 0; i < kSettleFrames; ++i) frame();
    }

private:
    std::unique_ptr<Session> session_;
    std::vector<Ref<stick>> figures_;
};

Pile& pile() {
    static Pile p;
    return p;
}

void BM_PileDrawing(benchmark::State& state) {
    Pile& p = pile();
    const bool now = state.range(0) == 1;
    DrawList list;
    FrameMesher mesher;
    mesher.rebuildEveryFrame = !now;
    std::size_t triangles = 0;
    for (auto _ : state) {
        fillWorld(p.world(), list, now ? Culling::Offscreen : Culling::None);
        triangles = mesher.world(list, 1280, 720).indices.size() / 3;
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["sprites"] = static_cast<double>(list.sprites().size());
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["bodies"] = static_cast<double>(p.world().physics().bodyCount());
}
BENCHMARK(BM_PileDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Dynamic bodies, or only those awake.
int dynamicBodies(const World& w, bool awakeOnly) {
    int n = 0;
    for (const b2Body* b = w.physics().b2().GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && (!awakeOnly || b->IsAwake());
    return n;
}
int awakeBodies(const World& w) { return dynamicBodies(w, true); }

// The whole frame, 120 of them, with its 95th percentile. Arg 0: right after the items have
// landed, while the pile still settles; Arg 1: once it has come to rest (at most a tenth
// of its bodies awake, or after 60 s of game time; settle_s says how long it took).
void BM_PileFrame(benchmark::State& state) {
    Pile& p = pile();
    double settleSeconds = 0;
    if (state.range(0) == 1) {
        const int dynamic = dynamicBodies(p.world(), false);
        for (; settleSeconds < 60 && awakeBodies(p.world()) * 10 > dynamic; settleSeconds += kStep) p.frame();
    }
    state.counters["awake_before"] = awakeBodies(p.world());
    state.counters["settle_s"] = settleSeconds;
    DrawList list;
    FrameMesher mesher;
    std::vector<double> frameMs;
    double physicsMs = 0, drawMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        p.frame();
        const Clock::time_point drawn = Clock::now();
        fillWorld(p.world(), list);
        benchmark::DoNotOptimize(mesher.world(list, 1280, 720).vertices.data());
        const Clock::time_point end = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawMs += std::chrono::duration<double, std::milli>(end - drawn).count();
        physicsMs += p.world().physics().b2().GetProfile().step;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double n = static_cast<double>(frameMs.size());
    state.counters["p95_ms"] = frameMs[static_cast<std::size_t>(0.95 * (n - 1))];
    state.counters["physics_ms"] = physicsMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["bodies"] = static_cast<double>(p.world().physics().bodyCount());
    state.counters["awake_after"] = awakeBodies(p.world());
    state.counters["contacts"] = static_cast<double>(p.world().physics().b2().GetContactCount());
}
BENCHMARK(BM_PileFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

namespace {

// What keeps the pile awake, after the frames above: over the awake dynamic bodies, by
// kind (figure parts, balls, boxes), how fast they go at the last step (`_v95`, `_vmax` in
// units/s, `_w95`, `_wmax` in degrees/s) and how many are above Box2D's own tolerances
// (`_above`); how many left the rest rule's box (host/physics/rest.h) in the last half
// second (`_moved`); and the contacts deeper than Box2D lets an island sleep with
// (`contacts_deep`) and hinges apart by more than a slop (`joints_apart`).
void BM_PileStillness(benchmark::State& state) {
    Pile& p = pile();
    b2World& w = p.world().physics().b2();
    std::map<const b2Body*, std::pair<b2Vec2, float>> halfSecondAgo;
    for (auto _ : state) {
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) halfSecondAgo[b] = {b->GetPosition(), b->GetAngle()};
        for (int i = 0; i < 30; ++i) p.frame();
    }
    struct Kind {
        std::vector<double> linear, angular;
        int above = 0, moved = 0;
    };
    std::map<std::string, Kind> kinds;
    double creepDrift = 0, creepTurn = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        const auto* rb = reinterpret_cast<const RigidBody*>(b->GetUserData().pointer);
        const Object* parent = rb ? rb->object().parent() : nullptr;
        const std::string root = rb ? (parent ? *parent : rb->object()).name() : "";
        const std::string kind = parent && parent->getComponent<stick>() ? "figure"
                                 : root.rfind("ball", 0) == 0           ? "ball"
                                 : root.rfind("box", 0) == 0            ? "box"
                                                                        : "other";
        Kind& k = kinds[kind];
        const double v = b->GetLinearVelocity().Length(), spin = std::fabs(b->GetAngularVelocity()) * kRadToDeg;
        k.linear.push_back(v);
        k.angular.push_back(spin);
        k.above += v > b2_linearSleepTolerance || spin > b2_angularSleepTolerance * kRadToDeg;
        const auto& [was, wasAngle] = halfSecondAgo[b];
        const double drift = (b->GetPosition() - was).Length(), turn = std::fabs(b->GetAngle() - wasAngle) * kRadToDeg;
        if (drift > RestRule::kDrift || turn > RestRule::kTurn) {
            // Which parts creep, and by how much: `moved_<part>` counts them, and the
            // largest drift (units) and turn (degrees) of those that left the box.
            ++k.moved;
            ++state.counters["moved_" + (kind == "figure" ? rb->object().name() : kind)].value;
            creepDrift = std::max(creepDrift, drift);
            creepTurn = std::max(creepTurn, turn);
        }
    }
    auto at = [](std::vector<double>& v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    for (auto& [name, k] : kinds) {
        state.counters[name + "_n"] = static_cast<double>(k.linear.size());
        state.counters[name + "_above"] = k.above;
        state.counters[name + "_moved"] = k.moved;
        state.counters[name + "_v95"] = at(k.linear, 0.95);
        state.counters[name + "_vmax"] = at(k.linear, 1.0);
        state.counters[name + "_w95"] = at(k.angular, 0.95);
        state.counters[name + "_wmax"] = at(k.angular, 1.0);
    }
    int deep = 0, apart = 0;
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        bool tooDeep = false;
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) tooDeep |= wm.separations[i] < -3 * b2_linearSlop;
        deep += tooDeep;
    }
    for (b2Joint* j = w.GetJointList(); j; j = j->GetNext()) apart += (j->GetAnchorA() - j->GetAnchorB()).Length() > b2_linearSlop;
    state.counters["contacts_deep"] = deep;
    state.counters["joints_apart"] = apart;
    state.counters["awake"] = awakeBodies(p.world());
    state.counters["creep_drift"] = creepDrift;
    state.counters["creep_turn"] = creepTurn;
    state.counters["largest_island"] = p.world().physics().largestIsland();
}
BENCHMARK(BM_PileStillness)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
