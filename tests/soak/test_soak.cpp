// The soak: minutes of game time of random play in the sandbox, through the program's own
// session and script player: presses, drags and releases, touches, keys, clicks on the
// buttons shown at that moment and spawns of every template. Faults from content are
// allowed (play goes on after them); what must hold is that nothing crashes, nothing is
// reported by the sanitizers of the sanitizer build, every transform stays finite and
// the number of objects stays bounded.
//
// STICKBOX_SOAK_SECONDS sets the game time (default 180); STICKBOX_SOAK_SEED the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "app/session.h"
#include "host/camera.h"
#include "host/random.h"
#include "frontend/ui/button.h"
#include "frontend/ui/ui_layout.h"

namespace sb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Resident memory in MiB, for the figures a long soak prints (growth is read from them,
// not asserted: it depends on the allocator and the build).
double residentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

bool inTemplate(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (o->isTemplate()) return true;
    return false;
}

int sceneObjects(const World& world) {
    int n = 0;
    for (Object* o : world.objects()) n += !inTemplate(*o);
    return n;
}

int hierarchySize(const Object& o) {
    int n = 1;
    for (const Object* c : o.children()) n += hierarchySize(*c);
    return n;
}

// Random input, one frame at a time, as script events for the session's player: the
// soak goes through the same door as scripted play.
class RandomPlayer {
public:
    RandomPlayer(Session& s, std::uint64_t seed) : s_(s), random_(seed) {
        for (const std::string& name : s.content.templateNames()) templates_.push_back(name);
    }

    // Queues this frame's events. `roomForSpawns`: whether spawning may add objects.
    void queueFrame(bool roomForSpawns) {
        const int frame = static_cast<int>(s_.world.time.frameCount()) + 1;
        pointerGesture(frame);
        touchGesture(frame);
        if (chance(1.0f / 240)) key(frame, "a");  // the time-scale key
        if (chance(1.0f / 400)) key(frame, pick({"b", "space", "left shift", "z", "1"}));
        if (chance(1.0f / 3000)) key(frame, "escape");
        if (!pointerBusy_ && !clickReleasing_ && chance(1.0f / 45)) clickSomeButton(frame);
        if (roomForSpawns && chance(1.0f / 80) && !templates_.empty()) spawn(frame);
    }

    int spawns = 0, clicks = 0, presses = 0;

private:
    bool chance(float p) { return random_.value() < p; }
    const char* pick(std::initializer_list<const char*> names) {
        return names.begin()[random_.range(0, static_cast<int>(names.size()))];
    }
    Vec2 somewhereOnScreen() {
        const Screen& sc = s_.world.screen;
        return {random_.range(0.0f, static_cast<float>(sc.width)), random_.range(0.0f, static_cast<float>(sc.height))};
    }
    ScriptEvent event(int frame, ScriptAction action) {
        ScriptEvent e;
        e.frame = frame;
        e.action = action;
        e.index = counter_++;
        return e;
    }
    void at(int frame, ScriptAction action, Vec2 screen, int touchId = 0) {
        ScriptEvent e = event(frame, action);
        e.point = {false, screen};
        e.touchId = touchId;
        s_.script.add(std::move(e));
    }
    void key(int frame, const char* name) {
        ScriptEvent e = event(frame, ScriptAction::Key);
        e.key = name;
        s_.script.add(std::move(e));
    }

    // Press, drag toward a goal for a while, release; now and then press and release in
    // the same frame.
    void pointerGesture(int frame) {
        if (clickReleasing_) {  // the player lets go of the click this frame
            clickReleasing_ = false;
            return;
        }
        if (!pointerBusy_) {
            if (!chance(1.0f / 50)) return;
            pointer_ = somewhereOnScreen();
            at(frame, ScriptAction::PointerDown, pointer_);
            ++presses;
            pointerLeft_ = random_.range(0, 150);
            pointerGoal_ = somewhereOnScreen();
            if (pointerLeft_ == 0) return at(frame, ScriptAction::PointerUp, pointer_);
            pointerBusy_ = true;
            return;
        }
        pointer_ += (pointerGoal_ - pointer_) * 0.08f;
        if (--pointerLeft_ > 0) return at(frame, ScriptAction::PointerMove, pointer_);
        at(frame, ScriptAction::PointerUp, pointer_);
        pointerBusy_ = false;
    }

    // A second finger's worth of touches (ids 2 and up, so the mouse-like pointer and a
    // touch can overlap as they do on a touch screen).
    void touchGesture(int frame) {
        if (touchLeft_ == 0) {
            if (!chance(1.0f / 200)) return;
            touch_ = somewhereOnScreen();
            touchId_ = random_.range(2, 5);
            touchLeft_ = random_.range(1, 90);
            return at(frame, ScriptAction::TouchBegan, touch_, touchId_);
        }
        touch_ += Vec2(random_.range(-12.0f, 12.0f), random_.range(-12.0f, 12.0f));
        if (--touchLeft_ > 0) return at(frame, ScriptAction::TouchMoved, touch_, touchId_);
        at(frame, chance(0.1f) ? ScriptAction::TouchCancelled : ScriptAction::TouchEnded, touch_, touchId_);
    }

    // Any button shown now that a click can reach.
    void clickSomeButton(int frame) {
        std::vector<UiNode> nodes;
        collectUi(s_.world, nodes);
        std::vector<std::string> names;
        for (const UiNode& n : nodes) {
            Button* b = n.object->getComponent<Button>();
            if (!b || !b->isActiveAndEnabled() || !b->interactable) continue;
            const std::string path = n.object->parent() ? n.object->parent()->name() + "/" + n.object->name()
                                                        : n.object->name();
            std::string why;
            if (clickPoint(s_.world, path, why)) names.push_back(path);
        }
        if (names.empty()) return;
        ScriptEvent e = event(frame, ScriptAction::Click);
        e.object = names[static_cast<std::size_t>(random_.range(0, static_cast<int>(names.size())))];
        s_.script.add(std::move(e));
        clickReleasing_ = true;
        ++clicks;
    }

    void spawn(int frame) {
        Camera* camera = s_.world.mainCamera();
        if (!camera) return;
        ScriptEvent e = event(frame, ScriptAction::Spawn);
        e.templateName = templates_[static_cast<std::size_t>(random_.range(0, static_cast<int>(templates_.size())))];
        e.point = {true, camera->screenToWorld(somewhereOnScreen())};
        s_.script.add(std::move(e));
        ++spawns;
    }

    Session& s_;
    Random random_;
    std::vector<std::string> templates_;
    std::size_t counter_ = 0;
    bool pointerBusy_ = false, clickReleasing_ = false;
    int pointerLeft_ = 0;
    Vec2 pointer_, pointerGoal_;
    int touchLeft_ = 0, touchId_ = 2;
    Vec2 touch_;
};

TEST(Soak, MinutesOfRandomPlayStayWhole) {
    const double gameSeconds = envNumber("STICKBOX_SOAK_SECONDS", 180);
    const auto seed = static_cast<std::uint64_t>(envNumber("STICKBOX_SOAK_SEED", 11));

    Options o;
    o.headless = true;
    o.seed = seed;
    o.dataDir = ::testing::TempDir() + "stickbox_soak";
    std::filesystem::create_directories(o.dataDir);
    std::vector<std::string> errors;
    std::unique_ptr<Session> s = Session::open(o, errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    World& world = s->world;
    // The sandbox when the content has it, else the first scene.
    const int scene = std::max(0, world.sceneIndex(kSandboxScene));
    world.openScene(scene);
    const std::string playScene = world.sceneName();  // spawns happen here only, as cells are here only

    // Spawns stop while the scene holds this many objects more than it started with; the
    // game's own objects (effects, shards, blood) come on top, but must come and go.
    int largestTemplate = 1;
    for (const std::string& name : s->content.templateNames())
        if (const Object* t = world.findTemplate(name)) largestTemplate = std::max(largestTemplate, hierarchySize(*t));
    const int baseline = sceneObjects(world);
    const int spawnRoom = std::max(300, 8 * largestTemplate);
    const int bound = baseline + spawnRoom + largestTemplate + 1000;

    RandomPlayer player(*s, seed);
    int most = 0, quits = 0;
    std::int64_t frames = 0;
    double rssAfterAMinute = 0, rssMost = 0, nextReport = 300;
    // Slow motion makes a frame's game time as small as a quarter of a real frame, so the
    // frame cap follows the game time asked for: a run that never reaches it is a fault
    // (time stuck), not a long soak.
    constexpr double kSlowestTimeScale = 0.25;
    const auto frameCap = static_cast<std::int64_t>(std::ceil(gameSeconds / (kFrame * kSlowestTimeScale))) + 600;
    while (world.time.time() < gameSeconds && frames < frameCap) {
        const int count = sceneObjects(world);
        most = std::max(most, count);
        ASSERT_LE(count, bound) << "objects keep piling up by frame " << frames;
        world.input.beginFrame();
        player.queueFrame(count < baseline + spawnRoom && world.sceneName() == playScene);
        const FrameEnd end = s->frame(kFrame);
        ASSERT_NE(end, FrameEnd::ScriptError) << s->error();
        if (end == FrameEnd::Quit) {  // Escape on the menu: start again in the sandbox
            ++quits;
            world.openScene(scene);
        }
        ++frames;
        if (rssAfterAMinute == 0 && world.time.time() >= 60) rssAfterAMinute = residentMiB();
        if (frames % 600 == 0) rssMost = std::max(rssMost, residentMiB());
        // Every five minutes of game time, where memory stands beside the busiest the room has been.
        if (world.time.time() >= nextReport) {
            std::printf("soak: %5.0f s: %.1f MiB resident, %.1f MiB allocated, %d objects now, at most %d so far\n",
                        world.time.time(), residentMiB(), static_cast<double>(mallinfo2().uordblks) / (1 << 20), count,
                        most);
            nextReport += 300;
        }
        if (frames % 600 == 0)
            for (Object* obj : world.objects()) {
                const Vec2 p = obj->position();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(obj->rotation())) << obj->name();
            }
    }
    EXPECT_GE(world.time.time(), gameSeconds);
    // The random play did reach the game: things were pressed, clicked and made.
    EXPECT_GT(player.presses, 50);
    EXPECT_GT(player.spawns, 20);
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("mostObjects", most);
    std::printf("soak: %lld frames, %.0f s of game time, %d presses, %d clicks, %d spawns, %d quits, "
                "at most %d objects (baseline %d), %zu fault places\n",
                static_cast<long long>(frames), world.time.time(), player.presses, player.clicks, player.spawns, quits,
                most, baseline, world.faults.entries().size());
    if (rssAfterAMinute > 0) {
        const double end = residentMiB();
        std::printf("soak: resident memory %.1f MiB after the first minute of game time, %.1f MiB at the end "
                    "(%+.1f %%), at most %.1f MiB\n",
                    rssAfterAMinute, end, 100 * (end - rssAfterAMinute) / rssAfterAMinute, std::max(rssMost, end));
    }
    // Faults are allowed, but worth reading: each place once, with its count.
    for (const auto& f : world.faults.entries()) std::printf("  fault x%d: %s\n", static_cast<int>(f.count), f.where.c_str());
    EXPECT_EQ(s->finish(o), 0);
}

}  // namespace
}  // namespace sb
