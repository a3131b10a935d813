// The game layer's cost per frame in a busy sandbox, against the physics step of the same
// world.
//
// A headless session opens the sandbox scene from the shipped content, as the program
// does, with the null audio device. The room then gets twenty standing figures along the
// floor, one of every item a player can grab, and three guns held, each aimed at one
// figure and firing on its cadence. The items that go off by themselves lie far apart at
// the left end (the mortar shell as a dud, see below); the rest lie in a heap at the right
// end. The heap is taller than the room: its upper rows lie on top of the ceiling, out of a
// player's reach but in play for the physics and the game layer, and a few things that
// roll off the ceiling's ends fall until they are removed as having left the world (the
// faults counter counts them with any other fault). A figure that has lain limp for three
// seconds is taken away and a new one stands in its place, outside the frames measured
// (the frame that carries out the removal is not one of them), so the play stays the same
// however long a run lasts; a run in which an explosive went off or the time scale moved
// reports an error instead of numbers.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench_session.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/mortar_shell.h"
#include "items/weapons/puska.h"
#include "items/electric/struja.h"
#include "items/electric/tesla.h"
#include "host/log.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "ui/spawn.h"

namespace {

using namespace sb;

constexpr float kStep = 0.02f;  // the fixed step at time scale 1: one step per frame
constexpr float kFloorTop = -5.2f;
constexpr float kRoomRight = 25.5f;
constexpr float kDrop = 0.02f;  // how far above its support a thing is let go

constexpr int kFigureCount = 20;
constexpr float kFirstFigureX = -14, kFigurePitch = 1.5f;
const char* const kFigureKinds[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};

// The explosives, left to right from here: far enough apart that nothing they do at rest
// reaches the next one, and behind the guns.
constexpr float kFirstExplosiveX = -24.6f, kExplosivePitch = 1.6f;

// The heap: rows dropped from the right wall leftwards, down to this x.
constexpr float kHeapLeft = 16.5f;
constexpr float kHeapGap = 0.15f;

// The held guns hang still in the air as if in the player's hand, each aimed down at the
// torso of one figure from above and behind it, so a shot crosses that figure only.
struct HeldGun {
    const char* name;
    int target;  // figure slot
};
constexpr HeldGun kHeldGuns[] = {{"pistol", 3}, {"gun1", 10}, {"puska1", 16}};
constexpr float kAimDegrees = -50;
constexpr float kAimDistance = 3;  // from the gun to the torso

// A figure that has lain limp this long is taken away, and a new one stands in its place.
constexpr int kLimpFrames = 150;

// Bottles scatter shards for 7 s when made; by then the heap has come to rest too.
constexpr int kWarmUpFrames = 400;

// The box round every enabled collider of `o` and below it, from the shapes themselves:
// the broad phase's boxes are brought up to date only by the next step.
b2AABB bounds(const Object& o) {
    b2AABB all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Collider* c : o.getComponentsInChildren<Collider>())
        for (b2Fixture* f : c->fixtures())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
                all.Combine(box);
            }
    return all;
}

bool explodesByItself(const Object& t) {
    return !t.getComponentsInChildren<Bomb>(true).empty() || !t.getComponentsInChildren<bureExplode>(true).empty() ||
           !t.getComponentsInChildren<minobacacRaketa>(true).empty();
}

// Electric things first (they go nearest the wall, away from the figures), then the
// hand-held items and guns, then the props.
int heapOrder(const Object& t) {
    if (!t.getComponentsInChildren<Struja>(true).empty() || !t.getComponentsInChildren<tesla>(true).empty()) return 0;
    return t.getComponentsInChildren<puska>(true).empty() ? 2 : 1;
}

