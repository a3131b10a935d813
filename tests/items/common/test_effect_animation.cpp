// The self-playing effect picture: frames, growth, drift, fade, delay and its end.
#include "game_fixture.h"
#include "items/common/effect_animation.h"

namespace sb::test {

class EffectAnimationTest : public GameTest {
protected:
    // An effect object scaled as a caller would before switching it on.
    EffectAnimation& make(Vec2 scale, const std::function<void(EffectAnimation&)>& setup) {
        Object* o = world.createObject("effect");
        o->setActive(false);
        o->setLocalScale(scale);
        o->setPosition({1, 2});
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = look("first");
        auto* a = o->addComponent<EffectAnimation>();
        setup(*a);
        o->setActive(true);
        return *a;
    }
    static SpriteRenderer& renderer(EffectAnimation& a) { return *a.object().getComponent<SpriteRenderer>(); }
};

TEST_F(EffectAnimationTest, PlaysFramesGrowsDriftsAndFadesThenRemovesItself) {
    EffectAnimation& a = make({4, 4}, [&](EffectAnimation& e) {
        e.frames = {look("f1"), look("f2"), look("f3")};
        e.lifetime = 0.6f;
        e.startScale = 0.5f;
        e.endScale = 1.5f;
        e.fadeStart = 0.5f;
        e.drift = {0, 1};
    });
    ObjectRef effect(a.object());
    SpriteRenderer& r = renderer(a);
    // Already posed as it begins before any frame runs.
    EXPECT_EQ(r.sprite.name, "f1");
    EXPECT_EQ(a.object().localScale(), (Vec2{2, 2}));
    std::vector<std::string> shown;
    float lastScale = 0, lastAlpha = 2;
    while (effect) {
        if (shown.empty() || shown.back() != r.sprite.name) shown.push_back(r.sprite.name);
        const float scale = a.object().localScale().x;
        EXPECT_GE(scale, lastScale);
        EXPECT_LE(scale, 6.0f + 1e-4f);
        EXPECT_LE(r.color.a, lastAlpha);
        if (a.progress() <= 0.5f) {
            EXPECT_FLOAT_EQ(r.color.a, 1);
        }
        lastScale = scale;
        lastAlpha = r.color.a;
        frames(1);
        if (world.time.time() > 1) break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_FALSE(effect);
    EXPECT_NEAR(world.time.time(), 0.6, kFrame * 1.5);
    EXPECT_LT(lastAlpha, 0.15f);
    EXPECT_GT(lastScale, 5.5f);
}

TEST_F(EffectAnimationTest, WaitsHiddenThenOnlyHidesWhenItKeepsItsObject) {
    EffectAnimation& a = make({1, 1}, [&](EffectAnimation& e) {
        e.delay = 0.2f;
        e.lifetime = 0.3f;
        e.removeObject = false;
        e.spin = 100;
    });
    SpriteRenderer& r = renderer(a);
    EXPECT_FALSE(r.enabled());
    runFor(0.15);
    EXPECT_FALSE(r.enabled());
    EXPECT_FLOAT_EQ(a.progress(), 0);
    runFor(0.1);
    EXPECT_TRUE(r.enabled());
    EXPECT_GT(a.object().rotation(), 0);
    runFor(0.3);
    EXPECT_FALSE(r.enabled());
    EXPECT_FLOAT_EQ(a.progress(), 1);
    frames(5);
    EXPECT_TRUE(ObjectRef(a.object()));  // the object stays for its owner to remove
}

// Lifetimes count game time: in slow motion the effect lasts longer in real time.
TEST_F(EffectAnimationTest, CountsGameTime) {
    world.time.setTimeScale(0.25f);
    EffectAnimation& a = make({1, 1}, [&](EffectAnimation& e) { e.lifetime = 0.5f; });
    ObjectRef effect(a.object());
    frames(100);  // 1.67 s of real time, 0.42 s of game time
    EXPECT_TRUE(effect);
    frames(30);
    EXPECT_FALSE(effect);
}

}  // namespace sb::test
