#pragma once
// The toolbar: every toolbar, inventory-bar and item-list button carries cameraButton, and
// its click is bound to one of these operations. They set the scene controller's modes
// (zoom, pan, rope tool), clear the scene, cycle the background and the time scale, and
// open and close the inventory bar and the item list. Each button object fills in only
// the fields its own operation reads.
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class Camera;
class TypeRegistry;
class UiImage;
class display;

class cameraButton final : public Component {
public:
    Ref<UiImage> imageMove;              // the pan button's image
    std::vector<SpriteRef> moveSprites;  // 0: pan off, 1: pan on
    ObjectRef inventoryBG;               // the inventory bar's background
    ObjectRef bin;                       // the trash bin's screen object
    ObjectRef lineInventory;             // the bar's divider line
    Ref<Camera> camera;                  // the main camera, once a zoom or pan button is used
    ObjectRef invL1, invL2, invL3;       // the bar's page rows
    Ref<UiImage> img;                    // the rope button's image
    Color cGreen, cRed;                  // the rope button in tie and cut mode
    std::vector<SpriteRef> ropeSprites;  // 0: tie (and off), 1: cut
    bool over = false;                   // the pointer is over this button

    // Camera and tools.
    void onZoomInClick();
    void onZoomOutClick();
    void onMoveClick();
    void onRopeClick();
    // The scene.
    void onDeleteAllClick();
    void OnClickBg();
    void OnClickSlowButton();
    // The inventory bar and the item list.
    void onEnableInventoryClick();
    void onInventory1Click();
    void onInventory2Click();
    void onInventory3Click();
    void OnClickThingsButton();
    void OnClickXButton();
    // The one place the toolbar lets a due interstitial show.
    void callShowInit();

    void onPointerEnter() override { over = true; }
    void onPointerExit() override { over = false; }

    static constexpr float kZoomBy = 1.3f;

private:
    void zoom(bool& flag, float by);
    void showPage(display& d, int page);
};

void registerCameraButton(TypeRegistry& registry);

}  // namespace sb
