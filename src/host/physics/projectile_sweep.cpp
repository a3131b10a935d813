#include "host/physics/projectile_sweep.h"

#include <algorithm>

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "host/physics/rigidbody.h"

namespace sb {

namespace {

b2Sweep sweepOf(const b2Body& b, b2Vec2 c0, float a0, b2Vec2 c1, float a1) {
    b2Sweep s;
    s.localCenter = b.GetLocalCenter();
    s.c0 = c0;
    s.a0 = a0;
    s.c = c1;
    s.a = a1;
    s.alpha0 = 0;
    return s;
}

}  // namespace

void ProjectileSweep::begin(const std::vector<RigidBody*>& projectiles) {
    starts_.clear();
    for (const RigidBody* rb : projectiles)
        if (b2Body* b = rb->body(); b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake())
            starts_.push_back({b, b->GetWorldCenter().x, b->GetWorldCenter().y, b->GetAngle()});
}

int ProjectileSweep::end(b2ContactFilter& filter) {
    int moved = 0;
    for (const Start& s : starts_) {
        b2Body* b = s.body;
        b2Vec2 c0(s.cx, s.cy), c1 = b->GetWorldCenter();
        float a1 = b->GetAngle();
        // Resting or barely moving: the discrete step misses nothing.
        if ((c1 - c0).Length() < b2_linearSlop) continue;
        b2Sweep mine = sweepOf(*b, c0, s.angle, c1, a1);
        b2Transform x0;
        mine.GetTransform(&x0, 0);
        float firstTouch = 1;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            b2AABB from, to, swept;
            f->GetShape()->ComputeAABB(&from, x0, 0);
            f->GetShape()->ComputeAABB(&to, b->GetTransform(), 0);
            swept.Combine(from, to);
            // Box2D keeps a contact for every pair of fixtures it may let collide whose
            // boxes (its own, grown by the step's travel) meet, and it has just found the
            // new ones: what this fixture can have crossed is among its contacts.
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
                b2Contact& c = *e->contact;
                const bool mineIsA = c.GetFixtureA() == f;
                if (!mineIsA && c.GetFixtureB() != f) continue;
                // Touching when the step began: the solver has already held the two apart.
                if (c.IsTouching()) continue;
                b2Fixture* other = mineIsA ? c.GetFixtureB() : c.GetFixtureA();
                const int child = mineIsA ? c.GetChildIndexB() : c.GetChildIndexA();
                if (other->IsSensor() || !b2TestOverlap(swept, other->GetAABB(child))) continue;
                if (!filter.ShouldCollide(f, other)) continue;
                const b2Body* ob = other->GetBody();
                b2TOIInput in;
                in.proxyA.Set(f->GetShape(), 0);
                in.proxyB.Set(other->GetShape(), child);
                in.sweepA = mine;
                in.sweepB = sweepOf(*ob, ob->GetWorldCenter(), ob->GetAngle(), ob->GetWorldCenter(), ob->GetAngle());
                in.tMax = firstTouch;
                b2TOIOutput out;
                b2TimeOfImpact(&out, &in);
                // Touching at the start is the discrete step's business, not a pass-through.
                if (out.state == b2TOIOutput::e_touching && out.t > 0 && out.t < firstTouch) firstTouch = out.t;
            }
        }
        if (firstTouch >= 1) continue;
        b2Transform at;
        mine.GetTransform(&at, firstTouch);
        b->SetTransform(at.p, mine.a0 + (mine.a - mine.a0) * firstTouch);
        ++moved;
    }
    starts_.clear();
    return moved;
}

}  // namespace sb