class Sandbox {
public:
    Sandbox() {
        session_ = bench::openSandbox("stickbox_bench");
        frame();  // the scene controller collects the scene's figures before anything is added

        // The scene's own figures make way for the twenty.
        for (Object* f : world().findWithTag("stick")) world().destroy(f);
        frame();
        for (int i = 0; i < kFigureCount; ++i) {
            const Object& kind = *world().findTemplate(kFigureKinds[i % std::size(kFigureKinds)]);
            const float x = kFirstFigureX + kFigurePitch * i;
            slots_.push_back({&kind, x, makeFigure(kind, x)});
        }

        std::vector<const Object*> heap;
        float explosiveX = kFirstExplosiveX;
        for (const std::string& name : session_->content.templateNames()) {
            const Object* t = world().findTemplate(name);
            if (!t->getComponent<stickPress>() || t->getComponent<stick>()) continue;
            if (std::any_of(std::begin(kHeldGuns), std::end(kHeldGuns), [&](const HeldGun& g) { return name == g.name; }))
                continue;
            if (!explodesByItself(*t)) {
                heap.push_back(t);
                continue;
            }
            Object* e = put(*t, {explosiveX, kFloorTop + kDrop});
            explosiveX += kExplosivePitch;
            // A mortar shell goes off at its first contact of any kind, and the droplets of
            // every blood splash fly the width of the room: it lies here as a dud.
            if (auto* shell = e->getComponent<minobacacRaketa>()) shell->setEnabled(false);
            explosives_.emplace_back(e);
        }
        std::stable_sort(heap.begin(), heap.end(),
                         [](const Object* a, const Object* b) { return heapOrder(*a) < heapOrder(*b); });
        pileUp(heap);

        for (const HeldGun& g : kHeldGuns) hold(*world().findTemplate(g.name), slots_[g.target].figure->object());
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame();
            if (figuresDue()) renewFigures();
        }
        made = 0;
    }

    World& world() const { return session_->world; }
    void frame() {
        world().input.beginFrame();
        session_->frame(kStep);
    }

    // Counts how long each figure has lain limp; true once one is due to go or has gone.
    bool figuresDue() {
        bool due = false;
        for (Slot& s : slots_) {
            const stick* f = s.figure.get();
            due |= !f || (!f->stay && ++s.limpFrames >= kLimpFrames);
        }
        return due;
    }
    // A figure due to go is removed (at the end of the next frame); one that has gone is
    // replaced by a new one of its kind where it stood. True when one was sent away.
    bool renewFigures() {
        bool sent = false;
        for (Slot& s : slots_) {
            stick* f = s.figure.get();
            if (!f) {
                s.figure = makeFigure(*s.kind, s.x);
                s.limpFrames = 0;
                ++made;
            } else if (s.limpFrames >= kLimpFrames && !f->object().pendingRemoval()) {
                world().destroy(&f->object());
                sent = true;
            }
        }
        return sent;
    }

    // Why this is no longer the play that is measured; empty while it is.
    std::string unsteady() const {
        if (world().time.timeScale() != 1 || world().time.fixedDeltaTime() != kStep)
            return "the time scale or the fixed step changed";
        for (const ObjectRef& e : explosives_) {
            const Collider* first = e ? e->getComponent<Collider>() : nullptr;
            if (!first || !first->enabled()) return "an explosive went off";
        }
        return {};
    }

    int made = 0;              // figures made since the warm-up
    int framesUnmeasured = 0;  // frames played since then outside the measured ones

private:
    struct Slot {
        const Object* kind;
        float x;
        Ref<stick> figure;
        int limpFrames = 0;
    };

    stick* makeFigure(const Object& kind, float x) { return put(kind, {x, kFloorTop + kDrop})->getComponent<stick>(); }

    // A copy of `tmpl` made as its inventory cell makes it, then moved so that the bottom
    // of its colliders is centred on `bottom`. It is made high up in the empty room, so
    // nothing meets it before it is moved.
    Object* put(const Object& tmpl, Vec2 bottom) {
        Object* o = spawnLikeACell(world(), tmpl, {0, 15});
        const b2AABB b = bounds(*o);
        o->setPosition(o->position() + Vec2{bottom.x - (b.lowerBound.x + b.upperBound.x) / 2, bottom.y - b.lowerBound.y});
        return o;
    }

    // Rows from the right wall leftwards, each let go just above the tallest of the row
    // below; they settle into a heap during the warm-up.
    void pileUp(const std::vector<const Object*>& items) {
        float right = kRoomRight - kHeapGap, base = kFloorTop + kDrop, rowHeight = 0;
        for (const Object* t : items) {
            Object* o = put(*t, {0, base});
            const b2AABB b = bounds(*o);
            const float width = b.upperBound.x - b.lowerBound.x;
            if (right - width < kHeapLeft) {
                right = kRoomRight - kHeapGap;
                base += rowHeight + kDrop;
                rowHeight = 0;
            }
            o->setPosition(o->position() + Vec2{right - b.upperBound.x, base - b.lowerBound.y});
            right -= width + kHeapGap;
            rowHeight = std::max(rowHeight, b.upperBound.y - b.lowerBound.y);
        }
    }

    // A gun held still, aimed at the torso of `figure`, firing while held.
    void hold(const Object& tmpl, const Object& figure) {
        const Vec2 torso = figure.child(1)->position();
        Object* gun = spawnLikeACell(world(), tmpl, torso - rotate({kAimDistance, 0}, kAimDegrees));
        gun->setRotation(kAimDegrees);
        gun->getComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
        gun->getComponent<stickPress>()->press = true;
    }

    std::unique_ptr<Session> session_;
    std::vector<Slot> slots_;
    std::vector<ObjectRef> explosives_;
};

