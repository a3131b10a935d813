// An animator written as content: its frames show in game time, triggers switch states,
// a state that does not loop goes on or holds, frame events call operations, and what
// content gets wrong is refused with the place it went wrong.
#include <filesystem>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "assets/content/content.h"
#include "fixture.h"
#include "frontend/render/animator.h"
#include "host/reflect_builder.h"

namespace sb::test {
namespace {

struct Biter : Component {
    int bites = 0, steps = 0;
    void bite() { ++bites; }
    void step() { ++steps; }
};

constexpr const char* kSprite = R"({"shapes": [{"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "#ffffff"}]})";

// A robot: stands, walks on "walk" (from anywhere), stops on "stay" (only from walking),
// and strikes on "attack1": three frames, the second of which bites, then back to standing.
constexpr const char* kRobot = R"({"name": "robot", "components": [
  {"type": "SpriteRenderer", "fields": {"sprite": "stand"}},
  {"type": "Biter"},
  {"type": "Animator", "fields": {
    "states": [
      {"name": "stand", "frames": [{"sprite": "stand", "duration": 1}]},
      {"name": "walk", "frames": [{"sprite": "walk1", "duration": 0.25}, {"sprite": "walk2", "duration": 0.25}],
       "events": [{"frame": 1, "component": "Biter", "operation": "step"}]},
      {"name": "attack1", "loop": false, "next": "stand",
       "frames": [{"sprite": "swing", "duration": 0.1}, {"sprite": "hit", "duration": 0.1}, {"sprite": "swing", "duration": 0.1}],
       "events": [{"frame": 1, "component": "Biter", "operation": "bite"}]},
      {"name": "fallen", "loop": false, "frames": [{"sprite": "swing", "duration": 0.1}, {"sprite": "stand", "duration": 0.1}]}],
    "transitions": [
      {"trigger": "walk", "to": "walk"},
      {"from": "walk", "trigger": "stay", "to": "stand"},
      {"trigger": "attack1", "to": "attack1"},
      {"trigger": "fall", "to": "fallen"}]}}]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        registerHostTypes(types());
        registerFrontendTypes(types());
        types().add<Biter>("Biter").operation("bite", &Biter::bite).operation("step", &Biter::step);
        // ctest runs the tests side by side: each writes its content in a folder of its own.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("stickbox_animator_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        for (const char* s : {"stand", "walk1", "walk2", "swing", "hit"}) write(std::string("sprites/") + s + ".json", kSprite);
        write("scenes/index.json", R"({"scenes": ["empty.json"]})");
        write("scenes/empty.json", R"({"name": "Empty", "objects": []})");
    }
    ~AnimatorTest() override { std::filesystem::remove_all(dir); }
    void write(const std::string& relative, const std::string& text) {
        const auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    Object* robot(const std::string& templ = kRobot) {
        write("templates/robot.json", templ);
        if (!library->load(dir)) return nullptr;
        EXPECT_TRUE(library->install(world));
        world.openScene(0);
        world.frame(0);
        return world.instantiate(*world.findTemplate("robot"));
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) world.frame(0.01f);
    }
    std::string sprite(Object* o) { return o->getComponent<SpriteRenderer>()->sprite.name; }

    std::filesystem::path dir;
    std::unique_ptr<ContentLibrary> library = std::make_unique<ContentLibrary>();
    World world{1};
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndFramesShowInGameTime) {
    Object* o = robot();
    ASSERT_TRUE(o) << ::testing::PrintToString(library->errorLines());
    auto* anim = o->getComponent<Animator>();
    auto* biter = o->getComponent<Biter>();
    run(0.05f);
    EXPECT_EQ(anim->state, "stand");

    anim->setTrigger("stay");  // no transition from standing: counted, dropped
    EXPECT_EQ(anim->state, "stand");
    anim->setTrigger("walk");
    EXPECT_EQ(anim->state, "walk");
    EXPECT_EQ(sprite(o), "walk1");
    run(0.3f);
    EXPECT_EQ(sprite(o), "walk2");
    EXPECT_EQ(biter->steps, 1);
    run(0.25f);
    EXPECT_EQ(sprite(o), "walk1");  // looped
    // Half speed: a frame lasts twice as long in real time.
    world.time.setTimeScale(0.5f);
    run(0.3f);
    EXPECT_EQ(sprite(o), "walk1");
    run(0.2f);
    EXPECT_EQ(sprite(o), "walk2");
    EXPECT_EQ(biter->steps, 2);
    world.time.setTimeScale(1);

    anim->setTrigger("stay");
    EXPECT_EQ(anim->state, "stand");
    EXPECT_EQ(anim->triggerCount, 3);
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopGoesOnOrHoldsAndCallsItsEventOnce) {
    Object* o = robot();
    ASSERT_TRUE(o) << ::testing::PrintToString(library->errorLines());
    auto* anim = o->getComponent<Animator>();
    auto* biter = o->getComponent<Biter>();
    run(0.01f);
    anim->setTrigger("attack1");
    run(0.15f);
    EXPECT_EQ(sprite(o), "hit");
    EXPECT_EQ(biter->bites, 1);
    run(0.2f);
    EXPECT_EQ(anim->state, "stand");  // its `next`
    EXPECT_EQ(biter->bites, 1);

    // One long frame (a third of a second) passes several frames: each one's event still runs.
    anim->setTrigger("attack1");
    world.frame(0.33f);
    EXPECT_EQ(biter->bites, 2);
    EXPECT_EQ(anim->state, "stand");

    anim->setTrigger("fall");
    run(1);
    EXPECT_EQ(anim->state, "fallen");  // no `next`: holds its last frame
    EXPECT_EQ(sprite(o), "stand");
}

