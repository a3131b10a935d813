#pragma once
// A world with the host and front-end types, a main camera, a 1920x1080 reference canvas
// and the UI pointer installed; shorthands for UI objects and pointer frames.
#include <gtest/gtest.h>

#include "host/camera.h"
#include "frontend/frontend_types.h"
#include "host/host_types.h"
#include "host/reflect_builder.h"
#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/ui_pointer.h"
#include "host/world.h"

namespace sb::test {

// Counts the calls a button makes and the pointer events its object gets.
struct Counter : Component {
    int bumps = 0, enters = 0, overs = 0, exits = 0, downs = 0, ups = 0;
    void bump() { ++bumps; }
    void onPointerEnter() override { ++enters; }
    void onPointerOver() override { ++overs; }
    void onPointerExit() override { ++exits; }
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        registerHostTypes(types());
        registerFrontendTypes(types());
        types().add<Counter>("Counter").operation("bump", &Counter::bump);
        setScreen(1920, 1080);
        Object* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        installUi(world);
    }

    void setScreen(int w, int h) { world.screen = {w, h}; }

    struct Layout {
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{}, size{100, 100};
    };
    Object* rect(const std::string& name, const Layout& l, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent ? parent : canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        rt->setAnchorMin(l.anchorMin);
        rt->setAnchorMax(l.anchorMax);
        rt->setPivot(l.pivot);
        rt->setAnchoredPosition(l.position);
        rt->setSizeDelta(l.size);
        return o;
    }
    // A button with an image, bound to `bump` of the returned counter's object.
    Button* button(const std::string& name, const Layout& l, Counter*& target, Object* parent = nullptr) {
        Object* o = rect(name, l, parent);
        o->addComponent<UiImage>()->color = {0.2f, 0.5f, 0.9f, 1};
        Object* t = world.createObject(name + " target");
        target = t->addComponent<Counter>();
        auto* b = o->addComponent<Button>();
        b->target = t;
        b->component = "Counter";
        b->operation = "bump";
        return b;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    enum class Press { None, Down, Up, Click };
    void frameAt(Vec2 p, Press press = Press::None) {
        world.input.beginFrame();
        world.input.movePointer(p);
        if (press == Press::Down || press == Press::Click) world.input.pressPointer(p);
        if (press == Press::Up || press == Press::Click) world.input.releasePointer(p);
        world.frame(kFrame);
    }
    // Press at `from`, move through `path`, release at the last point (or at `from`).
    void drag(Vec2 from, std::initializer_list<Vec2> path = {}) {
        frameAt(from, Press::Down);
        Vec2 last = from;
        for (Vec2 p : path) frameAt(last = p);
        frameAt(last, Press::Up);
    }

    World world{3};
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace sb::test
