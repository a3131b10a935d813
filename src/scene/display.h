#pragma once
// The scene controller on the main camera: the one shared registry of the sandbox. Every
// other component reaches it through findDisplay() and reads or writes its fields
// directly; its own behaviour is small (background at creation, figures collected before
// the first frame, the per-frame duties, three operations).
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class display final : public Component {
public:
    // Pointer and held object.
    ObjectRef mouseHinge;   // the pointer anchor (MouseHinge, rigid body, hinge joint)
    ObjectRef pressedInst;  // what the player presses and holds

    // Camera and time.
    bool zoomIn = false, zoomOut = false;
    bool move = false;
    bool pressedMove = false;
    float orthSize = 0;
    bool slowMotionGo = false;
    float slowMotionTimer = 0;
    ObjectRef zoomI, zoomO;
    float camHeight = 0;
    bool bannerHiden = false;

    // Registries. Entries of globalList stay when their object goes; delete-all clears it.
    std::vector<ObjectRef> globalList;
    int ropeMode = 0;  // 0 off, 1 tie, 2 cut
    ObjectRef preesedInstRope1, preesedInstRope2;
    std::vector<ObjectRef> ropeList, ropeList2;
    Color lineMaterial{1, 1, 1, 1};

    // Inventory.
    bool mirror = false;
    int invPage = 1;
    bool inventoryIsEnabled = true;
    Ref<AudioSource> audioSource;  // plays the sound of a newly made item
    ObjectRef invList;
    std::vector<ObjectRef> itemList;

    // Adverts and store.
    std::string globalGame;
    float adTimer = 0;
    bool adReady = false;

    // Scene-wide launcher slots and their buttons.
    ObjectRef globalRing, globalTank1, globalTank2, globalTank3, globalHeli, globalTank4,
        globalTank5, globalTank8;
    ObjectRef chestButton, ringButton, tank1Button, tank2Button, tank3Button, heliButton,
        tank4Button, tank5Button, tank8Button;

    // Templates and shared objects.
    ObjectRef zombie1Real, zombie2Real, zombie3Real;
    ObjectRef krvObject;  // blood splash
    ObjectRef explosion;
    ObjectRef struja;     // electric spark
    ObjectRef effectFolder;
    std::vector<ObjectRef> stickId;  // figure templates by a figure's myId
    std::vector<ObjectRef> plateT;
    ObjectRef heklicaCopy;
    ObjectRef blicFotoaparat;

    // Sprite and sound tables that items swap in.
    std::vector<SpriteRef> magnetOn, strujaEffects;
    std::vector<ClipRef> stickDead;  // cries; at least two
    std::vector<SpriteRef> spritesMinobacacRaketa, skakaonica, luk, beer;
    std::vector<ClipRef> sounds;

    // Background: walls and backdrop of backgrounds 1, 2, 3, and the button that cycles them.
    std::vector<ObjectRef> zid, bgs;
    ObjectRef bgButton;

    // Declared for complete records; no behaviour reads them.
    Vec2 pressedPosDiff;
    ObjectRef inventoryList;
    float adTimerForShowing = 0, timerForAdShowing = 0;
    ObjectRef globalChest, globalbusGo, busButton;
    bool lampaOn = false;
    ObjectRef musicZvucnik, lampaLight, zvucnik, sijalica, bgAndZidDark, invLines, invBG, xButton,
        cashBagMini, bugs;
    float camWidth = 0;
    int createWidthLine = 0, createHeightLine1 = 0, createHeightLine2 = 0, createHeightLine3 = 0;

    // The nearest active torso ("telo1") to `currentPos`; ties keep the first the host
    // lists; null when there is none.
    Object* getNearestStick(Vec2 currentPos) const;
    // Hides the launcher buttons (not busButton).
    void otherButtonsOff();
    // Shows the advert controller's interstitial and loads the next; nothing without one.
    void showAd();

    void awake() override;
    void start() override;
    void update() override;

private:
    friend void registerDisplay(TypeRegistry&);
    void applyBackground(int bg);
    void measureCamera();
    // The per-frame duties, in their order. The camera, time and banner duties live in
    // scene/camera_time.h, the rope upkeep in scene/ropes.h.
    void timeScaleKey();
    void bannerRule();
    void endSlowMotion();
    void advertPacing();
    void zoomOrPanStep();
    void ropeUpkeep();

    Vec2 pressedPos, cameraPos;  // where a pan drag began
};

// The scene controller: the `display` on the main camera. Faults when there is none.
display& findDisplay(World& world);

void registerDisplay(TypeRegistry& registry);

}  // namespace sb
