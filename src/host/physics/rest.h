#pragma once
// Letting a settled heap sleep. Box2D puts an island (the bodies joined by touching solid
// contacts and joints) to sleep only when every one of its bodies has stayed under its
// fixed speed tolerances (0.01 units/s, 2 degrees/s) for half a second together and its
// position solver has closed every gap. In a heap of ragdolls neither ever holds: limbs
// wedged between their neighbours tremble in place at a few degrees a second, and some
// contact is always a little too deep. So a heap of two hundred never sleeps.
//
// The rest rule asks what a player sees instead: an island whose bodies have all stayed
// within kDrift units and kTurn degrees of where they were, for half a second together,
// is put to sleep as a whole, in the same step, so Box2D does not wake it again through
// one of its own. Trembling in place passes; creeping, sliding or flying does not (a body
// at the top of a throw is still for a moment, never for half a second). Waking stays
// Box2D's: anything that touches, hits, pushes or drags a sleeping body wakes its island.
//
// An island never rests while it holds a body that is kinematic (the pointer's anchor
// holding it, a lift), marked as a projectile, pushed or moved by a behaviour in this
// step, not allowed to sleep, or turned or held up by a joint motor (a wheel, a standing
// figure): those sleep by Box2D's own rule or not at all, and their island-mates' half
// second starts only once they have let go (a figure a lift has just left falls).
#include <vector>

#include "host/physics/body_state.h"

class b2Body;
class b2Joint;

namespace sb {

class RestRule {
public:
    // About a pixel and a half at the sandbox's zoom, and a degree and a half, over the
    // half second: a few hundredths of a unit and a few degrees a second.
    static constexpr float kDrift = 0.025f;     // units
    static constexpr float kTurn = 1.5f;        // degrees
    static constexpr float kTimeToRest = 0.5f;  // seconds within both, together

    // Islands are looked at every few steps (a tenth of a second at the normal step): each
    // body's stillness is counted every step, and the islands, which a heap's thousands of
    // touches make, are joined only this often.
    static constexpr int kLookEvery = 5;

    // After a step of dt seconds: every body with a Box2D body is counted, in the physics'
    // own order (so the same run rests the same bodies at the same step), in the pass that
    // writes their poses back; then the islands are looked at, with the world's joints.
    // The awake bodies are listed for the islands only in the steps that look at them.
    // Bodies are named by their places among the physics' `stateCount` body states (-1:
    // none, the world's or a static holder's).
    void begin(std::size_t stateCount) {
        looking_ = (steps_ + 1) % kLookEvery == 0;
        if (!looking_) return;
        members_.clear();
        slots_.assign(stateCount, -1);
    }
    void count(BodyState& s, int state, b2Body& b, float dt);  // inline, in rest_count.h
    bool looking() const { return looking_; }  // this step's count lists the bodies
    // A built joint: the bodies it joins, and whether its motor works (see working()).
    struct Link {
        int a, b;
        bool working;
    };
    // Whether a joint's motor keeps its bodies from resting (one that turns, or one strong
    // enough to hold a body up). The physics lists its joints again whenever a motor is
    // set (Physics::jointSettingsChanged), so each link's flag stays true to its joint.
    static bool working(const b2Joint& j);
    void look(const std::vector<Link>& links, std::vector<BodyState>& states);

    // Two solid colliders began or ended touching (the contact listener tells, once per
    // pair of colliders whichever of their pieces touch); either body may be none, a
    // static holder's (-1). `place` is kept by the caller for the pair until it ends: the
    // touches are a list in no order, which islands do not depend on.
    void beginTouch(int a, int b, int& place);
    void endTouch(int& place);

    // Bodies in the largest awake island at the last look (0 before the first, or when
    // all sleep).
    int largestIsland() const { return largestIsland_; }

private:
    struct Member {
        b2Body* body;
        int state;
        int parent;
        bool restless;
        float restTime;  // at an island's root: the least of its members'
        int size;        // at an island's root: its members (one for a body alone)
    };
    struct Touch {
        int a, b;
        int* place;
    };
    void join(const std::vector<Link>& links);
    void sleepRested(std::vector<BodyState>& states);
    int root(int i);
    void unite(int a, int b);

    std::vector<Member> members_;  // this step's awake bodies; the storage is reused
    // By body state: its place in members_, or -1 (not awake). Small enough to stay at
    // hand while the islands are joined, where the states themselves are not.
    std::vector<int> slots_;
    std::vector<Touch> touches_;
    long long steps_ = 0;
    bool looking_ = false;  // this step's look joins the islands
    int largestIsland_ = 0;
};

}  // namespace sb
