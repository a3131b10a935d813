/*
 * Formats a frame profile summary as label and value rows, then appends them to a draw list as one
 * stretched plate with two texts per row. The rows are built first because their count sets the
 * panel's height. Lengths are laid out for the reference height and multiplied by the single
 * factor k on their way into the list. The plate is added ahead of the texts that lie over it.
 */
#include "frontend/render/performance_overlay.h"

#include <cmath>
#include <cstdio>

#include "assets/sprite.h"
#include "frontend/render/draw_list.h"
#include "host/input.h"

namespace sb {

namespace {

// Laid out at 720 pixels high and scaled with the screen, like the rest of the UI.
constexpr float kReferenceHeight = 720;
constexpr float kWidth = 236, kRow = 22, kPad = 10, kFont = 16;
constexpr float kRightMargin = 104, kTop = 12;  // clear of the tool button column
const Color kPanel{0x11 / 255.0f, 0x15 / 255.0f, 0x1d / 255.0f, 0.8f};  // the UI's panel colour
const Color kLabel{0.66f, 0.71f, 0.82f, 1};
const Color kValue{0.95f, 0.96f, 0.98f, 1};

std::string ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", v);
    return buf;
}

// A rounded plate of the panel's proportions, made once: the screen image stretches its
// bounds over the panel's rectangle.
const Sprite& plate(float width, float height) {
    // Built from the first call's size; later arguments have no effect, which holds while the row
    // count is fixed. Static storage also keeps the pointer stored in the screen image valid after
    // the call.
    static const Sprite sprite = [&] {
        constexpr float r = 10;
        constexpr int kArc = 6;
        Sprite s;
        s.name = "performance panel";
        Shape shape;
        const Vec2 corners[4] = {{width - r, r}, {width - r, height - r}, {r, height - r}, {r, r}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kArc; ++i) {
                // Corner c sweeps a quarter turn from (c - 1) * 90 degrees: corner 0 runs from -90
                // to 0. The corner order must match this sweep, or the outline would cross itself.
                const float a = (static_cast<float>(c) - 1 + static_cast<float>(i) / kArc) * 1.5707963f;
                shape.points.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
            }
        shape.fill = Color{1, 1, 1, 1};  // tinted by the image
        s.shapes.push_back(shape);
        s.bounds = {{0, 0}, {width, height}};
        return s;
    }();
    return sprite;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> performanceRows(const FrameProfileSummary& s) {
    char fps[32];
    std::snprintf(fps, sizeof fps, "%.0f", s.fps);
    return {{"frames a second", fps},
            {"physics", ms(s.physicsMs)},
            {"game layer", ms(s.gameMs)},
            {"drawing", ms(s.drawMs)},
            {"bodies", std::to_string(s.bodies)},
            {"contacts", std::to_string(s.contacts)}};
}

void drawPerformanceOverlay(const FrameProfileSummary& s, const Screen& screen, DrawList& list) {
    const auto rows = performanceRows(s);
    const float k = static_cast<float>(screen.height) / kReferenceHeight;
    // Six rows give 2 * 10 + 22 * 6 = 152 reference units.
    const float height = 2 * kPad + kRow * static_cast<float>(rows.size());
    // On a 2560 by 1440 screen k is 2, so the panel starts at x = 2560 - 340 * 2 = 1880.
    const PixelRect panel{static_cast<float>(screen.width) - (kRightMargin + kWidth) * k, kTop * k, kWidth * k,
                          height * k};
    ScreenImage back;
    back.rect = panel;
    back.sprite = &plate(kWidth, height);
    back.tint = kPanel;
    list.add(back);
    float y = panel.y + kPad * k;
    for (const auto& [label, value] : rows) {
        const PixelRect row{panel.x + kPad * k, y, panel.w - 2 * kPad * k, kRow * k};
        list.add(ScreenText{row, label, kFont * k, kLabel, TextAlign::Left, TextVAlign::Middle});
        list.add(ScreenText{row, value, kFont * k, kValue, TextAlign::Right, TextVAlign::Middle});
        y += kRow * k;
    }
}

}  // namespace sb
