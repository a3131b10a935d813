/*
 * Binds the drawing, UI and sound components to the names by which content and other components
 * reach them. Each add() names a type, the field() calls after it tie names to data members, and
 * operation() ties names to methods, which Animator's events look up through the component's type.
 * A string and the member beside it are joined only by standing together: the compiler does not
 * check that they match, and changing a string breaks whatever refers to the old one.
 */
#include "frontend/frontend_types.h"

#include "frontend/audio/audio_source.h"
#include "frontend/render/animator.h"
#include "host/reflect_builder.h"
#include "frontend/render/line_renderer.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/scroll_grid.h"
#include "frontend/ui/ui_reflect.h"

namespace sb {

// The fields are plain data members, so a write through one runs no setter. AudioSource, for one,
// applies a new pitch or volume at its next play(), and Animator notices a new state name in its
// update().
void registerFrontendTypes(TypeRegistry& r) {
    // World drawing.
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("order", &SpriteRenderer::order)
        .field("flipX", &SpriteRenderer::flipX);
    r.add<LineRenderer>("LineRenderer")
        .field("start", &LineRenderer::start)
        .field("end", &LineRenderer::end)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingLayer", &LineRenderer::sortingLayer)
        .field("order", &LineRenderer::order)
        .field("startObject", &LineRenderer::startObject)
        .field("endObject", &LineRenderer::endObject);
    // Registered in animator.cpp, beside the code that converts its states and transitions to and
    // from JSON.
    registerAnimator(r);

    // Screen UI (frontend/ui).
    r.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
    // These members end in an underscore; their registered names do not.
    r.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
    // Here and for UiText the registered name differs from the C++ type, so a search for uses in
    // content needs "Image" and "Text".
    r.add<UiImage>("Image")
        .field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::raycastTarget);
    r.add<UiText>("Text")
        .field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("color", &UiText::color)
        .field("alignment", &UiText::alignment)
        .field("raycastTarget", &UiText::raycastTarget);
    // The field named operation is data of the button; the operation() call at the end is what
    // makes click callable by name.
    r.add<Button>("Button")
        .field("target", &Button::target)
        .field("component", &Button::component)
        .field("operation", &Button::operation)
        .field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("fadeDuration", &Button::fadeDuration)
        .field("highlightedSprite", &Button::highlightedSprite)
        .field("pressedSprite", &Button::pressedSprite)
        .field("disabledSprite", &Button::disabledSprite)
        .field("clickSound", &Button::clickSound)
        .operation("click", &Button::click);
    // scrollUp and scrollDown are operations, so a caller that has just a component and a name can
    // reach them.
    r.add<ScrollGrid>("ScrollGrid")
        .field("content", &ScrollGrid::content)
        .field("columns", &ScrollGrid::columns)
        .field("visibleRows", &ScrollGrid::visibleRows)
        .field("rowHeight", &ScrollGrid::rowHeight)
        .field("firstRow", &ScrollGrid::firstRow)
        .field("upButton", &ScrollGrid::upButton)
        .field("downButton", &ScrollGrid::downButton)
        .field("thumb", &ScrollGrid::thumb)
        .operation("scrollUp", &ScrollGrid::scrollUp)
        .operation("scrollDown", &ScrollGrid::scrollDown);

    // Sound (frontend/audio).
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("pitch", &AudioSource::pitch)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

}  // namespace sb
