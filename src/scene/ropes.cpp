#include "scene/ropes.h"

#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "frontend/render/line_renderer.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

namespace {

template <class T> T* liveComponent(const Object& o) {
    for (Component* c : o.components())
        if (auto* t = dynamic_cast<T*>(c); t && !t->pendingRemoval()) return t;
    return nullptr;
}

// The line's points are kept in the spaces of the two ends, so that drawing follows the
// ends between physics steps; the upkeep still sets them to where the ends are.
void setEnds(LineRenderer& line, const Object& first, const Object& second) {
    line.setPosition(0, line.startObject ? line.startObject->inverseTransformPoint(first.position()) : first.position());
    line.setPosition(1, line.endObject ? line.endObject->inverseTransformPoint(second.position()) : second.position());
}

void tie(display& d, Object& first, Object& second) {
    auto* joint = first.addComponent<DistanceJoint>();
    joint->setEnableCollision(true);
    joint->setMaxDistanceOnly(true);
    joint->setConnectedAnchor({0, 0});  // both ends at the objects' origins
    joint->setConnectedBody(second.getComponent<RigidBody>());

    auto* line = first.addComponent<LineRenderer>();
    line->sortingLayer = SortingLayer::Ui;
    line->order = ropes::kLineOrder;
    line->startWidth = line->endWidth = ropes::kLineWidth;
    line->startColor = line->endColor = d.lineMaterial;  // white through the rope material's tint
    line->startObject = first;
    line->endObject = second;
    setEnds(*line, first, second);

    d.ropeList.emplace_back(first);
    d.ropeList2.emplace_back(second);
}

// A rope's joint and line sit on its first end, whichever end was pressed.
void untie(World& world, Object* first) {
    if (!first) return;
    if (auto* joint = liveComponent<DistanceJoint>(*first)) world.destroy(joint);
    if (auto* line = ropeLine(*first)) world.destroy(line);
}

void eraseRope(display& d, std::size_t i) {
    d.ropeList.erase(d.ropeList.begin() + static_cast<std::ptrdiff_t>(i));
    d.ropeList2.erase(d.ropeList2.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

LineRenderer* ropeLine(const Object& o) { return liveComponent<LineRenderer>(o); }

void tiePick(display& d, Object& pressed) {
    if (!d.preesedInstRope1) {
        d.preesedInstRope1 = pressed;
        return;
    }
    if (d.preesedInstRope2 || d.preesedInstRope1 == &pressed) return;  // pressing the first pick again keeps it
    Object& first = *d.preesedInstRope1;
    if (!ropeLine(first)) {
        d.preesedInstRope2 = pressed;
        tie(d, first, pressed);
    }
    d.preesedInstRope1 = nullptr;
    d.preesedInstRope2 = nullptr;
}

void cutPick(display& d, Object& pressed) {
    for (std::size_t i = 0; i < d.ropeList.size() && i < d.ropeList2.size();) {
        if (d.ropeList[i] == &pressed || d.ropeList2[i] == &pressed) {
            untie(d.world(), d.ropeList[i].get());
            eraseRope(d, i);
        } else {
            ++i;
        }
    }
}

void ropeUpkeep(display& d) {
    for (std::size_t i = 0; i < d.ropeList.size() && i < d.ropeList2.size();) {
        Object* first = d.ropeList[i].get();
        Object* second = d.ropeList2[i].get();
        if (!first || !second) {
            // Only the line goes: a surviving first end keeps its joint, now holding on
            // to where the removed end was.
            if (first)
                if (auto* line = ropeLine(*first)) d.world().destroy(line);
            eraseRope(d, i);
            continue;
        }
        if (auto* line = ropeLine(*first)) setEnds(*line, *first, *second);
        ++i;
    }
}

}  // namespace sb
