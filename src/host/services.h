#pragma once
// What the running program supplies to the world beyond objects and physics: the sound
// device, the stored integers and the running platform. The front end fills it in at
// start; tests fill in what they need. Empty pointers mean "none here" and every user
// must cope (play silently, read defaults).
#include <string>

namespace sb {

class AudioDevice;
class Store;
struct Settings;
class FrameDrawer;

enum class PlatformKind { Desktop, Android, IPhone, Editor };
const char* platformName(PlatformKind kind);

struct Services {
    AudioDevice* audio = nullptr;
    Store* store = nullptr;
    class AdvertService* adverts = nullptr;  // none on the desktop (online/ads/advert_service.h)
    PlatformKind platform = PlatformKind::Desktop;
    std::string dataDir;  // where stored integers, settings and screenshots go
    const Settings* settings = nullptr;  // the settings file as read at start
    // The front end's frame drawer, where screen UI adds its drawing (render/frame_drawer.h).
    FrameDrawer* drawing = nullptr;
};

}  // namespace sb
