// libFuzzer target: arbitrary bytes as a template file and as a scene file. Whatever the
// input, the loader reports errors or builds; content it accepts must also run.
#include <cstdint>
#include <string_view>

#include "assets/content/content_data.h"
#include "assets/content/json_file.h"
#include "assets/content/object_builder.h"
#include "host/host_types.h"
#include "host/reflect.h"
#include "host/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace sb;
    static const bool registered = (registerHostTypes(types()), true);
    (void)registered;
    std::string error;
    auto doc = parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!doc) return 0;
    ContentData data;
    data.templates.push_back({"templates/fuzz.json", *doc});
    data.scenes.push_back({"scenes/fuzz.json", *doc});
    World world;
    std::vector<ContentError> errors;
    ContentBuilder builder(world, data, errors);
    builder.buildTemplates();
    builder.buildScene(data.scenes[0], false);
    if (!errors.empty()) return 0;
    // Accepted: build it for real and let it run a few frames.
    World live;
    ContentBuilder real(live, data, errors);
    real.buildTemplates();
    real.buildScene(data.scenes[0], true);
    for (int i = 0; i < 5; ++i) live.frame(1.0f / 60.0f);
    return 0;
}
