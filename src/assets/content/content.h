#pragma once
// The content loader. A content directory is read once at start:
//
//   palette.json          named colours, the one palette of the game
//   sprites/**/*.json     vector sprites, named after their file
//   sounds/**/*.json      sound recipes, synthesised into clips at load
//   sounds/**/*.wav       recorded clips
//   templates/**/*.json   one object template per file
//   scenes/index.json     the ordered scene list; scenes/*.json one scene per file
//
// Every file is checked before anything reaches the caller's World: a broken file gives
// errors naming the file, the place inside it and what was expected, and install()
// refuses. The file format is described in docs/CONTENT.md.
//
// Components are made by their registered type name, so register the types (host and
// game) before load().
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/sound_clip.h"
#include "assets/color.h"
#include "assets/sprite.h"

namespace sb {

class World;
struct ContentData;

struct ContentError {
    std::string file;     // the file as reached from the content directory given to load()
    std::string message;  // "<path inside the file>: <what was expected>", or a whole-file problem
    std::string text() const { return file + ": " + message; }
};

class ContentLibrary {
public:
    ContentLibrary();
    ~ContentLibrary();
    ContentLibrary(ContentLibrary&&) noexcept;
    ContentLibrary& operator=(ContentLibrary&&) noexcept;

    // Reads and checks every file under `dir`, including a trial build of every template
    // and scene in a private world. False when anything was wrong; see errors().
    bool load(const std::filesystem::path& dir);

    // Makes the templates in `world` (inactive, kept across scene loads) and adds the
    // scenes in index order. Refuses, leaving `world` untouched, when load() failed or a
    // template or scene name is already taken there.
    bool install(World& world);

    bool ok() const;
    const std::vector<ContentError>& errors() const;
    std::vector<std::string> errorLines() const;  // text() of each error

    // Assets live as long as the longest of this library and the worlds it was installed
    // in, so fields may keep plain pointers to them.
    const Sprite* sprite(const std::string& name) const;
    const SoundClip* clip(const std::string& name) const;
    const std::map<std::string, Sprite>& sprites() const;
    const std::map<std::string, SoundClip>& clips() const;
    const Palette& palette() const;
    std::vector<std::string> templateNames() const;  // in file order
    std::vector<std::string> sceneNames() const;     // in index order: scene number i is [i]

private:
    std::shared_ptr<ContentData> data_;
};

// load() and install() in one call: the error lines, empty when the content is in `world`.
// The program prints them and exits with status 2 when there are any.
std::vector<std::string> loadContent(World& world, const std::filesystem::path& dir, ContentLibrary& library);

// The content shipped with the program: "content" beside the executable, then
// "../share/stickbox/content" from it (an install), then the source tree's content/ of a
// development build. Empty when none of them is a directory.
std::filesystem::path shippedContentDir();

}  // namespace sb