TEST_F(AnimatorTest, ACopyStartsFromTheTemplatesStateAndAScriptedStateIsEntered) {
    Object* o = robot();
    ASSERT_TRUE(o) << ::testing::PrintToString(library->errorLines());
    auto* anim = o->getComponent<Animator>();
    run(0.01f);
    anim->setTrigger("walk");
    Object* copy = world.instantiate(*o);
    run(0.01f);
    EXPECT_EQ(copy->getComponent<Animator>()->state, "walk");  // copies take the fields as they are
    EXPECT_EQ(copy->getComponent<Animator>()->triggerCount, 1);

    // Writing the state (a script's set) enters it; an unknown one is a counted fault.
    anim->state = "attack1";
    run(0.01f);
    EXPECT_EQ(sprite(o), "swing");
    anim->state = "dance";
    run(0.05f);
    EXPECT_EQ(anim->state, "attack1");
    ASSERT_EQ(world.faults.entries().size(), 1u);
    EXPECT_EQ(world.faults.entries()[0].where, "robot(Clone) Animator.state: no state \"dance\"");
}

TEST_F(AnimatorTest, AnEventBoundToNothingIsACountedFaultAndPlayGoesOn) {
    std::string templ = kRobot;
    templ.replace(templ.find("\"operation\": \"bite\""), 19, "\"operation\": \"chew\"");
    Object* o = robot(templ);
    ASSERT_TRUE(o) << ::testing::PrintToString(library->errorLines());
    auto* anim = o->getComponent<Animator>();
    run(0.01f);
    anim->setTrigger("attack1");
    run(0.5f);
    EXPECT_EQ(anim->state, "stand");
    ASSERT_EQ(world.faults.entries().size(), 1u);
    EXPECT_EQ(world.faults.entries()[0].where,
              "robot(Clone) Animator.event: \"attack1\" frame 1: no operation \"Biter.chew\"");
}

TEST_F(AnimatorTest, BrokenStatesAreRefusedWithWhere) {
    struct Case { const char* from; const char* to; const char* error; };
    const Case cases[] = {
        {R"({"sprite": "walk2", "duration": 0.25})", R"({"sprite": "walk2", "duration": 0})", "states[1]: frames[1].duration: must be above 0"},
        {R"({"sprite": "walk2", "duration": 0.25})", R"({"sprite": "walk3", "duration": 0.25})", "no sprite \"walk3\""},
        {R"({"sprite": "walk2", "duration": 0.25})", R"({"sprite": "walk2", "time": 0.25})", "frames[1].time: unknown key"},
        {R"("frame": 1, "component": "Biter", "operation": "step")", R"("frame": 2, "component": "Biter", "operation": "step")",
         "no frame 2"},
        {R"("trigger": "walk", "to": "walk")", R"("trigger": "walk")", "to: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string templ = kRobot;
        const auto at = templ.find(c.from);
        ASSERT_NE(at, std::string::npos);
        templ.replace(at, std::strlen(c.from), c.to);
        library = std::make_unique<ContentLibrary>();
        EXPECT_EQ(robot(templ), nullptr);
        std::string errors;
        for (const std::string& line : library->errorLines()) errors += line + "\n";
        EXPECT_NE(errors.find("robot.json: components[2].fields."), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace sb::test
