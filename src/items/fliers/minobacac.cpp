#include "items/fliers/minobacac.h"

#include "frontend/audio/audio_source.h"
#include "frontend/render/sprite_renderer.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void minobacac::update() {
    if (!go) return;
    timer += time().deltaTime();
    // One step per frame: a long frame fires the first shell and leaves the second to the next.
    if (timer > kFirst && !isp1) {
        show(1);
        ispali1();
        isp1 = true;
    } else if (!isp2 && timer > kSecond) {
        show(2);
        ispali2();
        isp2 = true;
    } else if (timer > kReady) {
        show(0);
        isp2 = false;
        go = false;
        isp1 = false;
        timer = 0;
    }
}

void minobacac::ispali1() { fire(1); }
void minobacac::ispali2() { fire(-1); }

void minobacac::fire(float side) {
    const Object& shellTemplate = *require(raketa.get(), "the mortar's shell template (raketa)");
    const Vec2 at = object().position() + Vec2{kMuzzle.x * side, kMuzzle.y};
    Object* shell = world().instantiate(shellTemplate, Placement{at, 0.0f, nullptr, true});
    require(shell->getComponent<RigidBody>(), "rigid body on the mortar shell")->addForce({kPush.x * side, kPush.y});
    // Each shot thumps, when the mortar has a sound of its own.
    if (AudioSource* thump = getComponent<AudioSource>()) {
        thump->pitch = time().timeScale();
        thump->play();
    }
}

// A missing picture is logged and the volley goes on: the shells matter more than the look.
void minobacac::show(std::size_t picture) {
    try {
        require(getComponent<SpriteRenderer>(), "sprite renderer on the mortar")->sprite =
            entry(findDisplay(world()).spritesMinobacacRaketa, picture, "spritesMinobacacRaketa");
    } catch (const Fault& fault) {
        world().reportFault(&object(), "minobacac.update", fault.what());
    }
}

void registerMinobacac(TypeRegistry& r) {
    r.add<minobacac>("minobacac")
        .field("timer", &minobacac::timer)
        .field("go", &minobacac::go)
        .field("isp1", &minobacac::isp1)
        .field("isp2", &minobacac::isp2)
        .field("raketa", &minobacac::raketa)
        .operation("Fire", &minobacac::Fire);
}

}  // namespace sb
