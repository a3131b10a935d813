/*
 * Turns nlohmann JSON values into plain C++ values, one small reader per kind of value, with a
 * message that names the failing spot. Readers test the JSON type before they convert, and report
 * through fail, whose false result they pass straight back, so callers can chain them with && and
 * stop at the first error. The compound readers build on the simple ones and extend the path with
 * index, giving paths such as "shapes[2].points[1][0]".
 */
#include "assets/json_read.h"

#include <cmath>

namespace sb::jsonr {

// An empty base adds no leading dot, so members of the document root read "name" rather than
// ".name".
std::string key(std::string_view base, std::string_view name) {
    if (base.empty()) return std::string(name);
    std::string s(base);
    s += '.';
    s += name;
    return s;
}

std::string index(std::string_view base, std::size_t i) {
    std::string s(base);
    s += '[';
    s += std::to_string(i);
    s += ']';
    return s;
}

// Replaces whatever error held. Path "shapes[0].radius" with message "missing" gives
// "shapes[0].radius: missing".
bool fail(std::string& error, std::string_view path, std::string_view message) {
    error = path.empty() ? std::string("(document)") : std::string(path);
    error += ": ";
    error += message;
    return false;
}

// The pointer refers into object, so it lasts only while that document does. A member set to JSON
// null counts as present.
const json* find(const json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

bool onlyKeys(const json& object, std::string_view path, std::span<const std::string_view> allowed,
              std::string& error) {
    if (!object.is_object()) return fail(error, path, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == it.key();
        if (!known) return fail(error, key(path, it.key()), "unknown field");
    }
    return true;
}

bool readObject(const json& v, std::string_view path, std::string& error) {
    return v.is_object() || fail(error, path, "expected an object");
}

bool readFloat(const json& v, std::string_view path, float& out, std::string& error) {
    if (!v.is_number()) return fail(error, path, "expected a number");
    double d = v.get<double>();
    // The 1e30 limit also keeps the cast below in range, as float ends near 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return fail(error, path, "expected a finite number");
    out = static_cast<float>(d);
    return true;
}

bool readFloatIn(const json& v, std::string_view path, float lo, float hi, float& out, std::string& error) {
    // Read into a local first, so out keeps its old value when the number is out of range. Both
    // ends are allowed.
    float f = 0;
    if (!readFloat(v, path, f, error)) return false;
    if (f < lo || f > hi) {
        return fail(error, path, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    out = f;
    return true;
}

bool readInt(const json& v, std::string_view path, long long& out, std::string& error) {
    if (v.is_number_integer()) {
        out = v.get<long long>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Whole numbers written as floats pass: 3.0 gives 3, while 3.5 fails. Below 9e15, just
        // under 2^53, a double holds each integer exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return fail(error, path, "expected an integer");
}

bool readBool(const json& v, std::string_view path, bool& out, std::string& error) {
    if (!v.is_boolean()) return fail(error, path, "expected true or false");
    out = v.get<bool>();
    return true;
}

bool readString(const json& v, std::string_view path, std::string& out, std::string& error) {
    if (!v.is_string()) return fail(error, path, "expected a string");
    out = v.get<std::string>();
    return true;
}

bool readVec2(const json& v, std::string_view path, Vec2& out, std::string& error) {
    if (!v.is_array() || v.size() != 2) return fail(error, path, "expected an [x, y] pair");
    // When y fails, out.x has already been overwritten.
    return readFloat(v[0], index(path, 0), out.x, error) && readFloat(v[1], index(path, 1), out.y, error);
}

bool readPoints(const json& v, std::string_view path, std::size_t minCount, std::size_t maxCount,
                std::vector<Vec2>& out, std::string& error) {
    if (!v.is_array() || v.size() < minCount) {
        return fail(error, path, "expected at least " + std::to_string(minCount) + " [x,y] pairs");
    }
    if (v.size() > maxCount) return fail(error, path, "expected at most " + std::to_string(maxCount) + " [x,y] pairs");
    // From here a failure leaves out with only the points read before the bad one.
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Vec2 p;
        if (!readVec2(v[i], index(path, i), p, error)) return false;
        out.push_back(p);
    }
    return true;
}

}  // namespace sb::jsonr
