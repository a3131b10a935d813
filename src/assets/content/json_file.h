#pragma once
// Reading content files as JSON without exceptions. A syntax error is reported with its
// line, column and byte offset.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sb {

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error);
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace sb
