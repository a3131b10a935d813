#pragma once
// One logging front for the whole program: spdlog to stderr.
#include <spdlog/spdlog.h>

namespace sb::log {
using spdlog::debug;
using spdlog::error;
using spdlog::info;
using spdlog::warn;
}  // namespace sb::log
