// The launcher handlers: the gun tanks' shots placed by the tank's facing and tilt, the
// detonation around tank 1, the driving tanks' start, and the two switches with their
// button pictures.
#include <cmath>

#include "items/appliances/appliance.h"
#include "items/explosives/bomb.h"
#include "items/fliers/heli.h"
#include "items/launchers/launchers_fixture.h"
#include "items/vehicles/car_tank.h"

namespace sb::test {

namespace {
// Puts shipped objects into the scene's launcher slots, calls the launcher's handlers by name as a
// button would, and checks what happens to the object, its slot and its button. A slot has to be
// selected before its handler is clicked. Shots, detonation and driving tanks use their slot up
// and hide the button, while the helicopter and bell switches keep both so that they can be
// clicked again. The shot cases live in a table, where d and h are the shell's offset ahead of and
// above the tank, F the push and flash the explosion's scale.
struct ShotCase {
    const char* tank;
    const char* handler;
    ObjectRef display::*slot;
    ObjectRef display::*button;
    float d, h, F, flash;
    bool mirrored;
    float tilt;
};
const ShotCase kShots[] = {
    {"tank1", "OnClickTank1", &display::globalTank1, &display::tank1Button, 5.85f, 0.55f, 40000, 2.5f, false, 0},
    {"tank1", "OnClickTank1", &display::globalTank1, &display::tank1Button, 5.85f, 0.55f, 40000, 2.5f, true, 0},
    {"tank1", "OnClickTank1", &display::globalTank1, &display::tank1Button, 5.85f, 0.55f, 40000, 2.5f, false, 30},
    {"tank2", "OnClickTank2", &display::globalTank2, &display::tank2Button, 5.65f, 0.7f, 50000, 2.5f, true, 0},
    {"tank3", "OnClickTank3", &display::globalTank3, &display::tank3Button, 3.7f, 1.4f, 50000, 1.6f, false, 0},
};
}  // namespace

TEST_F(LauncherTest, GunTankShotIsPlacedByTheTanksFacingAndTilt) {
    // Without gravity the tank stays at height 4 and the shell's speed after one step comes from
    // the push alone.
    world.physics().setGravity({0, 0});
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(std::string(c.tank) + (c.mirrored ? " mirrored" : "") + " tilted " + std::to_string(c.tilt));
        Object& tank = spawn(c.tank, {0, 4}, c.tilt);
        if (c.mirrored) tank.setLocalScale({-1, 1});
        // A scale other than 1 lets the pitch check below tell a sound that follows the time scale
        // from one played at its normal pitch.
        world.time.setTimeScale(0.75f);
        select(tank, c.slot, c.button);
        click(c.handler);

        ASSERT_EQ(named("tankShell(Clone)").size(), 1u);
        Object& shell = *named("tankShell(Clone)")[0];
        const float side = c.mirrored ? -1.0f : 1.0f;
        // Mirroring flips only the forward offset, and the tilt then turns the whole offset. For
        // tank1 this gives (5.85, 4.55) upright, (-5.85, 4.55) mirrored and about (4.79, 7.40)
        // tilted by 30 degrees.
        const Vec2 want = Vec2{0, 4} + rotate({side * c.d, c.h}, c.tilt);
        EXPECT_NEAR(shell.position().x, want.x, 1e-3f);
        EXPECT_NEAR(shell.position().y, want.y, 1e-3f);
        EXPECT_NEAR(shell.rotation(), c.tilt, 1e-3f);
        EXPECT_EQ(shell.localScale().x < 0, c.mirrored);
        EXPECT_TRUE(shell.activeSelf());

        ASSERT_EQ(named("explosion(Clone)").size(), 1u);
        EXPECT_FLOAT_EQ(named("explosion(Clone)")[0]->localScale().x, c.flash);
        ASSERT_EQ(playsOf(tank).size(), 1u);
        EXPECT_EQ(playsOf(tank)[0].clip, "tank_cannon");
        EXPECT_FLOAT_EQ(playsOf(tank)[0].pitch, 0.75f);
        EXPECT_FALSE(scene->*c.slot);
        EXPECT_FALSE((scene->*c.button)->activeSelf());

        // Pushed for one step with F along the line from the unturned point 0.83 above the
        // tank to the shell.
        const float mass = shell.getComponent<RigidBody>()->mass();
        steps(1);
        // For the upright tank1 the line runs from (0, 4.83) to (5.85, 4.55), so the push points
        // slightly downwards. The starting point stays straight above the tank even when the tank
        // is tilted.
        const Vec2 along = (want - Vec2{0, 4.83f}).normalized();
        const Vec2 v = shell.getComponent<RigidBody>()->velocity();
        EXPECT_NEAR(v.length(), c.F * world.time.fixedDeltaTime() / mass, 0.5f);
        EXPECT_NEAR(v.normalized().x, along.x, 0.01f);
        EXPECT_NEAR(v.normalized().y, along.y, 0.01f);

        click(c.handler);  // used up: a second click makes nothing
        EXPECT_EQ(named("tankShell(Clone)").size(), 1u);
        world.time.setTimeScale(1);
        // Shells and flashes are counted by name over the whole world, so anything left from this
        // case would break the size checks of the next one.
        world.destroy(&tank);
        world.destroy(&shell);
        runFor(1);  // the flash plays out
    }
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(LauncherTest, HandlersWithAnEmptySlotOrAGoneObjectDoNothing) {
    Object& tank = spawn("tank1", {0, 4});
    // Tank 1's slot is filled and its tank then destroyed, which covers both the shot and the
    // detonation handler; the other handlers meet slots that were never filled.
    select(tank, &display::globalTank1, &display::tank1Button);
    world.destroy(&tank);
    frames(1);
    for (const char* handler : {"OnClickTank1", "OnClickTank2", "onClickDetonate1",
                         "OnClickTank4", "OnClickHeli", "OnClickRing"})
        click(handler);
    EXPECT_TRUE(named("tankShell(Clone)").empty());
    EXPECT_EQ(world.faults.total(), 0);
}

// Only barrels within 6 of tank 1 go off; a barrel further out is only pushed by them.
TEST_F(LauncherTest, DetonationBlowsUpTheBarrelsAroundTankOne) {
    // The near barrel is about 5.02 from the tank and the far one about 10.01, so they lie on
    // either side of the limit of 6.
    Object& tank = spawn("tank1", {0, 1.2f});
    Object& near = spawn("barrel", {5, 0.8f});
    Object& far = spawn("barrel", {10, 0.8f});
    // The barrels settle first, so that a later change in the far one's position comes from the
    // blast and not from its fall.
    runFor(0.5);
    select(tank, &display::globalTank1, &display::tank1Button);
    const Vec2 farWas = far.position();
    click("onClickDetonate1");
    EXPECT_FALSE(scene->globalTank1);
    EXPECT_FALSE(scene->tank1Button->activeSelf());
    // A barrel that goes off hides its sprite during the click but leaves the world later, so the
    // sprite is checked here and the number of barrels only at the end.
    EXPECT_FALSE(near.getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(far.getComponent<SpriteRenderer>()->enabled());
    runFor(0.3);
    EXPECT_GT(distance(far.position(), farWas), 0.1f);
    runFor(2);
    EXPECT_EQ(named("barrel(Clone)").size(), 1u);
}

TEST_F(LauncherTest, DetonationWithNoBarrelsStillUsesTheSlotUp) {
    Object& tank = spawn("tank1", {0, 1.2f});
    select(tank, &display::globalTank1, &display::tank1Button);
    click("onClickDetonate1");
    EXPECT_FALSE(scene->globalTank1);
    EXPECT_FALSE(scene->tank1Button->activeSelf());
    // The tank itself makes no explosion; flashes come only from barrels.
    EXPECT_TRUE(named("explosion(Clone)").empty());
}

// Each driving tank's button sets it off the way it faces and uses its slot up; an object
// without the drive keeps its slot and the fault is logged.
TEST_F(LauncherTest, DrivingTankButtonsSetTheirTankOff) {
    struct Drive {
        const char* tank;
        const char* handler;
        ObjectRef display::*slot;
        ObjectRef display::*button;
        float facing;
    };
    // Tank5 faces left, so a drive that ignored the facing would fail on it.
    const Drive drives[] = {
        {"tank4", "OnClickTank4", &display::globalTank4, &display::tank4Button, 1},
        {"tank5", "OnClickTank5", &display::globalTank5, &display::tank5Button, -1},
        {"tank8", "OnClickTank8", &display::globalTank8, &display::tank8Button, 1},
    };
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.tank);
        Object& tank = spawn(d.tank, {0, 1.5f});
        tank.setLocalScale({d.facing, 1});
        // The tank comes to rest before its starting x is read.
        runFor(1);
        const float was = tank.position().x;
        select(tank, d.slot, d.button);
        click(d.handler);
        EXPECT_TRUE(tank.getComponent<CarTank>()->go);
        EXPECT_FALSE(scene->*d.slot);
        EXPECT_FALSE((scene->*d.button)->activeSelf());
        runFor(1);
        // Multiplying by the facing makes forward travel positive: a left-facing tank that goes
        // from 0 to -2 gives 2.
        EXPECT_GT((tank.position().x - was) * d.facing, 0.5f);
        world.destroy(&tank);
        frames(1);
    }

