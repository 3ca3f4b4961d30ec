/*
 * Draws a label from textures that are kept between frames. The setters call Invalidate when the
 * layout may change; Draw compares the box, scale, fonts and renderer with key_ and calls Rebuild
 * when one differs. Rebuild lays the text out in screen pixels and makes one texture per placed
 * run, and Draw scales these back into the object's units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/Colors.h"
#include "engine/ui/MaterialStyle.h"
#include "engine/ui/ObjectMatrix.h"

namespace engine::ui {

namespace {

// Scale changes smaller than this do not re-rasterize (tweens that scale a
// label by a hair every frame would otherwise re-render it every frame).
constexpr float kScaleTolerance = 0.02f;

}  // namespace

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    size = std::max(1, size);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetBold(bool bold) {
    if (bold == bold_)
        return;
    bold_ = bold;
    Invalidate();
}

void Text::SetRichTextEnabled(bool enabled) {
    if (enabled == richText_)
        return;
    richText_ = enabled;
    Invalidate();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_)
        return;
    wrap_ = wrap;
    Invalidate();
}

void Text::SetBreakLongWords(bool enabled) {
    if (enabled == breakLongWords_)
        return;
    breakLongWords_ = enabled;
    Invalidate();
}

void Text::Rebuild(DrawContext& context, float pixelScale) {
    const Vec2 box = Object().transform.rectSize;
    // Rasterizing at the on-screen size keeps glyphs sharp: font size 20 at scale 1.5 becomes 30
    // pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * pixelScale)));
    std::vector<TextRun> runs;
    if (richText_) {
        // Size tags count in canvas units like the font size: scale them alike.
        runs = RichText::Parse(text_, color_, fontSize_, bold_);
        for (TextRun& run : runs) {
            // Untagged runs come back from Parse with the unscaled fontSize_, so this covers them
            // as well.
            run.size = std::max(1, static_cast<int>(std::lround(run.size * pixelScale)));
        }
    } else if (!text_.empty()) {
        runs.push_back({text_, color_, pixelSize, bold_, false});
    }
    // The box is scaled like the fonts, so wrapping and alignment compare pixels with pixels.
    TextLayoutOptions options{box.x * pixelScale, box.y * pixelScale, horizontal_, vertical_, wrap_, breakLongWords_};
    layout_ = TextLayout::Arrange(runs, options, context.fonts);
    textures_.clear();
    // textures_[i] belongs to layout_.runs[i]; Draw relies on the two lists having the same length
    // and order.
    for (const PlacedRun& run : layout_.runs) {
        textures_.push_back(context.renderer.CreateTexture(context.fonts.Rasterize(run.text, run.style)));
    }
    key_ = {box, pixelScale, &context.fonts, context.renderer.Id()};
    dirty_ = false;
}

// The scale is not added here, because SceneRenderer signs the object's matrix itself.
bool Text::AddToSignature(render::DrawSignature& signature) const {
    signature.Add(text_);
    signature.Add(fontSize_);
    signature.Add(bold_);
    signature.Add(richText_);
    signature.Add(wrap_);
    signature.Add(breakLongWords_);
    signature.Add(static_cast<int>(horizontal_));
    signature.Add(static_cast<int>(vertical_));
    signature.Add(color_);
    signature.Add(Object().transform.rectSize);
    const MaterialStyle style = MaterialStyle::Of(Object());
    signature.Add(style.tint);
    signature.Add(static_cast<int>(style.blend));
    return true;
}

void Text::Draw(DrawContext& context, const render::Affine2& objectToScreen) {
    // Tagged runs multiply their alpha by the label's, so a label at zero alpha hides them too.
    if (color_.a <= 0.0f || text_.empty())
        return;
    const float pixelScale = ObjectMatrix::ScaleOf(objectToScreen);
    // Also keeps zero out of key_.pixelScale, which is divided by below.
    if (pixelScale <= 0.0f)
        return;
    const Vec2 box = Object().transform.rectSize;
    // The tolerance is relative to the scale of the last rebuild: at 1.5 it is 0.03, so 1.52
    // reuses the textures and 1.54 rebuilds. Slow drift adds up and triggers a rebuild in time.
    if (dirty_ || !(box == key_.box) || key_.fonts != &context.fonts || key_.rendererId != context.renderer.Id() ||
        std::abs(pixelScale - key_.pixelScale) > kScaleTolerance * key_.pixelScale) {
        Rebuild(context, pixelScale);
    }
    // Runs were laid out in pixels from the box's top-left corner; draw them back
    // in the object's frame at the scale they were made for.
    const MaterialStyle style = MaterialStyle::Of(Object());
    // Uses the scale the textures were made for, not the current one; objectToScreen supplies the
    // small difference by stretching them.
    const float toLocal = 1.0f / key_.pixelScale;
    const float left = -box.x * 0.5f;
    const float top = box.y * 0.5f;
    for (std::size_t i = 0; i < layout_.runs.size(); ++i) {
        const PlacedRun& run = layout_.runs[i];
        const render::Texture& texture = *textures_[i];
        // Untagged runs read color_ at draw time, so recolouring a label needs no new textures.
        const Color color = run.colorFromTag ? render::WithAlpha(run.color, run.color.a * color_.a) : color_;
        const float width = static_cast<float>(texture.Width()) * toLocal;
        const float height = static_cast<float>(texture.Height()) * toLocal;
        // Layout y grows downwards while local y grows upwards, and a rectangle starts at its
        // lower edge. With top at 20, a run at y 0 and 10 high starts at 10.
        const render::LocalRect rect{left + run.x * toLocal, top - run.y * toLocal - height, width, height};
        mesh_.Clear();
        render::MeshBuilder::AddQuad(mesh_, objectToScreen, rect, style.Tinted(color));
        context.renderer.DrawTriangles(&texture, mesh_.vertices, mesh_.indices, style.blend);
    }
}

}  // namespace engine::ui
