// The scene controller's tables that items of later families read and that the shipped
// sandbox leaves empty (or short): a read past their end is a counted fault of the reader,
// the frame goes on, and nothing else breaks.
#include <functional>

#include "assets/content/content.h"
#include "figures/figure_fixture.h"
#include "scene/entry.h"

namespace sb::test {
namespace {

struct TableReader : Component {
    std::function<void(const display&)> read;
    int readsDone = 0;
    void update() override {
        read(*world().mainCamera()->getComponent<display>());
        ++readsDone;  // never reached when the read faults
    }
};

class DisplayTablesTest : public GameTest {
protected:
    DisplayTablesTest() {
        types().add<TableReader>("TableReader");
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
        world.openScene(world.sceneIndex("SampleScene"));
        frames(2);
    }
    ContentLibrary library;
};

TEST_F(DisplayTablesTest, ReadingAnEmptyTableIsACountedFaultNeverACrash) {
    struct Case {
        const char* table;
        std::function<void(const display&)> read;
    };
    const Case cases[] = {
        {"magnetOn", [](const display& d) { (void)entry(d.magnetOn, 0, "magnetOn"); }},
        {"spritesMinobacacRaketa", [](const display& d) { (void)entry(d.spritesMinobacacRaketa, 1, "spritesMinobacacRaketa"); }},
        {"luk", [](const display& d) { (void)entry(d.luk, 0, "luk"); }},
        {"beer", [](const display& d) { (void)entry(d.beer, 2, "beer"); }},
        {"skakaonica", [](const display& d) { (void)entry(d.skakaonica, 0, "skakaonica"); }},
        {"plateT", [](const display& d) { (void)entry(d.plateT, 0, "plateT"); }},
        {"sounds", [](const display& d) { (void)entry(d.sounds, 4, "sounds"); }},  // the fifth of four
        {"heklicaCopy", [](const display& d) { (void)d.heklicaCopy->name(); }},
        {"blicFotoaparat", [](const display& d) { (void)d.blicFotoaparat->name(); }},
    };
    const display& d = *world.mainCamera()->getComponent<display>();
    ASSERT_EQ(d.sounds.size(), 4u);
    const std::int64_t framesBefore = world.time.frameCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Object* probe = world.createObject(std::string("reader of ") + c.table);
        auto* reader = probe->addComponent<TableReader>();
        reader->read = c.read;
        const std::int64_t before = world.faults.total();
        frames(3);
        EXPECT_EQ(world.faults.total() - before, 3);  // once a frame, counted
        EXPECT_EQ(reader->readsDone, 0);
        world.destroy(probe);
        frames(1);
    }
    EXPECT_EQ(world.time.frameCount() - framesBefore, 4 * static_cast<std::int64_t>(std::size(cases)));
    EXPECT_NE(world.findByName("Main Camera"), nullptr);
}

}  // namespace
}  // namespace sb::test
