#pragma once
// Reading content files as JSON without exceptions. A syntax error is reported with its
// line, column and byte offset.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sb {

// The largest JSON file content may hold (docs/CONTENT.md): the sandbox scene, the
// biggest, is a few hundred KiB; a file far beyond that is refused before it is read whole.
inline constexpr std::size_t kMaxJsonFileBytes = 8u << 20;

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error);
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t maxBytes = kMaxJsonFileBytes);

}  // namespace sb
