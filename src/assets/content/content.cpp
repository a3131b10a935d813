/*
 * Reads a content directory into one shared data block, then puts its templates and scenes into a
 * World. Loader goes through the folders, collects errors instead of stopping at the first, and
 * ends with a trial build in a private world. install() refuses a block that has errors, so load()
 * must succeed first. The scene builders given to the world share ownership of the block, which
 * lets it outlive the library or a later load().
 */
#include "assets/content/content.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "assets/synth.h"
#include "assets/wav.h"
#include "assets/content/content_data.h"
#include "assets/content/json_file.h"
#include "assets/content/object_builder.h"
#include "assets/json_read.h"
#include "host/world.h"

namespace sb {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The "name" of a template document, empty when it has none.
std::string nameOf(const json& doc) {
    const json* n = jsonr::find(doc, "name");
    return n && n->is_string() ? n->get<std::string>() : std::string();
}

// Reads one directory of content: the files under dir/sub with the extension, sorted so
// that every run (and every error list) comes out in the same order.
std::vector<fs::path> filesUnder(const fs::path& dir, const char* sub, std::initializer_list<const char*> exts,
                                 bool recursive = true) {
    // A missing folder gives an empty list and no error, so sprites, sounds, templates and scenes
    // are each optional. The error_code overloads keep an unreadable directory from throwing.
    std::vector<fs::path> out;
    std::error_code ec;
    fs::path root = dir / sub;
    if (!fs::is_directory(root, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file(ec)) return;
        for (const char* x : exts)
            if (e.path().extension() == x) out.push_back(e.path());
    };
    if (recursive)
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            take(*it);
    else
        for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            take(*it);
    // The order also settles duplicates: the file that sorts first keeps the name, and the later
    // one is reported.
    std::sort(out.begin(), out.end());
    return out;
}

class Loader {
public:
    explicit Loader(ContentData& d) : d_(d) {}

    // The order matters: sprites are parsed against the palette, and the trial build needs
    // everything read before it. A step that records errors does not stop the next ones, so one
    // load can report problems from several folders. Only a missing content directory ends the run
    // early.
    void run() {
        std::error_code ec;
        if (!fs::is_directory(d_.dir, ec)) {
            d_.errors.push_back({d_.dir.string(), "not a content directory (it does not exist or is no directory)"});
            return;
        }
        loadPalette();
        loadSprites();
        loadSounds();
        loadTemplates();
        loadScenes();
        trialBuild();
    }

private:
    std::string shown(const fs::path& p) const { return p.lexically_normal().string(); }
    void error(const fs::path& file, std::string message) { d_.errors.push_back({shown(file), std::move(message)}); }

    std::optional<json> read(const fs::path& file) {
        std::string e;
        auto doc = readJsonFile(file, e);
        if (!doc) error(file, e);
        return doc;
    }

    void loadPalette() {
        fs::path file = d_.dir / "palette.json";
        std::error_code ec;
        // A content directory without a palette file is valid; the palette then stays empty.
        if (!fs::exists(file, ec)) return;
        auto doc = read(file);
        if (!doc) return;
        std::string e;
        if (auto p = parsePalette(*doc, e)) d_.palette = std::move(*p);
        else error(file, e);
    }

    // Assets are named after their file; a name may be used once across all folders.
    bool claim(std::map<std::string, fs::path>& names, const std::string& name, const fs::path& file, const char* what) {
        // The map remembers which file took each name, so the message can point at the first
        // holder. emplace leaves that entry alone when the name comes up again.
        auto [it, fresh] = names.emplace(name, file);
        if (!fresh) error(file, std::string("a ") + what + " named \"" + name + "\" is already in " + shown(it->second));
        return fresh;
    }

    void loadSprites() {
        std::map<std::string, fs::path> names;
        for (const fs::path& file : filesUnder(d_.dir, "sprites", {".json"})) {
            std::string name = file.stem().string();
            auto doc = read(file);
            // The file is read before its name is claimed, so one that cannot be read does not
            // take the name from a readable file in another folder.
            if (!doc || !claim(names, name, file, "sprite")) continue;
            std::string e;
            auto sprite = parseSprite(*doc, &d_.palette, e);
            if (!sprite) {
                error(file, e);
                continue;
            }
            // A name inside the document is optional, but has to agree with the file name, under
            // which the sprite is stored and looked up.
            if (!sprite->name.empty() && sprite->name != name) {
                error(file, "name: expected \"" + name + "\", the file's name, or no name");
                continue;
            }
            sprite->name = name;
            d_.sprites.emplace(name, std::move(*sprite));
        }
    }

