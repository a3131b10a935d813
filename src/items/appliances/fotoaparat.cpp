/*
 * Raises the scene's flash object and lowers it again through hideFlash, reached from the timed
 * routine or from the lifecycle handlers, which act only while flashShown_ is set.
 */
#include "items/appliances/fotoaparat.h"

#include "host/camera.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/handheld/contact_effect.h"
#include "scene/display.h"

namespace sb {

void Fotoaparat::TakePhoto() {
    Object& flash = *require(findDisplay(world()).blicFotoaparat.get(), "the camera flash (blicFotoaparat)");
    // Drops the wait of an earlier photo: with one taken 0.6 s before, this flash would otherwise
    // go dark after 0.4 s.
    stopAllRoutines();
    flash.setActive(true);
    flashShown_ = true;
    WaitAndDisableBlic();
    playItemSound(*this);
}

Routine Fotoaparat::WaitAndDisableBlic() {
    co_await wait(kFlashSeconds);
    hideFlash();
}

void Fotoaparat::hideFlash() {
    flashShown_ = false;
    const World& w = world();
    // Unlike TakePhoto this demands nothing: with no camera, display or flash left, there is
    // nothing to hide.
    const display* scene = w.mainCamera() ? w.mainCamera()->getComponent<display>() : nullptr;
    Object* flash = scene ? scene->blicFotoaparat.get() : nullptr;
    if (flash && !flash->pendingRemoval()) flash->setActive(false);
}

// Deactivation (not removal: that is onDestroy, and a world being torn down sends neither).
void Fotoaparat::onDisable() {
    if (flashShown_ && !pendingRemoval()) hideFlash();
}

void Fotoaparat::onDestroy() {
    if (flashShown_) hideFlash();
}

void registerFotoaparat(TypeRegistry& r) { r.add<Fotoaparat>("Fotoaparat").operation("TakePhoto", &Fotoaparat::TakePhoto); }

}  // namespace sb
