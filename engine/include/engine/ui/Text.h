#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ColorHolder.h"
#include "engine/Component.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A text label in its object's rectangle: rich text with colour, bold and size
// tags (or plain text when rich text is off), a font size in canvas units,
// alignment and wrapping. Glyphs are rasterized at the size they appear on
// screen, so text stays sharp on any scale; the result is kept until the text,
// its style, its box or its on-screen scale changes. It draws with the font
// material of its object's slot, if any (MaterialStyle).
class Text : public Component, public Drawable, public ColorHolder {
public:
    static constexpr int kDefaultFontSize = 36;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    bool RichTextEnabled() const { return richText_; }
    void SetRichTextEnabled(bool enabled);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    HorizontalAlignment Horizontal() const { return horizontal_; }
    VerticalAlignment Vertical() const { return vertical_; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    // Lets a word wider than the box break between characters (see TextLayoutOptions).
    bool BreakLongWords() const { return breakLongWords_; }
    void SetBreakLongWords(bool enabled);

    // The text's own colour; colour tags override it for their runs, and its
    // alpha fades every run.
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;
    bool AddToSignature(render::DrawSignature& signature) const override;

    // The arranged runs of the last draw, in output pixels (for tests and tools).
    const TextLayoutResult& LastLayout() const { return layout_; }

private:
    struct Key {
        Vec2 box;
        float pixelScale = 0.0f;
        render::TextRasterizer* fonts = nullptr;
        std::uint64_t rendererId = 0;
    };

    void Invalidate() { dirty_ = true; }
    void Rebuild(DrawContext& context, float pixelScale);

    std::string text_;
    int fontSize_ = kDefaultFontSize;
    bool bold_ = false;
    bool richText_ = true;
    bool wrap_ = true;
    bool breakLongWords_ = false;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    Color color_;

    bool dirty_ = true;
    Key key_;
    TextLayoutResult layout_;
    std::vector<std::shared_ptr<render::Texture>> textures_;
    render::Mesh mesh_;
};

}  // namespace engine::ui
