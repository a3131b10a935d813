/*
 * Answers from tags, parent and name whether an object belongs to a stick figure, and plays a
 * figure's cry. The tag test and the owner lookup are independent; isStanding joins them, so a
 * figure's child without one of the three tags never counts as standing.
 */
#include "figures/figure_contract.h"

#include <array>

#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {
const TagId limbTag{"stick"}, bodyTag{"telo1"}, headTag{"glava"};
}  // namespace

bool isBodyPart(const Object& part) { return part.hasTag(limbTag) || part.hasTag(bodyTag) || part.hasTag(headTag); }

stick* owningFigure(const Object& part) {
    Object* root = part.parent();
    return root ? root->getComponent<stick>() : nullptr;
}

bool isStanding(const Object& part) {
    stick* figure = isBodyPart(part) ? owningFigure(part) : nullptr;
    return figure && figure->stay;
}

void cry(stick& figure, CryPitch pitch) {
    World& world = figure.world();
    const ClipRef& clip = entry(findDisplay(world).stickDead, static_cast<std::size_t>(world.random.range(0, 2)), "stickDead");
    AudioSource& voice = *require(figure.getComponent<AudioSource>(), "sound source on the figure");
    voice.clip = clip;
    // At time scale 0.5 the cry plays at half rate; Unchanged keeps whatever pitch the source last
    // had.
    if (pitch == CryPitch::TimeScale) voice.pitch = world.time.timeScale();
    voice.play();
}

bool isFigureRootName(const std::string& name, FigureKinds kinds) {
    static const std::array<const char*, 6> kRoots = {"Stick(Clone)",  "Stick2(Clone)", "Stick3(Clone)",
                                                      "Stick4(Clone)", "Stick5(Clone)", "Stick6(Clone)"};
    // FirstThree reads only the front of the table, so its order matters: Stick4(Clone) matches
    // with All alone.
    const std::size_t n = kinds == FigureKinds::All ? 6 : 3;
    for (std::size_t i = 0; i < n; ++i)
        if (name == kRoots[i]) return true;
    return false;
}

}  // namespace sb
