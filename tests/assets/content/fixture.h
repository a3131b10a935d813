#pragma once
// A scratch content directory per test, and a probe component whose fields cover every
// kind of value content can set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/assets.h"
#include "assets/content/content.h"
#include "host/host_types.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb::test {

struct Probe : Component {
    ObjectRef target;
    Ref<RigidBody> body;
    std::vector<ObjectRef> list;
    SpriteRef sprite;
    ClipRef clip;
    Color tint;
    float power = 0;
    int count = 0;
    std::string label;
};

inline void registerTestTypes() {
    registerHostTypes(types());
    types()
        .add<Probe>("Probe")
        .field("target", &Probe::target)
        .field("body", &Probe::body)
        .field("list", &Probe::list)
        .field("sprite", &Probe::sprite)
        .field("clip", &Probe::clip)
        .field("tint", &Probe::tint)
        .field("power", &Probe::power)
        .field("count", &Probe::count)
        .field("label", &Probe::label);
}

// A small sprite and sound every test directory starts with, so fields can name them.
constexpr const char* kPalette = R"({"ink": "#202830", "sun": [1, 0.8, 0.2]})";
constexpr const char* kDotSprite =
    R"({"shapes": [{"kind": "circle", "center": [0, 0], "radius": 0.5, "fill": "sun", "outline": "ink", "outlineWidth": 0.05}]})";
constexpr const char* kBeepSound =
    R"({"duration": 0.1, "layers": [{"source": "sine", "freq": 440, "duration": 0.1}]})";

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        registerTestTypes();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id too: two runs of one test at once (two builds, a rerun) must not
        // share files.
        dir = std::filesystem::path(::testing::TempDir()) / ("stickbox_content_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        write("palette.json", kPalette);
        write("sprites/dot.json", kDotSprite);
        write("sounds/beep.json", kBeepSound);
    }
    ~ContentTest() override { std::filesystem::remove_all(dir); }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // An error line as the loader writes it for a file of this directory.
    std::string at(const std::string& relative, const std::string& message) const {
        return (dir / relative).lexically_normal().string() + ": " + message;
    }
    std::string joined(const std::vector<std::string>& lines) const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::filesystem::path dir;
    World world{3};
    ContentLibrary library;
};

}  // namespace sb::test
