#pragma once
// The key-value store of integers the game keeps between runs ("bg", "mode"): one small
// JSON object in a file, saved atomically (temp file, fsync, rename) whenever a value
// changes, so a crash or a kill leaves the old file or the new one, never half of one and
// never a lost change.
//
// What is in the file and not ours is kept: unknown keys and values of another type are
// written back as they were read; a symlinked file is written through its link; the
// file's mode is kept. A file that cannot be read (not a regular file, over kMaxBytes, not
// a JSON object, a read error) is never overwritten: before the first save it is moved
// aside to "store.json.unreadable-N" and a log line says where.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sb {

// $XDG_CONFIG_HOME/stickbox, else ~/.config/stickbox; `override` (the --data-dir flag)
// wins when given. Created when missing; on failure the path is still returned and the
// store logs when it cannot save there.
std::filesystem::path configDir(const std::optional<std::filesystem::path>& override = std::nullopt);

class Store {
public:
    static constexpr const char* kFileName = "store.json";
    // Two integers take a few dozen bytes; a file far beyond that is not ours to read.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    explicit Store(std::filesystem::path directory);

    // The stored whole number, or `defaultValue` when the key is absent or holds
    // something else (which stays in the file untouched).
    int getInt(std::string_view key, int defaultValue) const;
    // Stores and saves at once; a failed save is logged and retried at the next change
    // or at flush().
    void setInt(std::string_view key, int value);
    // Saves when a change has not reached the disk yet; false when it still cannot.
    bool flush();
    bool save();  // false (and one log line) when the file cannot be written

    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved, once it has been (empty before).
    const std::filesystem::path& keptAside() const { return keptAside_; }

    // The file's text as the store reads it: a JSON object, or nothing with the reason.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& why);

private:
    void load();
    bool moveUnreadableAside();

    std::filesystem::path directory_, file_;
    nlohmann::json doc_ = nlohmann::json::object();
    bool unreadable_ = false;  // the file on disk is kept until it has been moved aside
    bool dirty_ = false;       // a change not yet on disk
    std::filesystem::path keptAside_;
};

}  // namespace sb
