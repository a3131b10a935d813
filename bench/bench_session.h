#pragma once
// The benchmarks' sandbox: the shipped content's "SampleScene" in a headless session, with
// its own scratch data folder and quiet logs.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/options.h"
#include "app/session.h"

namespace sb::bench {

inline std::unique_ptr<Session> openSandbox(const std::string& dataDirName) {
    spdlog::set_level(spdlog::level::warn);
    Options o;
    o.headless = true;
    o.scene = kSandboxScene;
    o.dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    std::filesystem::create_directories(o.dataDir);
    std::vector<std::string> errors;
    std::unique_ptr<Session> session = Session::open(o, errors);
    if (!session) throw std::runtime_error(errors.empty() ? "the session did not open" : errors.front());
    return session;
}

}  // namespace sb::bench
