#include "items/appliances/appliance.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/handheld/contact_effect.h"

namespace sb {

void Appliance::hurtPart(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part) || !on_) return;
    if (cooldown_ && !*cooldown_) return;
    stick& figure = *require(owningFigure(part), "the stick owning the body part");
    if (kind_.mustStand && !figure.stay) return;

    if (kind_.hurt == ApplianceHurt::WithSound)
        figure.minusHealthWithSound(kind_.damage);
    else
        figure.minusHealth(kind_.damage);
    extras(figure);

    if (cooldown_) {
        *cooldown_ = false;
        startCooldown();
    }
}

void Appliance::extras(stick& figure) {
    switch (kind_.extra) {
        case ApplianceExtra::None:
            break;
        case ApplianceExtra::CryAndOwnSound:
            cry(figure);
            playItemSound(*this);
            break;
        case ApplianceExtra::CryWhenQuiet: {
            const AudioSource& voice = *require(figure.getComponent<AudioSource>(), "the figure's sound source");
            if (!voice.isPlaying()) cry(figure, CryPitch::Unchanged);
            break;
        }
    }
}

// ---------------------------------------------------------------- Toilet

void Toilet::StartPrekidac() {
    if (prekidac) return;  // a running flush is not restarted or lengthened
    Object& flush = *object().child(0);  // faults without one, before anything changes
    WaitAndPrekidac();
    flush.setActive(true);
    prekidac = true;
}

Routine Toilet::WaitAndPrekidac() {
    co_await wait(kFlushSeconds);
    // The flag drops even when content lost the flush meanwhile, so the toilet can flush again.
    if (object().childCount() > 0) object().child(0)->setActive(false);
    prekidac = false;
}

Routine Toilet::WaitAndMinus() {
    co_await wait(kToiletKind.cooldown);
    minus = true;
}

// ---------------------------------------------------------------- the cooldowns

Routine Durbin::WaitAndCanMinus() {
    co_await wait(kDurbinKind.cooldown);
    canMinus = true;
}

Routine Ring::WaitAndMinus() {
    co_await wait(kRingKind.cooldown);
    minus = true;
}

// They hear stays from body parts only: the physics passes over whatever else of a heap
// lies in their triggers.
void registerHurtingAppliances(TypeRegistry& r) {
    r.add<Toilet>("Toilet")
        .staysFrom(isBodyPart)
        .field("prekidac", &Toilet::prekidac)
        .operation("StartPrekidac", &Toilet::StartPrekidac);
    r.add<Durbin>("Durbin").staysFrom(isBodyPart).field("prekidac", &Durbin::prekidac);
    r.add<Alarm>("Alarm").staysFrom(isBodyPart).field("alarmOn", &Alarm::alarmOn);
    r.add<Ring>("Ring").staysFrom(isBodyPart).field("prekidac", &Ring::prekidac);
    r.add<Kasetofon>("Kasetofon").staysFrom(isBodyPart).field("prekidac", &Kasetofon::prekidac);
}

}  // namespace sb
