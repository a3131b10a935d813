#pragma once
// The mortar: a volley of two shells, the first up and to the right after a quarter of a
// second, the second up and to the left a quarter later, its picture changing with each
// shot; ready again one second after the volley began. The pictures are the scene
// controller's `spritesMinobacacRaketa`: 0 loaded, 1 after the first shot, 2 after both.
// The switch on the mortar starts a volley (`Fire`); nothing else sets `go`.
#include <cstddef>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class minobacac final : public Component {
public:
    static constexpr float kFirst = 0.25f;   // seconds of game time into the volley
    static constexpr float kSecond = 0.5f;
    static constexpr float kReady = 1.0f;
    static constexpr Vec2 kMuzzle{0.5f, 1};  // from the mortar, mirrored for the second shell
    static constexpr Vec2 kPush{200, 700};   // one step's force, mirrored likewise

    float timer = 0;     // time since the volley began
    bool go = false;     // a volley is running
    bool isp1 = false;   // the first shell has been fired
    bool isp2 = false;   // the second shell has been fired
    ObjectRef raketa;    // the shell template

    // Starts a volley; during one it changes nothing.
    void Fire() { go = true; }

    void update() override;

private:
    void ispali1();
    void ispali2();
    void fire(float side);
    void show(std::size_t picture);
};

void registerMinobacac(TypeRegistry& registry);

}  // namespace sb
