// The shipped electric templates: what the behaviour expects of them, and how the coil,
// the television and the electric objects treat a shipped figure with real physics.
#include "game_fixture.h"
#include "items/electric/struja.h"
#include "items/electric/tesla.h"
#include "items/electric/tesla_effect.h"

namespace sb::test {

namespace {
const char* const kSparkSprites[] = {"spark_bolt", "spark_star", "spark_fork", "spark_arc"};
}  // namespace

class ElectricContentTest : public GameTest {
protected:
    ElectricContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.struja = world.findTemplate("struja");
            for (const char* s : kSparkSprites) d.strujaEffects.push_back(SpriteRef{s, library.sprite(s)});
            for (const char* c : {"zap1", "zap2", "zap1", "zap2"}) d.sounds.push_back(ClipRef{c, library.clip(c)});
        });
        floor();
    }
    // `item` standing on the floor at x = 1 and a Stick, settled, shoved towards it.
    stick* shovedInto(Object*& item, const char* name, float height) {
        item = &spawn(name, {1, height + 0.01f});
        stick* s = &spawnFigure("Stick", {-0.9f, 0.05f});
        runFor(1);
        for (const auto& c : s->childrens) c->object().getComponent<RigidBody>()->setVelocity({5, 0.5f});
        return s;
    }
    // Runs `seconds` and reports the fastest any part of `s` moved, and rose.
    struct Motion {
        float fastest = 0, rising = 0;
    };
    Motion motionOver(stick& s, double seconds) {
        Motion m;
        double until = world.time.time() + seconds;
        while (world.time.time() < until) {
            frames(1);
            for (const auto& c : s.childrens)
                if (Collider* col = c.get()) {
                    Vec2 v = col->object().getComponent<RigidBody>()->velocity();
                    m.fastest = std::max(m.fastest, v.length());
                    m.rising = std::max(m.rising, v.y);
                }
        }
        return m;
    }
    int zapsOn(const stick& s) const {
        int n = 0;
        for (const auto& p : audio.plays()) n += p.objectId == s.object().id() && (p.clip == "zap1" || p.clip == "zap2");
        return n;
    }
};

// What is particular to each electric template; what every coil, electric object and
// spark needs is in the content rules.
TEST_F(ElectricContentTest, TemplatesCarryWhatTheBehaviourExpects) {
    for (const char* sprite : kSparkSprites) EXPECT_NE(library.sprite(sprite), nullptr) << sprite;
    for (const char* c : {"zap1", "zap2"}) EXPECT_NE(library.clip(c), nullptr) << c;
    EXPECT_NE(tmpl("struja").getComponent<teslaEffect>(), nullptr);
    ASSERT_NE(tmpl("tesla").getComponent<tesla>(), nullptr);
    EXPECT_FALSE(tmpl("tesla").getComponent<tesla>()->isTV);
    ASSERT_NE(tmpl("tv").getComponent<tesla>(), nullptr);
    EXPECT_TRUE(tmpl("tv").getComponent<tesla>()->isTV);
    Struja* cable = tmpl("kabl").getComponent<Struja>();
    Struja* fence = tmpl("ograda").getComponent<Struja>();
    ASSERT_NE(cable, nullptr);
    ASSERT_NE(fence, nullptr);
    EXPECT_LE(cable->minusHlt, 0);
    EXPECT_GT(fence->minusHlt, 0);
}

// Each item stands on the floor at x = 1 and a standing figure is shoved into it from
// the left, as a player would throw one.
struct Encounter {
    const char* item;
    float height;  // of the item's pivot above the floor
};

// The coil and the television knock the figure out and throw it hard.
TEST_F(ElectricContentTest, CoilAndTelevisionKnockOutAndThrowAShippedFigure) {
    for (const Encounter& e : {Encounter{"tesla", 1.3f}, Encounter{"tv", 0.72f}}) {
        SCOPED_TRACE(e.item);
        Object* item = nullptr;
        stick* figure = shovedInto(item, e.item, e.height);
        const std::size_t heard = cries(*figure).size();
        const float fastest = motionOver(*figure, 1).fastest;
        EXPECT_FALSE(figure->stay);
        EXPECT_LE(figure->health, 0);
        EXPECT_GT(cries(*figure).size(), heard);
        EXPECT_GT(fastest, 20);
        world.destroy(&figure->object());
        world.destroy(item);
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

// The live cable knocks the figure out and makes it jump; the fence takes 2 points a
// touch and jolts it. Neither tears it apart.
TEST_F(ElectricContentTest, ElectricObjectsJoltAShippedFigureWithoutTearingIt) {
    for (const Encounter& e : {Encounter{"kabl", 0.42f}, Encounter{"ograda", 0.75f}}) {
        SCOPED_TRACE(e.item);
        Object* item = nullptr;
        stick* figure = shovedInto(item, e.item, e.height);
        const float power = item->getComponent<Struja>()->power;
        const float rising = motionOver(*figure, 2).rising;
        EXPECT_GT(zapsOn(*figure), 0);
        EXPECT_GT(rising, 4) << "power " << power;  // the shove alone lifts a part at 0.5
        EXPECT_TRUE(figure->joint);
        EXPECT_FALSE(figure->timer);
        if (item->getComponent<Struja>()->minusHlt <= 0) {
            EXPECT_FALSE(figure->stay);
            EXPECT_EQ(figure->health, 0);
        } else {
            EXPECT_LE(figure->health, 8);
            EXPECT_EQ(std::fmod(figure->health, 2.0f), 0);
        }
        world.destroy(&figure->object());
        world.destroy(item);
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