    Object& box = spawn("box", {0, 1});
    select(box, &display::globalTank4, &display::tank4Button);
    // Going through world.invoke has the handler's failure counted in world.faults instead of
    // letting it end the test. The slot and button checks below show that the handler fails before
    // it uses either up.
    world.invoke(*launcher, "OnClickTank4", [&] { click("OnClickTank4"); });
    EXPECT_EQ(world.faults.total(), 1);
    EXPECT_TRUE(scene->globalTank4);
    EXPECT_TRUE(scene->tank4Button->activeSelf());
}

TEST_F(LauncherTest, SwitchButtonsTurnTheHelicopterAndTheBellOnAndOffAgain) {
    Object& heli = spawn("tank6", {-6, 1.2f});
    Object& bell = spawn("zvono", {6, 0});
    struct Switch {
        Object& target;
        const char* handler;
        ObjectRef display::*slot;
        ObjectRef display::*button;
        // The two targets keep their state in different components and fields, so each case brings
        // its own way to read it.
        std::function<bool()> flag;
    };
    const Switch switches[] = {
        {heli, "OnClickHeli", &display::globalHeli, &display::heliButton,
         [&] { return heli.getComponent<Heli>()->turnedOn; }},
        {bell, "OnClickRing", &display::globalRing, &display::ringButton,
         [&] { return bell.getComponent<Ring>()->prekidac; }},
    };
    // Half speed gives the pitch check a value that differs from the normal 1.
    world.time.setTimeScale(0.5f);
    for (const Switch& s : switches) {
        select(s.target, s.slot, s.button);
        AudioSource& sound = *s.target.getComponent<AudioSource>();
        const UiImage& picture = *(scene->*s.button)->getComponent<UiImage>();
        click(s.handler);
        EXPECT_TRUE(s.flag());
        EXPECT_EQ(picture.sprite.name, "magnet_on");
        EXPECT_TRUE(sound.isPlaying());
        // The newest play is the one this click started.
        EXPECT_FLOAT_EQ(playsOf(s.target).back().pitch, 0.5f);
        click(s.handler);
        EXPECT_FALSE(s.flag());
        EXPECT_EQ(picture.sprite.name, "magnet_off");
        EXPECT_FALSE(sound.isPlaying());
        EXPECT_TRUE(scene->*s.slot);  // a switch leaves its slot and button in place
        EXPECT_TRUE((scene->*s.button)->activeSelf());
    }
}