    void loadSounds() {
        std::map<std::string, fs::path> names;
        for (const fs::path& file : filesUnder(d_.dir, "sounds", {".json", ".wav"})) {
            std::string name = file.stem().string();
            // Both extensions share one set of names: with hit.json and hit.wav in the same
            // folder, the .json sorts first and the .wav is reported.
            if (!claim(names, name, file, "sound")) continue;
            std::string e;
            std::optional<SoundClip> clip;
            if (file.extension() == ".wav") {
                clip = loadWavFile(file.string(), e);
            } else if (auto doc = read(file)) {
                const json* n = jsonr::find(*doc, "name");
                if (n && (!n->is_string() || n->get<std::string>() != name)) {
                    error(file, "name: expected \"" + name + "\", the file's name, or no name");
                    continue;
                }
                clip = synthesize(*doc, e);
            } else {
                // read() has already recorded why the file failed; going on to the check below
                // would add a second error with an empty message.
                continue;
            }
            if (!clip) {
                error(file, e);
                continue;
            }
            clip->name = name;
            d_.clips.emplace(name, std::move(*clip));
        }
    }

    void loadTemplates() {
        // Templates are kept as documents here; their contents are first checked when trialBuild()
        // builds them.
        for (const fs::path& file : filesUnder(d_.dir, "templates", {".json"}))
            if (auto doc = read(file)) d_.templates.push_back({shown(file), std::move(*doc)});
    }

    // scenes/index.json: {"scenes": ["menu.json", "builtin.json"]}; scene number i is the
    // i-th entry. Every scene file must be listed, so none is silently left out.
    void loadScenes() {
        std::vector<fs::path> present = filesUnder(d_.dir, "scenes", {".json"}, false);
        fs::path indexFile = d_.dir / "scenes" / "index.json";
        // The index lies in the same folder as the scenes, and would otherwise be reported as a
        // scene missing from its own list.
        std::erase(present, indexFile);
        std::error_code ec;
        if (!fs::exists(indexFile, ec)) {
            // With neither an index nor scene files there is nothing to order, so that case passes
            // without an error.
            if (!present.empty()) error(indexFile, "missing; it lists the scenes in order");
            return;
        }
        auto index = read(indexFile);
        if (!index) return;
        const json* list = jsonr::find(*index, "scenes");
        // The size test refuses any key besides "scenes", so a misspelt or extra member is
        // reported.
        if (!list || index->size() != 1 || !list->is_array()) {
            error(indexFile, "(document): expected {\"scenes\": [scene file names in order]}");
            return;
        }
        std::set<fs::path> listed;
        std::map<std::string, std::string> sceneNames;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            std::string at = "scenes[" + std::to_string(i) + "]";
            // A non-string entry gets an empty path, because get<std::string>() would throw on it;
            // the test below then rejects it.
            fs::path file = entry.is_string() ? d_.dir / "scenes" / entry.get<std::string>() : fs::path();
            if (!entry.is_string() || entry.get<std::string>().find('/') != std::string::npos ||
                file.extension() != ".json" || file == indexFile) {
                error(indexFile, at + ": expected the name of a .json file in scenes/");
                continue;
            }
            // Recorded before the file is opened, so a listed file that turns out to be broken
            // gets its own error but not "not listed" as well.
            if (!listed.insert(file).second) {
                error(indexFile, at + ": \"" + entry.get<std::string>() + "\" is listed twice");
                continue;
            }
            if (!fs::is_regular_file(file, ec)) {
                error(indexFile, at + ": no scene file \"" + entry.get<std::string>() + "\"");
                continue;
            }
            auto doc = read(file);
            if (!doc) continue;
            const json* n = jsonr::find(*doc, "name");
            if (!n || !n->is_string() || n->get<std::string>().empty()) {
                error(file, "name: expected the scene's name");
                continue;
            }
            auto [it, fresh] = sceneNames.emplace(n->get<std::string>(), shown(file));
            if (!fresh) {
                error(file, "name: a scene named \"" + it->first + "\" is already in " + it->second);
                continue;
            }
            // Both lists grow together, so entry i of one belongs to entry i of the other, and
            // install() relies on that. A skipped entry always leaves an error that blocks
            // install(), so in installed content the scene order is that of the index.
            d_.sceneNames.push_back(n->get<std::string>());
            d_.scenes.push_back({shown(file), std::move(*doc)});
        }
        for (const fs::path& file : present)
            if (!listed.count(file)) error(file, "not listed in scenes/index.json");
    }

    // Builds everything once in a private world: the only way to check fields and
    // references is to set them, and a failure there must leave no trace in the caller's.
    void trialBuild() {
        World scratch;
        ContentBuilder builder(scratch, d_, d_.errors);
        // Templates go in before the scenes, as in install(). The builder writes to the same error
        // list as the loading steps, and the scratch world is destroyed on return.
        builder.buildTemplates();
        for (const ContentDoc& scene : d_.scenes) builder.buildScene(scene, false);
    }

