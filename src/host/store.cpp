#include "host/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace sb {

std::filesystem::path configDir(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path dir;
    if (override && !override->empty()) {
        dir = *override;
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        dir = std::filesystem::path(xdg) / "stickbox";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".config" / "stickbox";
    } else {
        dir = std::filesystem::current_path() / ".stickbox";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::warn("store: cannot create {}: {}", dir.string(), ec.message());
    return dir;
}

Store::Store(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / kFileName) {
    load();
}

int Store::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Store::setInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Store::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        log::warn("store: cannot read {}; starting empty", file_.string());
        return;
    }
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::warn("store: {} is not a JSON object; starting empty, the next save replaces it", file_.string());
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
            v.get<long long>() <= std::numeric_limits<int>::max()) {
            values_[it.key()] = v.get<int>();
        } else {
            log::warn("store: {}: \"{}\" is not an integer; ignored", file_.string(), it.key());
        }
    }
}

bool Store::save() {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    const std::string text = doc.dump(2) + "\n";

    // Same directory as the target, so that rename() replaces it atomically.
    std::string tmpl = (directory_ / (std::string(kFileName) + ".XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        log::warn("store: cannot save {}: {}", file_.string(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmpl.c_str(), file_.c_str()) == 0;
    if (!ok) {
        log::warn("store: cannot save {}: {}", file_.string(), std::strerror(errno));
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace sb
