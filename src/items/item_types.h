#pragma once
// The item families' component types: each family registers its own in one function,
// defined in src/items/<family>/register.cpp. This is the list of families, in order.
namespace sb {

class TypeRegistry;

void registerItemControls(TypeRegistry& registry); // items/common: switches on items, effect animations
void registerExplosives(TypeRegistry& registry);   // items/explosives: bombs, barrels, shells
void registerElectric(TypeRegistry& registry);     // items/electric: coils, electric objects, sparks
void registerHeldWeapons(TypeRegistry& registry);  // items/weapons: held items, guns and their rounds
void registerHandheld(TypeRegistry& registry);     // items/handheld: contact items' switches
void registerSyringes(TypeRegistry& registry);     // items/syringes: what a held syringe injects
void registerHousehold(TypeRegistry& registry);    // items/household: blunt items, wearables, food and drink
void registerAppliances(TypeRegistry& registry);   // items/appliances: appliances and traps that hurt, the camera
void registerFire(TypeRegistry& registry);         // items/fire: the burning barrel, its smoke and flames
void registerSpinning(TypeRegistry& registry);     // items/spinning: fans, windmills, spinners, mixers
void registerFliers(TypeRegistry& registry);       // items/fliers: helicopters and their rotors, the mortar
void registerLaunchers(TypeRegistry& registry);    // items/launchers: the scene-wide launcher buttons
void registerVehicles(TypeRegistry& registry);     // items/vehicles: switch-started vehicles, driving tanks, the mine cart
void registerBlades(TypeRegistry& registry);       // items/blades: saws, crushers, propellers, scanners, spikes
void registerHeavy(TypeRegistry& registry);        // items/heavy: heavy objects, plates, coins, the big doll
void registerCreatures(TypeRegistry& registry);    // items/creatures: the alien bugs, the robot
void registerMachinery(TypeRegistry& registry);    // items/machinery: the lift, shock absorber, sewing machine, cars
void registerMachines(TypeRegistry& registry);     // items/machines: the chimney, the truck, the printer
void registerCarriers(TypeRegistry& registry);     // items/carriers: conveyor belts, the jump ramp, the carousel

inline void registerItemTypes(TypeRegistry& registry) {
    registerExplosives(registry);
    registerElectric(registry);
    registerHeldWeapons(registry);
    registerHandheld(registry);
    registerSyringes(registry);
    registerHousehold(registry);
    registerAppliances(registry);
    registerFire(registry);
    registerSpinning(registry);
    registerFliers(registry);
    registerLaunchers(registry);
    registerVehicles(registry);
    registerBlades(registry);
    registerHeavy(registry);
    registerCreatures(registry);
    registerMachinery(registry);
    registerMachines(registry);
    registerCarriers(registry);
    registerItemControls(registry);
}

}  // namespace sb
