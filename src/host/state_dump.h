#pragma once
// The state dump of headless runs: frame, time, faults and every scene object with its
// transform and registered component fields, as JSON.
#include <nlohmann/json.hpp>
#include <string>

namespace sb {
class World;
nlohmann::json dumpState(const World& world);
// Writes the dump to `path`; false (and a log line) when the file cannot be written.
bool writeStateDump(const World& world, const std::string& path, const nlohmann::json& extra = {});
}  // namespace sb