using Clock = std::chrono::steady_clock;

// Figures due to go are taken away and new ones stand in their places, wholly outside the
// frames measured. A removal takes effect at the end of a frame, so the frame that carries
// it out runs here (counted for the limp time of the others, as every frame is) and is
// not one of them. Kept out of line so that an instruction count can leave it out too
// (a second --toggle-collect='*renewOutsideTiming*' turns collection off inside it).
[[gnu::noinline]] void renewOutsideTiming(Sandbox& sandbox) {
    while (sandbox.renewFigures()) {
        sandbox.frame();
        sandbox.figuresDue();
        ++sandbox.framesUnmeasured;
    }
}

// Frames of play. With `stepTimeOnly` each frame counts for the time b2World::Step took
// inside it (by its own timer), as the benchmark's manual time. Kept out of line so that
// an instruction count can be limited to it (valgrind --tool=callgrind
// --toggle-collect='*measureFrames*' --toggle-collect='*renewOutsideTiming*').
[[gnu::noinline]] void measureFrames(benchmark::State& state, Sandbox& sandbox, bool stepTimeOnly) {
    const b2World& b2 = sandbox.world().physics().b2();
    double frameSeconds = 0, stepSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        sandbox.frame();
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        const double step = b2.GetProfile().step / 1000.0;  // the timer counts milliseconds
        stepSeconds += step;
        if (stepTimeOnly) state.SetIterationTime(step);
        if (sandbox.figuresDue()) {
            state.PauseTiming();
            renewOutsideTiming(sandbox);
            state.ResumeTiming();
        }
    }
    if (const std::string why = sandbox.unsteady(); !why.empty()) return state.SkipWithError(why.c_str());
    const double frames = static_cast<double>(state.iterations());
    state.counters["step_us"] = stepSeconds / frames * 1e6;
    state.counters["game_us"] = (frameSeconds - stepSeconds) / frames * 1e6;
    state.counters["game_pct"] = 100 * (frameSeconds - stepSeconds) / stepSeconds;
    state.counters["figures_per_s"] = sandbox.made / ((frames + sandbox.framesUnmeasured) * kStep);
    state.counters["faults"] = static_cast<double>(sandbox.world().faults.total());
}

// One whole frame, exactly one fixed step. The counters split it into b2World::Step as
// its own timer measured it inside that frame (step_us) and the rest, the host and the
// game layer (game_us, and game_pct of the step); figures_per_s is how many figures were
// made per second of game time to stand in for those taken away.
void BM_SandboxFrame(benchmark::State& state) {
    Sandbox sandbox;
    measureFrames(state, sandbox, false);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);
// The same for a fixed 3,000 frames (a minute of play), so that instruction counts under
// callgrind compare across builds: timed runs choose their own number of frames.
BENCHMARK(BM_SandboxFrame)->Name("BM_SandboxFrameCounted")->Iterations(3000)->Unit(benchmark::kMicrosecond);

// b2World::Step alone, of the same world in the same play: the frames run as above, and
// each counts only for its physics step. (A bare loop of b2World::Step on this world
// would not do: without the game layer nothing fires, nobody falls and no blood flies,
// and the whole room is asleep within seconds.)
void BM_SandboxBox2DStep(benchmark::State& state) {
    Sandbox sandbox;
    measureFrames(state, sandbox, true);
}
BENCHMARK(BM_SandboxBox2DStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
