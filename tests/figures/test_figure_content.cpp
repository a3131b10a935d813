// The shipped figure templates: the layout the behaviour relies on, and how they stand,
// fall and tear with real physics.
#include <box2d/box2d.h>

#include "figures/figure_contract.h"
#include "game_fixture.h"

namespace sb::test {

class FigureContentTest : public GameTest {
protected:
    FigureContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.zombie1Real = world.findTemplate("zombie1");
            d.zombie2Real = world.findTemplate("zombie2");
            d.zombie3Real = world.findTemplate("zombie3");
        });
        floor();
    }
    static float lowest(const stick& s) {
        float y = 1e9f;
        for (const auto& c : s.childrens)
            for (b2Fixture* f : c->fixtures()) y = std::min(y, f->GetAABB(0).lowerBound.y);
        return y;
    }
    static float fastest(const stick& s) {
        float v = 0;
        for (const auto& c : s.childrens) v = std::max(v, c->object().getComponent<RigidBody>()->velocity().length());
        return v;
    }
    void slowMotion() {
        world.time.setTimeScale(0.25f);
        world.time.setFixedDeltaTime(0.005f);
    }
};

// What stick relies on in every figure and zombie template (every template with a stick).
TEST_F(FigureContentTest, TemplatesHaveTheFigureLayout) {
    for (std::size_t id = 0; id < std::size(kFigureTemplates); ++id) {
        ASSERT_NE(world.findTemplate(kFigureTemplates[id]), nullptr) << kFigureTemplates[id];
        EXPECT_EQ(tmpl(kFigureTemplates[id]).getComponent<stick>()->myId, static_cast<int>(id)) << kFigureTemplates[id];
    }
    int figures = 0;
    for (Object* t : world.objects()) {
        stick* s = t->isTemplate() && !t->parent() ? t->getComponent<stick>() : nullptr;
        if (!s) continue;
        ++figures;
        SCOPED_TRACE(t->name());
        ASSERT_EQ(s->childrens.size(), 11u);
        int torsos = 0;
        for (std::size_t i = 0; i < s->childrens.size(); ++i) {
            Object& o = s->childrens[i]->object();
            EXPECT_EQ(o.parent(), t) << "entry " << i;
            EXPECT_TRUE(isBodyPart(o)) << "entry " << i;
            EXPECT_NE(o.getComponent<RigidBody>(), nullptr) << "entry " << i;
            ASSERT_NE(o.getComponent<SpriteRenderer>(), nullptr) << "entry " << i;
            EXPECT_TRUE(o.getComponent<SpriteRenderer>()->sprite) << "entry " << i;
            torsos += o.compareTag("telo1");
        }
        EXPECT_EQ(torsos, 1);
        EXPECT_TRUE(t->child(1)->compareTag("telo1"));
        ASSERT_GE(t->child(0)->childCount(), 2u);
        EXPECT_FALSE(t->child(0)->child(1)->activeSelf());  // the hat, shown by the hat item
        for (int i : stick::kMotorEntries) {
            auto* j = s->childrens[i]->object().getComponent<HingeJoint>();
            ASSERT_NE(j, nullptr) << "entry " << i;
            EXPECT_TRUE(j->useMotor()) << "entry " << i;
        }
        for (int i : stick::kFrozenEntries)
            EXPECT_TRUE(s->childrens[i]->object().getComponent<RigidBody>()->freezeRotation()) << "entry " << i;
        ASSERT_TRUE(s->healthBar);
        EXPECT_FLOAT_EQ(s->healthBar->localScale().x, 1.75f);
    }
    EXPECT_GE(figures, 9) << "six figures and three zombie skins";
    ASSERT_NE(world.findTemplate("blood"), nullptr);
    EXPECT_NE(tmpl("blood").getComponent<blood>(), nullptr);
    for (const char* cry : {"cry1", "cry2"}) EXPECT_NE(library.clip(cry), nullptr) << cry;
}

TEST_F(FigureContentTest, StandingFigureDroppedFromTwoUnitsIsStillStandingFiveSecondsLater) {
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "0.005 s step" : "0.02 s step");
        if (slow) slowMotion();
        std::vector<stick*> figures;
        for (int i = 0; i < 6; ++i) figures.push_back(&spawnFigure(kFigureTemplates[i], {-10.0f + 4.0f * i, 2.0f}));
        float deepest = 1e9f;
        double until = world.time.time() + 5;
        while (world.time.time() < until) {
            frames(1);
            for (stick* s : figures) deepest = std::min(deepest, lowest(*s));
        }
        for (stick* s : figures) {
            SCOPED_TRACE(s->object().name());
            EXPECT_TRUE(s->stay);
            EXPECT_TRUE(s->joint);
            // The landing may settle the torso a few degrees on its waist motor; it still stands.
            EXPECT_NEAR(s->childrens[1]->object().rotation(), 0, 6);
            EXPECT_NEAR(s->childrens[0]->object().rotation(), 0, 5);  // head upright
            EXPECT_LT(fastest(*s), 0.1f);
            world.destroy(&s->object());
        }
        // Collision is discrete for figures: a landing may dip one step's fall into the
        // floor before the contact pushes it back out.
        EXPECT_GT(deepest, -0.25f);
        frames(1);
    }
}

