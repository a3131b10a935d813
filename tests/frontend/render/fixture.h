/*
 * Sets up a small world and turns it into pixels for rendering tests. Each test gets its own 160
 * by 120 world with a main camera; place() adds sprites to it, and draw() collects them into a
 * draw list, renders that offscreen and returns the captured image. The sprites and colours here
 * are simple enough to predict single pixels.
 */
#pragma once
// A world with the host and front-end types registered, a main camera and helpers to
// place sprite renderers and draw the frame offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/camera.h"
#include "assets/sprite.h"
#include "frontend/frontend_types.h"
#include "host/host_types.h"
#include "host/reflect.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/sdl/renderer.h"
#include "host/world.h"

namespace sb::test {

// A sprite that cannot be parsed fails the test with the parser's message, and an empty sprite is
// returned so that the test can run on.
inline Sprite makeSprite(const char* json) {
    std::string error;
    auto s = parseSprite(nlohmann::json::parse(json), nullptr, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Sprite{};
}

// A white square of side 2 and a sprite whose left half is red and right half blue.
inline const Sprite& squareSprite() {
    // Static because renderers hold a pointer to the sprite, which must stay valid after this
    // call.
    static const Sprite s = makeSprite(
        R"({"name": "square", "shapes": [{"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "#ffffff"}]})");
    return s;
}
inline const Sprite& halvesSprite() {
    static const Sprite s = makeSprite(R"({"name": "halves", "shapes": [
        {"kind": "polygon", "points": [[-1,-1],[0,-1],[0,1],[-1,1]], "fill": "#ff0000"},
        {"kind": "polygon", "points": [[0,-1],[1,-1],[1,1],[0,1]], "fill": "#0000ff"}]})");
    return s;
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color kRedC{1, 0, 0, 1}, kGreenC{0, 1, 0, 1}, kBlueC{0, 0, 1, 1};
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};
// kBackground in bytes: 0.1 * 255 = 25.5 becomes 26, 0.2 gives 51, and 76.5 becomes 77.
constexpr Rgba8 kBackground8{26, 51, 77, 255};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerHostTypes(types());
        registerFrontendTypes(types());
        world = std::make_unique<World>(1);
        world->screen = {160, 120};
        Object* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        camera->orthographicSize = 5;  // 12 pixels per unit at 120 pixels high
        camera->backgroundColor = kBackground;
    }

    // The position is relative to the parent if one is given. A sprite passed in must outlive the
    // renderer.
    SpriteRenderer* place(Vec2 at, Color tint, const Sprite& sprite = squareSprite(), Object* parent = nullptr) {
        Object* o = world->createObject("thing", parent);
        o->setLocalPosition(at);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = {sprite.name, &sprite};
        r->color = tint;
        return r;
    }

    Image draw() {
        DrawList list;
        fillWorld(*world, list);
        auto r = Renderer::createOffscreen(world->screen.width, world->screen.height);
        EXPECT_TRUE(r);
        // Without a renderer the test has already failed; an empty image avoids using a null one.
        if (!r) return {};
        r->draw(list);
        auto img = r->capture();
        EXPECT_TRUE(img);
        return img ? *img : Image{};
    }

    std::unique_ptr<World> world;
    Camera* camera = nullptr;
};

}  // namespace sb::test
