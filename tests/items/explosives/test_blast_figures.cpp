// What a blast leaves of the shipped figures, with real physics: thrown, not torn apart.
#include <box2d/box2d.h>

#include <string>

#include "host/random.h"
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"
#include "items/weapons/metak_col.h"
#include "host/physics/contact.h"

namespace sb::test {

namespace {

const char* const kKinds[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};

int hingesLeft(const stick& s) {
    int n = 0;
    for (const auto& c : s.childrens) n += c && c->object().getComponent<HingeJoint>() != nullptr;
    return n;
}

// How far apart the two ends of the figure's worst-stretched hinge are.
float widestHinge(const stick& s) {
    float widest = 0;
    for (const auto& c : s.childrens)
        if (const auto* h = c ? c->object().getComponent<HingeJoint>() : nullptr; h && h->joint())
            widest = std::max(widest, (h->joint()->GetAnchorA() - h->joint()->GetAnchorB()).Length());
    return widest;
}

}  // namespace

class BlastFiguresTest : public ExplosivesTest {
protected:
    // Sets the explosive off where it lies, each kind by what sets it off in play.
    void setOff(Object& item) {
        if (auto* bomb = item.getComponent<Bomb>()) {
            Contact hard;
            hard.velocity = {0, -6};
            bomb->onCollisionEnter(hard);
        } else if (auto* barrel = item.getComponent<bureExplode>()) {
            barrel->exp = bureExplode::Exploding;
            barrel->explode();
        } else if (auto* rocket = item.getComponentInChildren<MetakCol>()) {
            // The rocket launcher's round strikes the torso of a figure standing right
            // under the launcher, and goes off there.
            stick& target = spawnFigure("Stick2", {item.position().x, 0.02f});
            struck_ = &target.object();
            steps(1);
            Contact hit;
            hit.object = &part(target, 1);
            hit.collider = target.childrens.at(1).get();
            rocket->onTriggerEnter(hit);
            ASSERT_FALSE(target.stay) << "the rocket went off";
            return;
        } else {  // the mortar shell goes off at its first contact
            Object* block = world.createObject("block");
            block->setPosition(item.position() - Vec2{0, 0.6f});
            block->addComponent<BoxCollider>()->setSize({0.6f, 0.2f});
            for (int i = 0; i < 60 && !exploded(item); ++i) steps(1);
            world.destroy(block);
        }
        ASSERT_TRUE(exploded(item));
    }

    struct Outcome {
        bool torn;
        bool standing;
        float fastest;  // the torso, units/s
        float widest;   // the worst hinge gap in flight
    };
    // A figure of `kind` with its feet `distance` from under the blast, `side` of it,
    // watched for `seconds` after the blast.
    Outcome blastAt(const char* kind, const char* item, float distance, float side, float height, float seconds) {
        stick& s = spawnFigure(kind, {side * distance, 0.02f});
        Ref<stick> kept(&s);
        frames(2);
        Object& e = spawn(item, {0, height});
        setOff(e);
        Outcome o{false, s.stay, 0, 0};
        const double until = world.time.time() + seconds;
        while (world.time.time() < until && kept) {
            frames(1);
            o.fastest = std::max(o.fastest, speed(torso(s)));
            o.widest = std::max(o.widest, widestHinge(s));
        }
        o.torn = !kept || !s.joint || hingesLeft(s) < 10;
        if (kept) world.destroy(&s.object());
        world.destroy(&e);
        if (struck_) world.destroy(struck_.get());
        normalSpeed();
        frames(1);
        return o;
    }

private:
    ObjectRef struck_;  // the figure a rocket struck
};

// The strongest of the figures stands up to a barrel or a mortar shell 2.5 units away:
// it flies, keeps every joint and stays on its feet's motors.
TEST_F(BlastFiguresTest, Stick4FliesWholeFromABarrelOrAMortarShell) {
    for (const char* item : {"bure2", "mortarShell"}) {
        SCOPED_TRACE(item);
        const Outcome o = blastAt("Stick4", item, 2.5f, 1, 1.0f, 0.6f);
        EXPECT_FALSE(o.torn);
        EXPECT_TRUE(o.standing);
        EXPECT_GT(o.fastest, 3) << "it flies";
        EXPECT_LT(o.widest, 0.1f) << "a joint stretched visibly apart";
    }
}

// Seeded blasts of each kind (bomb, barrel, mortar shell, rocket) at 2.5 and at 4 units,
// the figure's kind, its side and the blast's height drawn at random: at most 1 in 10
// figures loses a joint, and no joint of a figure that keeps them all gapes visibly.
TEST_F(BlastFiguresTest, BlastsThrowFiguresRatherThanTearThem) {
    Random random(21);
    for (const char* item : {"bomb", "bure2", "mortarShell", "weapon6"})
        for (float distance : {2.5f, 4.0f}) {
            SCOPED_TRACE(std::string(item) + " at " + std::to_string(distance));
            int torn = 0;
            float widest = 0;
            for (int i = 0; i < 20; ++i) {
                const char* kind = kKinds[random.range(0, 6)];
                const Outcome o = blastAt(kind, item, distance, random.range(0, 2) ? 1.0f : -1.0f,
                                          random.range(0.3f, 1.5f), 0.6f);
                torn += o.torn;
                if (!o.torn) widest = std::max(widest, o.widest);
            }
            EXPECT_LE(torn, 2);
            EXPECT_LT(widest, 0.1f) << "a joint stretched visibly apart";
        }
}

}  // namespace sb::test
