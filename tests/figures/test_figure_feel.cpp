// How the shipped figures take rough handling, with the real templates and real physics:
// a bullet meets a thin forearm however it flies, a splash of blood reads and stays near
// the wound, and a figure dragged about at any pointer speed keeps its limbs while it is
// held and flies when let go.
#include <cmath>
#include <filesystem>

#include "app/session.h"
#include "host/camera.h"
#include "host/random.h"
#include "items/explosives/explosives_fixture.h"

namespace sb::test {

namespace {

// Records the colliders its object's collider met.
struct HitRecorder : Component {
    std::vector<const Collider*> hits;
    void onCollisionEnter(const Contact& c) override { hits.push_back(c.collider); }
};

Object& partOf(stick& s, int i) { return s.childrens.at(i)->object(); }

// Hinges left on a figure's parts (a figure that has gone counts none).
int jointsLeft(const Ref<stick>& s) {
    int n = 0;
    if (!s) return 0;
    for (const auto& c : s->childrens) n += c && c->object().getComponent<HingeJoint>() != nullptr;
    return n;
}

}  // namespace

class FigureFeelTest : public ExplosivesTest {
protected:
    FigureFeelTest() { types().add<HitRecorder>("HitRecorder"); }

    // A 0.04-radius slug, as the rifles fire, at `from` flying at `velocity`.
    HitRecorder& fire(Vec2 from, Vec2 velocity, bool bullet) {
        Object* o = world.createObject("slug");
        o->setActive(false);
        o->setPosition(from);
        auto* rb = o->addComponent<RigidBody>();
        rb->setMass(0.04f);
        rb->setGravityScale(0.15f);
        rb->setBullet(bullet);
        o->addComponent<CircleCollider>()->setRadius(0.04f);
        auto* rec = o->addComponent<HitRecorder>();
        o->setActive(true);
        rb->setVelocity(velocity);
        return *rec;
    }

    // Of `shots` seeded shots at 50 units/s from 2.5 units away, at random heights along a
    // standing figure's left forearm, across it from random angles up to 30 degrees off
    // level, some only grazing it: how many met it.
    int forearmHits(int shots, bool bullet) {
        Random random(11);
        int met = 0;
        for (int i = 0; i < shots; ++i) {
            stick& s = spawnFigure("Stick", {0, 0.02f});
            steps(1);
            const Object& fore = part(s, 4);
            const Collider* target = s.childrens.at(4).get();
            const Vec2 along = rotate({0, 1}, fore.rotation());
            const Vec2 aim = fore.position() + along * random.range(-0.18f, 0.18f) +
                             Vec2{random.range(-0.09f, 0.09f), 0};
            const Vec2 dir = rotate({1, 0}, random.range(-30.0f, 30.0f));
            HitRecorder& slug = fire(aim - dir * 2.5f, dir * 50, bullet);
            steps(6);
            met += std::count(slug.hits.begin(), slug.hits.end(), target) > 0;
            world.destroy(&slug.object());
            world.destroy(&s.object());
            steps(1);
        }
        return met;
    }
};

// Continuous collision is for projectiles only: a slug meets the forearm however it flies,
// while the same slug not marked as one passes through it most of the time, as every
// ordinary body now may through something that thin.
TEST_F(FigureFeelTest, ABulletMeetsAForearmAndOnlyBulletsAreSwept) {
    EXPECT_GE(forearmHits(100, true), 99);
    EXPECT_LT(forearmHits(30, false), 20);
}

// A splash: every droplet at least 4 pixels across at the default zoom at 1280x720, and all
// of them on the floor within about 5 units of the wound before the splash goes.
TEST_F(FigureFeelTest, BloodDropletsReadAndSettleNearTheWound) {
    const float pixelsPerUnit = 720 / (2 * 6.5f);  // the sandbox camera's orthographic size
    Random random(5);
    for (int i = 0; i < 10; ++i) {
        const Vec2 wound{random.range(-3.0f, 3.0f), random.range(0.5f, 2.5f)};
        Object& splash = spawn("blood", wound);
        std::vector<ObjectRef> drops;
        for (Collider* c : splash.getComponentsInChildren<Collider>()) drops.emplace_back(&c->object());
        ASSERT_GE(drops.size(), 6u);
        steps(1);
        for (const ObjectRef& d : drops) {
            const float across = 2 * d->getComponent<CircleCollider>()->radius() * d->lossyScale().x * pixelsPerUnit;
            EXPECT_GE(across, 4) << d->name();
        }
        runFor(1.9);
        for (const ObjectRef& d : drops) {
            ASSERT_TRUE(d);
            EXPECT_LT((d->position() - wound).length(), 5.5f) << d->name();
            EXPECT_LT(d->position().y, 0.3f) << d->name() << " still in the air";
            EXPECT_LT(d->getComponent<RigidBody>()->velocity().length(), 1.5f) << d->name();
        }
        runFor(0.2);
        EXPECT_FALSE(drops.front()) << "the splash removes itself";
    }
}

}  // namespace sb::test