    ContentData& d_;
};

}  // namespace

// Starts with an empty block so that the accessors always have one to read. Moving from a library
// takes its block away; it needs a load() before its other members are used again.
ContentLibrary::ContentLibrary() : data_(std::make_shared<ContentData>()) {}
ContentLibrary::~ContentLibrary() = default;
ContentLibrary::ContentLibrary(ContentLibrary&&) noexcept = default;
ContentLibrary& ContentLibrary::operator=(ContentLibrary&&) noexcept = default;

bool ContentLibrary::load(const fs::path& dir) {
    // A fresh data block: worlds that got the previous content keep theirs.
    data_ = std::make_shared<ContentData>();
    data_->dir = dir;
    Loader(*data_).run();
    // Set even when there were errors: it records that a load took place, while ok() also asks for
    // an empty error list.
    data_->loaded = true;
    return data_->errors.empty();
}

// Looks for all name clashes before changing the world, so a clash leaves the world as it was and
// every clashing name is reported. Those errors stay in the block, so later calls return false
// until the next load().
bool ContentLibrary::install(World& world) {
    ContentData& d = *data_;
    if (!d.loaded) {
        d.errors.push_back({d.dir.string(), "install() before load()"});
        return false;
    }
    if (!d.errors.empty()) return false;
    bool clash = false;
    for (const ContentDoc& t : d.templates) {
        std::string name = nameOf(t.json);
        if (world.findTemplate(name)) {
            d.errors.push_back({t.file, "name: the world already has a template named \"" + name + "\""});
            clash = true;
        }
    }
    for (std::size_t i = 0; i < d.scenes.size(); ++i)
        if (world.sceneIndex(d.sceneNames[i]) >= 0) {
            d.errors.push_back({d.scenes[i].file, "name: the world already has a scene named \"" + d.sceneNames[i] + "\""});
            clash = true;
        }
    if (clash) return false;

    ContentBuilder(world, d, d.errors).buildTemplates();
    for (std::size_t i = 0; i < d.scenes.size(); ++i) {
        // The builder keeps the content alive for as long as the world has the scene.
        world.addScene(d.sceneNames[i], [data = data_, i](World& w) {
            // A local list, so problems met while a scene opens are reported to that world and do
            // not change what errors() and ok() say about the library.
            std::vector<ContentError> errors;
            ContentBuilder(w, *data, errors).buildScene(data->scenes[i], true);
            // Checked at load, so this means the world differs from the trial (a template
            // made in code that content names); play on with what was built.
            for (const ContentError& e : errors) w.reportFault(nullptr, "content " + e.file, e.message);
        });
    }
    // The list was empty on entry, so anything in it now came from building the templates; the
    // scenes have been added even then.
    return d.errors.empty();
}

bool ContentLibrary::ok() const { return data_->loaded && data_->errors.empty(); }
const std::vector<ContentError>& ContentLibrary::errors() const { return data_->errors; }

std::vector<std::string> ContentLibrary::errorLines() const {
    std::vector<std::string> out;
    for (const ContentError& e : data_->errors) out.push_back(e.text());
    return out;
}

// The pointer leads into the current data block. It must not be kept across a load(), which
// replaces the block and may free the old one.
const Sprite* ContentLibrary::sprite(const std::string& name) const {
    auto it = data_->sprites.find(name);
    return it == data_->sprites.end() ? nullptr : &it->second;
}

const SoundClip* ContentLibrary::clip(const std::string& name) const {
    auto it = data_->clips.find(name);
    return it == data_->clips.end() ? nullptr : &it->second;
}

const std::map<std::string, Sprite>& ContentLibrary::sprites() const { return data_->sprites; }
const std::map<std::string, SoundClip>& ContentLibrary::clips() const { return data_->clips; }
const Palette& ContentLibrary::palette() const { return data_->palette; }

// Follows the sorted file order; a template document without a name shows up as an empty string.
std::vector<std::string> ContentLibrary::templateNames() const {
    std::vector<std::string> out;
    for (const ContentDoc& t : data_->templates) out.push_back(nameOf(t.json));
    return out;
}

std::vector<std::string> ContentLibrary::sceneNames() const { return data_->sceneNames; }

// An empty result means the content was both loaded and installed. After a failed load the world
// is not touched, and the lines returned are those of the load.
std::vector<std::string> loadContent(World& world, const fs::path& dir, ContentLibrary& library) {
    if (library.load(dir)) library.install(world);
    return library.errorLines();
}

}  // namespace sb
