#pragma once
// The camera item. Its shutter (the switch drawn on the camera, bound to `TakePhoto`)
// shows the scene controller's camera flash `blicFotoaparat`, clicks, and hides the flash
// one second of game time later.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Fotoaparat final : public Component {
public:
    static constexpr float kFlashSeconds = 1;

    // Shows the flash and starts WaitAndDisableBlic; a photo taken while the flash still
    // shows keeps it up for a whole second from this one.
    void TakePhoto();

    // A camera removed or put away while its flash shows takes the flash with it: the
    // routine that would hide it stops with the camera, and the screen would stay white.
    void onDisable() override;
    void onDestroy() override;

private:
    Routine WaitAndDisableBlic();
    void hideFlash();

    bool flashShown_ = false;  // this camera's flash is up and its routine waits
};

void registerFotoaparat(TypeRegistry& registry);

}  // namespace sb
