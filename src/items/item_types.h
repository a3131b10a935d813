#pragma once
// The item families' component types, one registration list per family.
namespace sb {

class TypeRegistry;

void registerExplosives(TypeRegistry& registry);   // items/explosives
void registerElectric(TypeRegistry& registry);     // items/weapons: coils, electric objects, sparks
void registerHeldWeapons(TypeRegistry& registry);  // items/weapons: held items and their bullets
void registerItemControls(TypeRegistry& registry); // items: switches drawn on items

inline void registerItemTypes(TypeRegistry& registry) {
    registerExplosives(registry);
    registerElectric(registry);
    registerHeldWeapons(registry);
    registerItemControls(registry);
}

}  // namespace sb
