#pragma once
// How every item finds and treats a stick figure. Items touch a body part, take the
// figure that owns it and change the figure only through its operations; this file is
// the one place that says what a body part is, who owns it and how a figure cries.
#include <string>

namespace sb {

class Object;
class stick;

// A body part is an object tagged "stick" (limbs), "telo1" (the torso) or "glava" (the
// head). Items test this before anything else.
bool isBodyPart(const Object& part);

// The figure a body part belongs to: the `stick` on the part's parent, or null.
stick* owningFigure(const Object& part);

// Standing: the owning figure's motors hold it up. False for non-parts and limp figures.
bool isStanding(const Object& part);

// The cry: one of the first two `stickDead` clips of the scene controller, chosen with
// equal chance, on the figure's own sound source. The pitch follows the time scale unless
// the caller keeps the source's pitch as it is.
enum class CryPitch { TimeScale, Unchanged };
void cry(stick& figure, CryPitch pitch = CryPitch::TimeScale);

// Some effects recognise a figure only by the name of its root object: all six figure
// kinds, or only the first three.
enum class FigureKinds { All, FirstThree };
bool isFigureRootName(const std::string& name, FigureKinds kinds);

}  // namespace sb
