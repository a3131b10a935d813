#pragma once
// An inventory cell, a category tab of the item list, or the mirror switch. A cell makes
// a copy of its item template at the view's horizontal centre (spawn.h); a tab shows its
// category panel; the mirror switch flips the direction new items face.
#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class RectTransform;
class TypeRegistry;

class createInstance final : public Component {
public:
    Ref<RectTransform> rec;  // the cell's screen rectangle
    int row = 0, column = 0;
    int category = 0;        // 1, 2 or 3
    int itemNumber = 0;      // on a tab: the category panel (0..3) it shows
    ObjectRef realItem;      // the item template this cell makes
    ClipRef swish;           // played when the item is made

    void OnClickCreate();
    void OnClickMirror();
    void OnClickUiItem();

    void start() override;
    void onPointerEnter() override { over = true; }
    void onPointerExit() override { over = false; }

private:
    bool over = false;
    bool press = false;  // nothing sets it, so the cell never springs back to startedPos
    Vec2 pressPos, startedPos;
    int s = 0, s2 = 0;
};

void registerCreateInstance(TypeRegistry& registry);

}  // namespace sb
