// A figure in the sandbox is grabbed by any body part and hangs from the pointer.
#include <gtest/gtest.h>

#include <map>

#include "cli_fixture.h"

namespace sb::test {
namespace {

TEST(FigureDrag, APressOnATorsoLiftsTheWholeFigure) {
    const std::string dump = tempPath("drag_figure.json");
    Result r = runStickbox("--headless --scene SampleScene --frames 61 --script " + scriptPath("drag_figure.json") +
                           " --dump-state " + dump);
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = readJson(dump);
    ASSERT_FALSE(doc.is_discarded());
    std::map<long, nlohmann::json> byId;
    for (const auto& o : doc["objects"]) byId[o["id"].get<long>()] = o;
    int lifted = 0, standing = 0;
    for (const auto& o : doc["objects"]) {
        if (o["tag"] != "telo1") continue;
        const std::string figure = byId[o["parent"].get<long>()]["name"];
        const double y = o["position"][1].get<double>();
        if (figure == "Stick(Clone)") {
            ++lifted;
            EXPECT_NEAR(o["position"][0].get<double>(), -6, 0.3);  // hangs where the pointer is
            EXPECT_NEAR(y, 0.5, 0.3);
            EXPECT_TRUE(o["components"]["stickPress"]["press"].get<bool>());
        } else {
            ++standing;
            EXPECT_LT(y, -2.5) << figure;  // the others stay on the floor
        }
    }
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(standing, 2);
    EXPECT_TRUE(doc["faults"].empty()) << doc["faults"].dump();
}

}  // namespace
}  // namespace sb::test
