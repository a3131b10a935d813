#pragma once
// Reading a PNG back into an Image (screenshots in tests and tools).
#include <optional>
#include <string>

#include "assets/image.h"

namespace sb {
// Nothing (and one log line) when the file is missing or not a PNG.
std::optional<Image> loadPNG(const std::string& path);
}  // namespace sb
