#include "items/item_types.h"
#include "items/weapons/arrow.h"
#include "items/weapons/bullet_release.h"
#include "items/weapons/gun.h"
#include "items/weapons/metak1.h"
#include "items/weapons/metak_col.h"
#include "items/weapons/puska.h"
#include "items/weapons/samostrel.h"

namespace sb {

void registerHeldWeapons(TypeRegistry& r) {
    registerPuska(r);  // and RaketaWeapon, the rocket launcher's mark
    registerMetakCol(r);
    registerMetak1(r);
    registerBulletRelease(r);
    registerSamostrel(r);  // the crossbow
    registerArrow(r);
    registerGun(r);  // the laser guns
}

}  // namespace sb
