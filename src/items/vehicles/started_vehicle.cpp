/*
 * Runs the started vehicles on one flag: a start sets it and fixes the side, frames push while it
 * holds, and a timed routine clears it.
 */
#include "items/vehicles/started_vehicle.h"

#include "host/reflect_builder.h"
#include "items/vehicles/drive.h"

namespace sb {

void StartedVehicle::StartGo() {
    // Keeps starts from stacking stop routines, so an older one cannot cut a later run short.
    if (prekidac) return;
    WaitAndPrekidac();
    prekidac = true;
    side_ = facesRight(object());
}

Routine StartedVehicle::WaitAndPrekidac() {
    co_await wait(kRunSeconds);
    prekidac = false;
}

void StartedVehicle::update() {
    if (!prekidac) return;
    pushOwnBody(*this, {side_ ? kind_.fx : -kind_.fx, kind_.fy});
}

namespace {

// Each member is its own type for content, with the family's one field and operation.
template <class T>
void registerMember(TypeRegistry& r, const char* name) {
    // `T` inherits both members, so their pointers belong to `StartedVehicle` until cast to `T`.
    r.add<T>(name)
        .field("prekidac", static_cast<bool T::*>(&T::prekidac))
        .operation("StartGo", static_cast<void (T::*)()>(&T::StartGo));
}

}  // namespace

void registerStartedVehicles(TypeRegistry& r) {
    registerMember<Bicikla>(r, "Bicikla");
    registerMember<Kosacica>(r, "Kosacica");
    registerMember<Motor>(r, "Motor");
    registerMember<Segway>(r, "Segway");
    registerMember<Skuter>(r, "Skuter");
}

}  // namespace sb