// The button shows the selected object's state: a second helicopter, still off, selected
// after the first was switched on; a bell switched on by the switch on it.
TEST_F(LauncherTest, SwitchButtonsShowTheStateOfTheObjectTheyAreShownFor) {
    Object& first = spawn("tank6", {-6, 1.2f});
    Object& second = spawn("tank6", {6, 1.2f});
    const UiImage& heliPicture = *scene->heliButton->getComponent<UiImage>();
    select(first, &display::globalHeli, &display::heliButton);
    click("OnClickHeli");
    frames(1);
    EXPECT_EQ(heliPicture.sprite.name, "magnet_on");
    select(second, &display::globalHeli, &display::heliButton);
    // Selecting only changes the slot and shows the button; the picture catches up during the next
    // frame, without a click.
    frames(1);
    EXPECT_EQ(heliPicture.sprite.name, "magnet_off");

    Object& bell = spawn("zvono", {0, 0});
    const UiImage& ringPicture = *scene->ringButton->getComponent<UiImage>();
    select(bell, &display::globalRing, &display::ringButton);
    // The flag is set directly, so the launcher's handler never runs and the picture has to follow
    // the bell's own state.
    bell.getComponent<Ring>()->prekidac = true;
    frames(1);
    EXPECT_EQ(ringPicture.sprite.name, "magnet_on");
    EXPECT_EQ(world.faults.total(), 0);
}

// Without its pictures the button still switches the helicopter; the fault is logged.
TEST_F(LauncherTest, SwitchWithoutItsPicturesStillSwitches) {
    // With the list empty there is no picture for either state.
    scene->magnetOn.clear();
    Object& heli = spawn("tank6", {0, 1.2f});
    select(heli, &display::globalHeli, &display::heliButton);
    click("OnClickHeli");
    EXPECT_TRUE(heli.getComponent<Heli>()->turnedOn);
    EXPECT_TRUE(heli.getComponent<AudioSource>()->isPlaying());
    // The click is a plain call here, so the handler itself contains the picture fault and logs it
    // under this name. The helicopter's flag and sound are therefore still switched.
    EXPECT_EQ(world.faults.countAt("Launchers buttonGlobalGO.toggle"), 1);
}

}  // namespace sb::test
