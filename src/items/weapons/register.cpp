#include "items/item_types.h"
#include "items/weapons/bullet_release.h"
#include "items/weapons/metak1.h"
#include "items/weapons/metak_col.h"
#include "items/weapons/puska.h"

namespace sb {

void registerHeldWeapons(TypeRegistry& r) {
    registerPuska(r);  // and RaketaWeapon, the rocket launcher's mark
    registerMetakCol(r);
    registerMetak1(r);
    registerBulletRelease(r);
}

}  // namespace sb
