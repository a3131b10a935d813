#include "assets/content/shape_check.h"

#include <cmath>

#include "assets/sprite.h"
#include "host/physics/collider.h"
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

}  // namespace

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
    if (auto* p = dynamic_cast<PolygonCollider*>(&c)) {
        std::string why = polygonProblem(p->points());
        if (!why.empty()) return SettingProblem{"points", why};
    } else if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
        if (!(b->size().x > 0 && b->size().y > 0)) return SettingProblem{"size", "expected a width and height above 0"};
    } else if (auto* k = dynamic_cast<CircleCollider*>(&c)) {
        if (!(k->radius() > 0)) return SettingProblem{"radius", "expected a radius above 0"};
    } else if (auto* s = dynamic_cast<CapsuleCollider*>(&c)) {
        if (!(s->size().x > 0 && s->size().y > 0)) return SettingProblem{"size", "expected a width and height above 0"};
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
        if (!(r->mass() > 0)) return SettingProblem{"mass", "expected a mass above 0"};
        if (r->linearDrag() < 0 || r->angularDrag() < 0)
            return SettingProblem{r->linearDrag() < 0 ? "linearDrag" : "angularDrag", "expected a drag of 0 or more"};
    }
    return std::nullopt;
}

}  // namespace sb
