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

// What is particular to each explosive; what every bomb, barrel, shell and effect needs
// is in the content rules.
TEST_F(ExplosivesTest, TemplatesCarryWhatTheirBehaviourExpects) {
    // Hand bombs of clearly different strength, and the tank shell.
    std::set<int> forces;
    for (const char* name : {"grenade", "bomb", "dynamite", "tankShell"}) {
        auto* bomb = tmpl(name).getComponent<Bomb>();
        ASSERT_NE(bomb, nullptr) << name;
        forces.insert(bomb->force);
    }
    EXPECT_EQ(forces.size(), 4u);
    EXPECT_LT(tmpl("grenade").getComponent<Bomb>()->force, tmpl("bomb").getComponent<Bomb>()->force);
    EXPECT_LT(tmpl("bomb").getComponent<Bomb>()->force, tmpl("dynamite").getComponent<Bomb>()->force);
    EXPECT_NE(tmpl("bure2").getComponent<bureExplode>(), nullptr);
    EXPECT_NE(tmpl("mortarShell").getComponent<minobacacRaketa>(), nullptr);

    // The plain barrel the detonator blows up has a blast clip and no component of its own.
    Object& barrel = tmpl("barrel");
    ASSERT_NE(barrel.getComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(barrel.getComponent<AudioSource>()->clip);
    EXPECT_NE(barrel.getComponent<stickPress>(), nullptr);
    EXPECT_EQ(barrel.getComponent<Bomb>(), nullptr);
    EXPECT_EQ(barrel.getComponent<bureExplode>(), nullptr);

    // The shared explosion has a flash, sparks, a fireball and smoke at least.
    EXPECT_GE(tmpl("explosion").getComponentsInChildren<EffectAnimation>(true).size(), 4u);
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
