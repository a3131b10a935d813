#include "assets/content/shape_check.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "assets/sprite.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/reflect.h"
#include "host/reflect_builder.h"

namespace sb {
namespace {

// Box2D welds vertices closer than half its linear slop (0.005 m); keep well clear of it.
constexpr float kMinEdge = 0.005f;
constexpr std::size_t kMaxPolygonVertices = 8;  // b2_maxPolygonVertices

nlohmann::json fieldValue(Component& c, const char* name) {
    const FieldInfo* f = c.type().field(name);
    return f ? f->toJson(f->address(c)) : nlohmann::json();
}

// Every number content hands the physics, and the range it must lie in. Box2D asserts (and
// so ends the program) on shapes whose mass or inertia overflow or cancel out, so sizes,
// offsets and masses stay within what a room of a few dozen metres needs, with room to
// spare; docs/CONTENT.md states the same table. `type` "Collider" and "Joint" stand for
// every kind of them. The defaults all lie inside.
struct NumberRange {
    const char* type;
    const char* field;
    double lo, hi;
};

constexpr NumberRange kRanges[] = {
    {"Collider", "offset", -100, 100},
    {"Collider", "friction", 0, 10},
    {"Collider", "bounciness", 0, 1},
    {"Collider", "density", 0, 1000},
    {"BoxCollider", "size", kMinEdge, 100},
    {"CapsuleCollider", "size", kMinEdge, 100},
    {"CircleCollider", "radius", kMinEdge, 100},
    {"PolygonCollider", "points", -100, 100},
    {"EdgeCollider", "points", -1000, 1000},
    {"RigidBody", "mass", 0.001, 100000},
    {"RigidBody", "gravityScale", -100, 100},
    {"RigidBody", "linearDrag", 0, 1000},
    {"RigidBody", "angularDrag", 0, 1000},
    {"RigidBody", "velocity", -1000, 1000},
    {"Joint", "anchor", -100, 100},
    {"Joint", "connectedAnchor", -100, 100},
    {"HingeJoint", "motorSpeed", -100000, 100000},
    {"HingeJoint", "maxMotorTorque", 0, 1000000},
    {"HingeJoint", "lowerAngle", -360, 360},
    {"HingeJoint", "upperAngle", -360, 360},
    {"DistanceJoint", "distance", 0, 1000},
};

bool rangeApplies(const NumberRange& r, Component& c) {
    if (std::string_view(r.type) == "Collider") return dynamic_cast<Collider*>(&c) != nullptr;
    if (std::string_view(r.type) == "Joint") return dynamic_cast<Joint*>(&c) != nullptr;
    return c.type().name == r.type;
}

// The first number in a field's value (a number, a vector, a list of them) outside the range.
std::optional<double> outside(const nlohmann::json& v, double lo, double hi) {
    if (v.is_number()) {
        const double d = v.get<double>();
        return d >= lo && d <= hi ? std::nullopt : std::optional<double>(d);
    }
    if (v.is_array())
        for (const auto& e : v)
            if (auto bad = outside(e, lo, hi)) return bad;
    return std::nullopt;
}

std::string number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

}  // namespace

std::optional<SettingProblem> rangeProblem(Component& c) {
    for (const NumberRange& r : kRanges) {
        if (!rangeApplies(r, c)) continue;
        if (auto bad = outside(fieldValue(c, r.field), r.lo, r.hi))
            return SettingProblem{r.field, "expected numbers from " + number(r.lo) + " to " + number(r.hi) + " (got " +
                                               number(*bad) + ")"};
    }
    return std::nullopt;
}

std::string polygonProblem(const std::vector<Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > kMaxPolygonVertices)
        return "expected 3 to 8 [x, y] vertices of a convex polygon (got " + std::to_string(pts.size()) + ")";
    for (std::size_t i = 0; i < pts.size(); ++i)
        if ((pts[(i + 1) % pts.size()] - pts[i]).length() < kMinEdge)
            return "vertices " + std::to_string(i) + " and " + std::to_string((i + 1) % pts.size()) +
                   " are closer than 0.005";
    if (std::fabs(signedArea(pts)) < 1e-6f) return "expected a polygon with area (its vertices are in a line)";
    if (!isSimplePolygon(pts)) return "expected a convex polygon (its edges cross)";
    float sign = signedArea(pts) > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        if (sign * cross(b - a, c - b) < -1e-7f)
            return "expected a convex polygon (it turns inward at vertex " + std::to_string((i + 1) % pts.size()) + ")";
    }
    return {};
}

std::optional<SettingProblem> checkSettings(Component& c) {
    if (auto problem = rangeProblem(c)) return problem;
    if (auto* p = dynamic_cast<PolygonCollider*>(&c)) {
        std::string why = polygonProblem(p->points());
        if (!why.empty()) return SettingProblem{"points", why};
    } else if (dynamic_cast<CapsuleCollider*>(&c)) {
        nlohmann::json d = fieldValue(c, "direction");
        if (d != 0 && d != 1) return SettingProblem{"direction", "expected 0 (vertical) or 1 (horizontal)"};
    } else if (auto* e = dynamic_cast<EdgeCollider*>(&c)) {
        const auto& pts = e->points();
        if (pts.size() < 2) return SettingProblem{"points", "expected at least 2 [x, y] points"};
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            if ((pts[i + 1] - pts[i]).length() < kMinEdge)
                return SettingProblem{"points", "points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                                    " are closer than 0.005"};
    } else if (auto* r = dynamic_cast<RigidBody*>(&c)) {
        int t = static_cast<int>(r->bodyType());
        if (t < 0 || t > 2) return SettingProblem{"bodyType", "expected 0 (dynamic), 1 (kinematic) or 2 (static)"};
    }
    return std::nullopt;
}

}  // namespace sb
