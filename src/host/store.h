#pragma once
// The key-value store of integers the game keeps between runs ("bg", "mode"): one small
// JSON object in a file. Saving is atomic (temp file, fsync, rename), so a crash leaves
// the old file or the new one, never half of one. A file that cannot be read or parsed
// is logged and treated as empty; the next save replaces it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

// $XDG_CONFIG_HOME/stickbox, else ~/.config/stickbox; `override` (the --data-dir flag)
// wins when given. Created when missing; on failure the path is still returned and the
// store logs when it cannot save there.
std::filesystem::path configDir(const std::optional<std::filesystem::path>& override = std::nullopt);

class Store {
public:
    static constexpr const char* kFileName = "store.json";

    explicit Store(std::filesystem::path directory);

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    bool save();  // false (and one log line) when the file cannot be written

    const std::filesystem::path& file() const { return file_; }

private:
    void load();

    std::filesystem::path directory_, file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace sb
