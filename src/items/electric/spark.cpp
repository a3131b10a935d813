/*
 * Makes sparks from the scene's template. The scattered form only picks a place and an angle and
 * hands them on, so it takes four random draws, the sprite being the last.
 */
#include "items/electric/spark.h"

#include "frontend/render/sprite_renderer.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

Object* makeSpark(World& world, Vec2 at, float rotation) {
    display& d = findDisplay(world);
    const Object& tmpl = *require(d.struja.get(), "the spark template (struja)");
    const SpriteRef& look = entry(d.strujaEffects, static_cast<std::size_t>(world.random.range(0, kSparkSprites)),
                                  "strujaEffects");
    Object* spark = world.instantiate(tmpl, Placement{at, 0.0f, nullptr, false});
    // The sprite is set while the copy is still inactive, so it never shows the template's own.
    require(spark->getComponent<SpriteRenderer>(), "sprite on the spark")->sprite = look;
    spark->setActive(true);
    spark->setRotation(rotation);
    return spark;
}

Object* makeScatteredSpark(World& world, Vec2 centre, Vec2 spread) {
    // Separate locals fix the order of the draws; C++ leaves the order of call arguments open.
    const float x = centre.x + world.random.range(-spread.x, spread.x);
    const float y = centre.y + world.random.range(-spread.y, spread.y);
    const float angle = world.random.range(0.0f, 360.0f);
    return makeSpark(world, {x, y}, angle);
}

}  // namespace sb