// A figure knocked limp folds into a heap that lies still within 3 s of landing, with
// nothing sunk into the floor, for every kind, leaning either way, at the normal and the
// slow-motion step. Still means still: nothing creeps or rocks in the second after.
TEST_F(FigureContentTest, LimpFigureComesToRestAboveTheFloorWithinThreeSeconds) {
    struct Case {
        const char* figure;
        bool slow;
    };
    std::vector<Case> cases;
    for (bool slow : {false, true})
        for (const char* name : kFigureTemplates) cases.push_back({name, slow});
    for (const Case& c : cases) {
        if (c.slow) slowMotion();
        for (float tilt : {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}) {
            SCOPED_TRACE(std::string(c.figure) + (c.slow ? " at the 0.005 s step" : " at the 0.02 s step") +
                         ", tilted " + std::to_string(tilt));
            stick* s = &spawnFigure(c.figure, {0, 2}, tilt);
            s->stayOff();
            // The fall from 2 units takes about 0.65 s; then 3 s to settle, then a second
            // in which nothing may move.
            float deepest = 1e9f, moving = 0;
            const double t0 = world.time.time();
            while (world.time.time() < t0 + 4.65) {
                frames(1);
                deepest = std::min(deepest, lowest(*s));
                if (world.time.time() > t0 + 3.65) moving = std::max(moving, fastest(*s));
            }
            EXPECT_TRUE(s->joint) << "the landing tore a joint";
            // Still: nothing faster than 0.1 units/s (the heaviest kind, heaped on the
            // rounded ends of its limbs in slow motion, may creep at a few centimetres a second).
            EXPECT_LT(moving, 0.1f);
            EXPECT_GT(deepest, -0.25f);  // one step of a limb whipping down, at most, as above
            EXPECT_GT(lowest(*s), -0.02f) << "it rests on the floor, not in it";
            world.destroy(&s->object());
            frames(1);
        }
        world.time.setTimeScale(1);
        world.time.setFixedDeltaTime(0.02f);
    }
}

TEST_F(FigureContentTest, YankedLimbBreaksOffAndTheFigureCriesGoesLimpAndIsGone) {
    stick* s = &spawnFigure("Stick", {0, 0});
    frames(30);
    // A kinematic anchor holds the left forearm the way the pointer anchor does, then pulls
    // it away at 7 units a frame, far faster than a pointer drags (up to 100 units/s).
    Object& hand = s->childrens[4]->object();
    Object* anchor = world.createObject("anchor");
    anchor->setPosition(hand.position());
    auto* rb = anchor->addComponent<RigidBody>();
    rb->setBodyType(BodyType::Kinematic);
    anchor->addComponent<HingeJoint>()->setConnectedBody(hand.getComponent<RigidBody>());
    frames(30);
    EXPECT_TRUE(s->joint) << "holding still must not break anything";
    const Vec2 from = hand.position();
    ObjectRef root = &s->object();
    double brokeAt = -1;
    for (int i = 0; i < 30 && brokeAt < 0; ++i) {
        rb->movePosition(from + Vec2{6, 3.5f} * static_cast<float>(i + 1));
        frames(1);
        if (!s->joint) brokeAt = world.time.time();
    }
    ASSERT_GE(brokeAt, 0) << "the yank broke no joint";
    EXPECT_FALSE(s->stay);
    EXPECT_GE(cries(*s).size(), 1u);
    runFor(1.8);
    EXPECT_TRUE(root);
    runFor(0.4);
    EXPECT_FALSE(root);
}

// Carrying a standing figure about by a hand or the head at an everyday pace tears nothing.
TEST_F(FigureContentTest, NormalDraggingBreaksNoJoint) {
    for (int entry : {4, 0, 8}) {
        SCOPED_TRACE("held by entry " + std::to_string(entry));
        stick* s = &spawnFigure("Stick", {0, 0});
        frames(30);
        Object& held = s->childrens[entry]->object();
        Vec2 grab = held.position();
        Object* anchor = world.createObject("anchor");
        anchor->setPosition(grab);
        auto* rb = anchor->addComponent<RigidBody>();
        rb->setBodyType(BodyType::Kinematic);
        anchor->addComponent<HingeJoint>()->setConnectedBody(held.getComponent<RigidBody>());
        frames(1);
        double t0 = world.time.time();
        while (world.time.time() < t0 + 4) {
            float t = static_cast<float>(world.time.time() - t0);
            // Lifted at 1.5 units a second, then swung about at up to about 4 units a second.
            rb->movePosition(grab + Vec2{1.5f * std::sin(t * 2.5f), std::min(t, 1.0f) * 1.5f + 0.8f * std::sin(t * 3.1f)});
            frames(1);
        }
        EXPECT_TRUE(s->joint);
        EXPECT_TRUE(s->stay);
        world.destroy(anchor);
        world.destroy(&s->object());
        frames(1);
    }
}

}  // namespace sb::test
