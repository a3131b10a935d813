#pragma once
// What a loaded content directory holds. Shared by the library and the scene builders it
// hands to a World, so the assets outlive whichever of them goes last.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/sound_clip.h"
#include "assets/content/content.h"
#include "assets/color.h"
#include "assets/sprite.h"

namespace sb {

// One parsed file: the name it is reported under and its document.
struct ContentDoc {
    std::string file;
    nlohmann::json json;
};

struct ContentData {
    std::filesystem::path dir;
    Palette palette;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, SoundClip> clips;
    std::vector<ContentDoc> templates;  // in path order
    std::vector<ContentDoc> scenes;     // in index order
    std::vector<std::string> sceneNames;
    std::vector<ContentError> errors;
    bool loaded = false;
};

}  // namespace sb
