// What the explosives' behaviour expects of the shipped templates, and that their
// explosion effects remove themselves.
#include <set>

#include "figures/stick_press.h"
#include "items/common/effect_animation.h"
#include "items/explosives/blast.h"
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"
#include "items/explosives/mortar_shell.h"

namespace sb::test {

namespace {
// What every explosive thing carries: a sprite, a rigid body, a collider, a sound source
// with its clip and, so the player can grab it, stickPress.
void expectExplosiveBody(const Object& t) {
    SCOPED_TRACE(t.name());
    ASSERT_NE(t.getComponent<SpriteRenderer>(), nullptr);
    EXPECT_TRUE(t.getComponent<SpriteRenderer>()->sprite);
    EXPECT_NE(t.getComponent<RigidBody>(), nullptr);
    ASSERT_NE(t.getComponent<Collider>(), nullptr);
    EXPECT_FALSE(t.getComponent<Collider>()->isTrigger());
    ASSERT_NE(t.getComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(t.getComponent<AudioSource>()->clip);
    EXPECT_NE(t.getComponent<stickPress>(), nullptr);
}

// An effect template that removes itself: its root's animation removes the object and
// lasts as long as any of its layers; it draws only on the effects layer and has no body.
void expectSelfRemovingEffect(const Object& t) {
    SCOPED_TRACE(t.name());
    auto* root = t.getComponent<EffectAnimation>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->removeObject);
    int layers = 0;
    for (auto* a : t.getComponentsInChildren<EffectAnimation>(true)) {
        EXPECT_LE(a->delay + a->lifetime, root->lifetime + 1e-4f) << a->object().name();
        auto* r = a->object().getComponent<SpriteRenderer>();
        if (a == root) continue;
        ++layers;
        ASSERT_NE(r, nullptr) << a->object().name();
        EXPECT_EQ(r->sortingLayer, SortingLayer::Effects) << a->object().name();
    }
    EXPECT_GE(layers, 3);
    EXPECT_TRUE(t.getComponentsInChildren<Collider>(true).empty());
    EXPECT_TRUE(t.getComponentsInChildren<RigidBody>(true).empty());
}
}  // namespace

TEST_F(ExplosivesTest, TemplatesCarryWhatTheirBehaviourExpects) {
    // Hand bombs of clearly different strength, and the tank shell.
    std::set<int> forces;
    for (const char* name : {"grenade", "bomb", "dynamite", "tankShell"}) {
        Object& t = tmpl(name);
        expectExplosiveBody(t);
        auto* bomb = t.getComponent<Bomb>();
        ASSERT_NE(bomb, nullptr) << name;
        EXPECT_GT(bomb->force, 0) << name;
        EXPECT_EQ(t.tag(), "bomb") << name;
        forces.insert(bomb->force);
    }
    EXPECT_EQ(forces.size(), 4u);
    EXPECT_LT(tmpl("grenade").getComponent<Bomb>()->force, tmpl("bomb").getComponent<Bomb>()->force);
    EXPECT_LT(tmpl("bomb").getComponent<Bomb>()->force, tmpl("dynamite").getComponent<Bomb>()->force);

    // The explosive barrel plays its own clip on its own source, and shows its own effect.
    Object& bure = tmpl("bure2");
    expectExplosiveBody(bure);
    auto* fuse = bure.getComponent<bureExplode>();
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->aSource.get(), bure.getComponent<AudioSource>());
    ASSERT_TRUE(fuse->audioClip);
    EXPECT_GT(fuse->audioClip.clip->length(), 0.5f);
    ASSERT_TRUE(fuse->explosion);
    expectSelfRemovingEffect(*fuse->explosion);
    EXPECT_EQ(fuse->exp, bureExplode::Idle);

    // The plain barrel the detonator blows up has a blast clip and no component of its own.
    Object& barrel = tmpl("barrel");
    expectExplosiveBody(barrel);
    EXPECT_EQ(barrel.getComponent<Bomb>(), nullptr);
    EXPECT_EQ(barrel.getComponent<bureExplode>(), nullptr);

    Object& shell = tmpl("mortarShell");
    expectExplosiveBody(shell);
    auto* raketa = shell.getComponent<minobacacRaketa>();
    ASSERT_NE(raketa, nullptr);
    ASSERT_TRUE(raketa->explosion);
    expectSelfRemovingEffect(*raketa->explosion);

    expectSelfRemovingEffect(tmpl("explosion"));
    for (const char* clip : {"bomb_blast", "bomb_crack", "barrel_blast"}) EXPECT_NE(library.clip(clip), nullptr);
}

// Every effect copy goes away by itself, at the 4 x 4 of the explosion effect and at the
// template's own scale (the rocket's), within a second of game time, slow motion or not.
TEST_F(ExplosivesTest, ExplosionEffectCopiesRemoveThemselves) {
    for (float timeScale : {1.0f, 0.25f}) {
        world.time.setTimeScale(timeScale);
        for (const char* name : {"explosion", "explosionBig"}) {
            SCOPED_TRACE(std::string(name) + " at time scale " + std::to_string(timeScale));
            ObjectRef big = explosionEffect(world, tmpl(name), {0, 3});
            ObjectRef small = world.instantiate(tmpl(name), Placement{Vec2{2, 3}, 0.0f, nullptr, true});
            EXPECT_EQ(big->localScale(), (Vec2{4, 4}));
            runFor(0.5);
            EXPECT_TRUE(big);
            EXPECT_TRUE(small);
            runFor(0.5);
            EXPECT_FALSE(big);
            EXPECT_FALSE(small);
        }
    }
}

}  // namespace sb::test
