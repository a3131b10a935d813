#pragma once
// Turns template and scene documents into objects of a World. Each hierarchy is built in
// two passes: first every object and component, then every field, so a reference may name
// any object of the hierarchy (or any template) whatever its place in the file.
#include <memory>
#include <vector>

#include "assets/content/content_data.h"

namespace sb {

class World;

class ContentBuilder {
public:
    ContentBuilder(World& world, const ContentData& data, std::vector<ContentError>& errors);
    ~ContentBuilder();

    // Every template of the content: all hierarchies, then all fields, so templates may
    // refer to one another. Templates are inactive for good.
    void buildTemplates();

    // One scene's objects. With `activate` each root takes its own active flag at the end,
    // which is when components hear awake and onEnable; without it (the trial build at
    // load) everything stays inactive.
    void buildScene(const ContentDoc& scene, bool activate);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sb