namespace sb::test {

// The sandbox scene from the shipped content, played through the session as the program
// plays it, with the pointer driven in world units.
class ThrowTest : public ::testing::Test {
protected:
    ThrowTest() { open(); }
    // A fresh sandbox.
    void open() {
        session.reset();
        Options o;
        o.headless = true;
        o.scene = kSandboxScene;
        o.seed = 3;
        o.dataDir = (std::filesystem::temp_directory_path() / "stickbox_throw_test").string();
        std::filesystem::create_directories(o.dataDir);
        std::vector<std::string> errors;
        session = Session::open(o, errors);
        if (!session) throw std::runtime_error(errors.empty() ? "no session" : errors.front());
        frame();
    }
    World& world() { return session->world; }
    void frame() {
        world().input.beginFrame();
        session->frame(kFrame);
    }
    Vec2 screen(Vec2 w) { return world().mainCamera()->worldToScreen(w); }
    stick& figureNamed(const std::string& name) {
        for (Object* o : world().findWithTag("stick"))
            if (o->name() == name) return *o->getComponent<stick>();
        throw std::runtime_error("no figure " + name);
    }
    // Presses at `at`, then moves the pointer along `path` (points reached one after
    // another at `speed` units/s), releasing at the end when `release`.
    void drag(Vec2 at, const std::vector<Vec2>& path, float speed, bool release) {
        world().input.beginFrame();
        world().input.pressPointer(screen(at));
        session->frame(kFrame);
        Vec2 p = at;
        for (Vec2 next : path) {
            while ((next - p).length() > 1e-4f) {
                Vec2 d = next - p;
                float stepLen = speed * kFrame;
                p = d.length() <= stepLen ? next : p + d * (stepLen / d.length());
                world().input.beginFrame();
                world().input.movePointer(screen(p));
                session->frame(kFrame);
                    }
        }
        if (!release) return;
        world().input.beginFrame();
        world().input.releasePointer(screen(p));
        session->frame(kFrame);
    }
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<Session> session;
};

// Held by the torso or by a hand and shaken in the air at up to 100 units/s, reversing
// at once, a figure keeps every limb and stays at the pointer.
TEST_F(ThrowTest, AHeldFigureKeepsItsLimbsAtAnyPointerSpeed) {
    struct Case { int part; float speed; };
    for (Case c : {Case{1, 50}, Case{1, 100}, Case{4, 60}, Case{4, 100}, Case{8, 100}}) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " at " << c.speed);
        open();
        stick& s = figureNamed("Stick(Clone)");
        Ref<stick> kept(&s);
        Vec2 grip = partOf(s, c.part).position();
        // Up, then back and forth to the right of where it stood, clear of the bin and the
        // figures on the floor.
        std::vector<Vec2> path = {grip + Vec2{0, 4.5f}};
        for (int i = 0; i < 4; ++i) path.push_back(grip + Vec2{i % 2 ? 1.0f : 9.0f, i % 2 ? 5.0f : 4.0f});
        drag(grip, path, c.speed, false);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(s.joint);
        EXPECT_EQ(jointsLeft(kept), 10);
        // No further behind than the engine's travel in one step and the pointer's in one frame.
        const float lag = c.speed * (world().time.fixedDeltaTime() + kFrame) + 0.3f;
        EXPECT_LT((partOf(s, c.part).position() - path.back()).length(), lag) << "lags behind the pointer";
    }
}

// Flung by the torso into the left wall: the figure leaves with about the pointer's
// speed; at half the pointer's top speed it arrives whole; at full speed it flies there
// too (it may lose a limb on the wall).
TEST_F(ThrowTest, AFigureFlungIntoAWallAtHalfSpeedArrivesWhole) {
    for (float speed : {50.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "flung at " << speed);
        open();
        stick& s = figureNamed("Stick(Clone)");
        Ref<stick> kept(&s);
        Vec2 grip = partOf(s, 1).position();
        drag(grip, {grip + Vec2{0, 4}, grip + Vec2{-1, 4}}, 10, false);
        // A flick: whole frames at full speed toward the wall, and the finger lifts.
        const Vec2 from = partOf(s, 1).position(), toward = Vec2{-19, grip.y + 4} - from;
        const float frameTravel = speed * kFrame, frames = std::round(toward.length() / frameTravel);
        drag(from, {from + toward.normalized() * (frames * frameTravel)}, speed, true);
        float fastest = 0, leftmost = 0;
        for (int i = 0; i < 40 && kept; ++i) {
            fastest = std::max(fastest, -partOf(s, 1).getComponent<RigidBody>()->velocity().x);
            leftmost = std::min(leftmost, partOf(s, 1).position().x);
            frame();
        }
        ASSERT_TRUE(kept);
        EXPECT_GT(fastest, speed * 0.85f) << "the figure leaves with about the pointer's speed";
        EXPECT_LT(leftmost, -22) << "and reaches the wall";
        if (speed <= 50) {
            EXPECT_TRUE(s.joint);
            EXPECT_EQ(jointsLeft(kept), 10);
        }
    }
}

// Frames (60 a second) and physics steps (50) fall differently at each moment a finger
// lifts: however they fall, a flung figure leaves at the pointer's speed, neither a step's
// worth short of it nor two frames' worth past it.
TEST_F(ThrowTest, AFlungFigureLeavesAtThePointersSpeedHoweverFramesAndStepsFall) {
    constexpr float speed = 40;
    for (int frames = 9; frames < 14; ++frames) {
        SCOPED_TRACE(testing::Message() << frames << " frames of flick");
        open();
        stick& s = figureNamed("Stick(Clone)");
        Vec2 grip = partOf(s, 1).position();
        drag(grip, {grip + Vec2{0, 4}, grip + Vec2{-1, 4}}, 10, false);
        const Vec2 from = partOf(s, 1).position();
        drag(from, {from + Vec2{-speed * kFrame * static_cast<float>(frames), 0}}, speed, true);
        const Vec2 v = partOf(s, 1).getComponent<RigidBody>()->velocity();
        EXPECT_NEAR(-v.x, speed, 0.12f * speed);
    }
}

}  // namespace sb::test
