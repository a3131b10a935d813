#pragma once
// The F3 readout: a small panel at the top of the screen, left of the tool buttons, with
// the frame rate, what the last second's frames spent on physics, the game layer and
// drawing, and how many bodies and touching contacts the physics holds.
#include <string>
#include <utility>
#include <vector>

#include "host/frame_profile.h"

namespace sb {

class DrawList;
struct Screen;

// The panel's rows, label and value, as it shows them.
std::vector<std::pair<std::string, std::string>> performanceRows(const FrameProfileSummary& s);

// Appends the panel to the list's screen items, sized for the screen's height.
void drawPerformanceOverlay(const FrameProfileSummary& s, const Screen& screen, DrawList& list);

}  // namespace sb
