#pragma once
// Switchable appliances and traps that hurt a figure while one of its body parts is inside
// their trigger and they are switched on: the toilet, the telescope, the alarm, the bell
// and the cassette player. They are one behaviour, told once in `Appliance`, and differ
// only by the constants of their row in the table below and by the names of their fields.
//
// Nothing here switches them on: the toilet's flush is its own operation, the bell is
// toggled by its launcher button (or the switch drawn on it), and the others are switched
// by the switch on their template.
#include "host/component.h"

namespace sb {

class TypeRegistry;
class stick;

// How a member hurts: plain damage, or damage followed by a cry (the cry comes even when
// the figure's own cooldown blocks the damage).
enum class ApplianceHurt { Plain, WithSound };
// What a member does after the hurt.
enum class ApplianceExtra {
    None,
    CryAndOwnSound,  // a cry at the time scale's pitch, then the appliance's own sound
    CryWhenQuiet,    // a cry at the voice's own pitch, only if the figure is not crying yet
};

struct ApplianceKind {
    bool mustStand;   // only a standing figure is hurt
    float cooldown;   // seconds of the appliance's own cooldown, shared by all figures; 0: none
    float damage;
    ApplianceHurt hurt;
    ApplianceExtra extra;
};

// The family, one row a member.          stand  cooldown damage hurt                       extra
inline constexpr ApplianceKind kToiletKind{true, 0.4f, 3.0f, ApplianceHurt::WithSound, ApplianceExtra::None};
inline constexpr ApplianceKind kDurbinKind{true, 0.8f, 1.0f, ApplianceHurt::Plain, ApplianceExtra::CryAndOwnSound};
inline constexpr ApplianceKind kAlarmKind{true, 0.0f, 0.5f, ApplianceHurt::Plain, ApplianceExtra::CryWhenQuiet};
inline constexpr ApplianceKind kRingKind{true, 0.4f, 2.0f, ApplianceHurt::WithSound, ApplianceExtra::None};
inline constexpr ApplianceKind kKasetofonKind{false, 0.0f, 1.0f, ApplianceHurt::Plain, ApplianceExtra::None};

// The shared behaviour. It acts on every physics step of a trigger contact, the first one
// included, so a figure dropped into a running appliance is hurt as soon as it lands and a
// figure resting in one is hurt as soon as it is switched on. Members without a cooldown
// of their own are paced by the figure's 0.1 s damage cooldown alone.
class Appliance : public Component {
public:
    void onTriggerEnter(const Contact& contact) override { hurtPart(contact); }
    void onTriggerStay(const Contact& contact) override { hurtPart(contact); }

protected:
    // `on` is the member's switch flag; `cooldown` its own cooldown flag, or null.
    Appliance(const ApplianceKind& kind, const bool& on, bool* cooldown)
        : kind_(kind), on_(on), cooldown_(cooldown) {}
    // Members with a cooldown start the routine that reopens it.
    virtual void startCooldown() {}

private:
    void hurtPart(const Contact& contact);
    void extras(stick& figure);

    const ApplianceKind& kind_;
    const bool& on_;
    bool* cooldown_;
};

// The toilet: `StartPrekidac` (bound to the flush handle on its template) flushes it for
// 3.5 s, showing the flush drawn at its child 0; a running flush is neither restarted nor
// lengthened.
class Toilet final : public Appliance {
public:
    static constexpr float kFlushSeconds = 3.5f;

    bool prekidac = false;  // flushing

    Toilet() : Appliance(kToiletKind, prekidac, &minus) {}
    void StartPrekidac();

private:
    void startCooldown() override { WaitAndMinus(); }
    Routine WaitAndPrekidac();
    Routine WaitAndMinus();

    bool minus = true;  // the toilet's damage cooldown is open
};

// The telescope.
class Durbin final : public Appliance {
public:
    bool prekidac = false;

    Durbin() : Appliance(kDurbinKind, prekidac, &canMinus) {}

private:
    void startCooldown() override { WaitAndCanMinus(); }
    Routine WaitAndCanMinus();

    bool canMinus = true;
};

// The alarm: while it sounds it wears down every standing figure at it.
class Alarm final : public Appliance {
public:
    bool alarmOn = false;

    Alarm() : Appliance(kAlarmKind, alarmOn, nullptr) {}
};

// The bell ("zvono"): its launcher button toggles `prekidac`.
class Ring final : public Appliance {
public:
    bool prekidac = false;  // the bell rings

    Ring() : Appliance(kRingKind, prekidac, &minus) {}

private:
    void startCooldown() override { WaitAndMinus(); }
    Routine WaitAndMinus();

    bool minus = true;
};

// The cassette player: while it plays it hurts every figure at it, limp ones too.
class Kasetofon final : public Appliance {
public:
    bool prekidac = false;

    Kasetofon() : Appliance(kKasetofonKind, prekidac, nullptr) {}
};

void registerHurtingAppliances(TypeRegistry& registry);

}  // namespace sb
