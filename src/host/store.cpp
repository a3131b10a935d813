/*
 * Keeps integers in a JSON object in memory and mirrors it to a file. The constructor loads the
 * file once, reads are then served from memory, and a changed value is saved at once. Two flags
 * carry state between calls: dirty_ marks a change still to be saved, and unreadable_ makes save
 * move the old file aside first. A save writes a temporary file in full and only then renames it
 * over the target.
 */
#include "host/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/log.h"

namespace sb {

namespace fs = std::filesystem;

std::filesystem::path configDir(const std::optional<std::filesystem::path>& override) {
    fs::path dir;
    // An empty override counts as none, and a relative XDG_CONFIG_HOME is passed over in favour of
    // HOME.
    if (override && !override->empty()) {
        dir = *override;
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        dir = fs::path(xdg) / "stickbox";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".config" / "stickbox";
    } else {
        dir = fs::current_path() / ".stickbox";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log::warn("store: cannot create {}: {}", dir.string(), ec.message());
    return dir;
}

namespace {

std::optional<int> asInt(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned:
    // 3000000000 is above 2147483647 and gives nothing.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// Where the file really is: its symlinks followed (a dangling one to the file it names),
// so a save replaces the file the link points at and the link stays.
fs::path followLinks(fs::path p) {
    std::error_code ec;
    // The limit ends a cycle such as a -> b -> a, in which case the result is still a link.
    for (int hops = 0; hops < 32 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the link's own directory: /c/store.json pointing to
        // ../d/s.json becomes /c/../d/s.json.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

std::string errnoText() { return std::strerror(errno); }

// A file of its own: ".tmp-<pid>-<n>" beside the target, created 0666 less the umask, as
// any new file of the user's would be.
int createTemp(const fs::path& target, fs::path& tmp) {
    static int counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        // The temporary file shares the target's directory because rename cannot cross file
        // systems.
        tmp = target.parent_path() /
              (target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already in use, and only that error tries the next number; others
        // return at once with errno set for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        // A write may take only part: if 60 of 100 bytes go out, the next call sends the other 40
        // from offset 60.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// file_ is built from the member, since the parameter has been moved from; this relies on
// directory_ being declared first.
Store::Store(std::filesystem::path directory) : directory_(std::move(directory)), file_(directory_ / kFileName) {
    load();
}

int Store::getInt(std::string_view key, int defaultValue) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return defaultValue;
    return asInt(*it).value_or(defaultValue);
}

void Store::setInt(std::string_view key, int value) {
    auto it = doc_.find(key);
    // Testing dirty_ lets a repeated value retry a failed save. A key holding another type never
    // compares equal, so it is overwritten.
    if (it != doc_.end() && asInt(*it) == value && !dirty_) return;  // nothing new to save
    doc_[std::string(key)] = value;
    dirty_ = true;
    save();
}

bool Store::flush() { return !dirty_ || save(); }

std::optional<nlohmann::json> Store::parse(std::string_view text, std::string& why) {
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // The comma sets why first, then returns the empty optional.
    if (doc.is_discarded()) return why = "not valid JSON", std::nullopt;
    if (!doc.is_object()) return why = "not a JSON object", std::nullopt;
    return doc;
}

void Store::load() {
    std::string why;
    int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO must not block us
    if (fd < 0) {
        // doc_ stays an empty object and unreadable_ false, so the first save simply creates the
        // file.
        if (errno == ENOENT || errno == ENOTDIR) return;  // no file yet (or a link to one still to be made)
        why = "cannot open it: " + errnoText();
    } else {
        struct stat st {};
        std::string text;
        // Checking the open descriptor rather than the path ensures that the file examined is the
        // one read.
        if (::fstat(fd, &st) != 0) {
            why = "cannot read it: " + errnoText();
        } else if (!S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
        } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxBytes) {
            why = "it is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
        } else {
            char buf[4096];
            for (;;) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) why = "cannot read it: " + errnoText();
                if (n <= 0) break;
                text.append(buf, static_cast<std::size_t>(n));
                if (text.size() > kMaxBytes) {  // it grew while we read
                    why = "it is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
                    break;
                }
            }
        }
        ::close(fd);
        // An empty why means the whole text was read. parse fills it on failure, leaving doc_
        // empty and sharing the warning below.
        if (why.empty()) {
            if (auto doc = parse(text, why)) doc_ = std::move(*doc);
        }
    }
    if (!why.empty()) {
        unreadable_ = true;
        log::warn("store: {} cannot be read ({}); starting from defaults, and the file is moved aside before "
                  "anything is saved",
                  file_.string(), why);
        return;
    }
    for (const auto& [key, value] : doc_.items())
        if (!asInt(value))
            log::warn("store: {}: \"{}\" is not a whole number; it is kept as it is and not read", file_.string(), key);
}

bool Store::moveUnreadableAside() {
    // The file itself when it is a regular file behind a link, so the link stays; the link
    // or the odd file (a FIFO, a directory) otherwise.
    std::error_code ec;
    fs::path what = followLinks(file_);
    if (!fs::is_regular_file(fs::symlink_status(what, ec))) what = file_;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = what;
        aside += ".unreadable-" + std::to_string(n);
        // symlink_status also sees a dangling link as taken, which rename would otherwise replace.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(what, aside, ec);
        if (ec) {
            log::warn("store: cannot move the unreadable {} aside ({}); nothing is saved over it", what.string(),
                      ec.message());
            return false;
        }
        keptAside_ = aside;
        // Cleared only after the rename succeeded; until then each save tries the move again and
        // stops if it fails.
        unreadable_ = false;
        log::warn("store: the unreadable {} is kept as {}", what.string(), aside.string());
        return true;
    }
    log::warn("store: no free name to keep the unreadable {} aside; nothing is saved over it", what.string());
    return false;
}

bool Store::save() {
    std::error_code ec;
    fs::create_directories(directory_, ec);
    // This comes before the target is resolved, because moving a link aside changes where file_
    // leads.
    if (unreadable_ && !moveUnreadableAside()) return false;

    const fs::path target = followLinks(file_);
    const std::string text = doc_.dump(2) + "\n";
    fs::path tmp;
    int fd = createTemp(target, tmp);
    if (fd < 0) {
        log::warn("store: cannot save {}: {}", target.string(), errnoText());
        return false;
    }
    // The file keeps the mode it had.
    struct stat old {};
    bool ok = true;
    // The mask drops the file type and keeps the mode bits, so a 0600 file gets a 0600 successor.
    // With no old file, the mode from createTemp stands.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The data is synced before the rename, so the final name never points at contents not yet on
    // disk.
    ok = ok && writeAll(fd, text) && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        log::warn("store: cannot save {}: {}", target.string(), errnoText());
        ::unlink(tmp.c_str());
        // dirty_ is left as it was, so a pending change is tried again later.
        return false;
    }
    // Make the rename itself durable.
    if (int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
    return true;
}

}  // namespace sb
