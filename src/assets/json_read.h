#pragma once
// Small helpers for reading content JSON by hand. Every reader takes the path of the
// value inside its document ("shapes[2].points") and, on failure, writes one message
// starting with that path into `error` and returns false. Nothing here throws.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/math.h"

namespace sb::jsonr {

using json = nlohmann::json;

std::string key(std::string_view base, std::string_view name);  // "a" + "b" -> "a.b"
std::string index(std::string_view base, std::size_t i);        // "a" + 2 -> "a[2]"

bool fail(std::string& error, std::string_view path, std::string_view message);

// The member `name` of an object, or nullptr when it is absent.
const json* find(const json& object, const char* name);

// Rejects members not in `allowed`, so that a misspelt field is an error, not a silent default.
bool onlyKeys(const json& object, std::string_view path, std::span<const std::string_view> allowed,
              std::string& error);
inline bool onlyKeys(const json& object, std::string_view path, std::initializer_list<std::string_view> allowed,
                     std::string& error) {
    return onlyKeys(object, path, std::span<const std::string_view>(allowed.begin(), allowed.size()), error);
}

bool readObject(const json& v, std::string_view path, std::string& error);
bool readFloat(const json& v, std::string_view path, float& out, std::string& error);
bool readFloatIn(const json& v, std::string_view path, float lo, float hi, float& out, std::string& error);
bool readInt(const json& v, std::string_view path, long long& out, std::string& error);
bool readBool(const json& v, std::string_view path, bool& out, std::string& error);
bool readString(const json& v, std::string_view path, std::string& out, std::string& error);
bool readVec2(const json& v, std::string_view path, Vec2& out, std::string& error);
// A list of [x, y] pairs with a count in [minCount, maxCount].
bool readPoints(const json& v, std::string_view path, std::size_t minCount, std::size_t maxCount,
                std::vector<Vec2>& out, std::string& error);

}  // namespace sb::jsonr
