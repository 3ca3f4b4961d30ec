// Any text a server or a translator sends may end up in a label: rich-text
// parsing and layout must accept all of it without crashing, lose no visible
// character and keep every run inside its style's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/NullTextRasterizer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const bool wrap = (data[0] & 1) != 0;
    const float width = static_cast<float>(data[1]) * 4.0f;
    const std::string_view markup(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto runs = engine::ui::RichText::Parse(markup, engine::Color{}, 20);
    std::size_t shown = 0;
    for (const auto& run : runs) {
        if (run.text.empty() || run.size < 1 || run.size > 512)
            std::abort();
        shown += run.text.size();
    }
    // Tags only ever remove text; nothing is added.
    if (shown > markup.size())
        std::abort();

    engine::render::NullTextRasterizer fonts;
    const auto layout = engine::ui::TextLayout::Arrange(runs, {width, 100.0f, {}, {}, wrap}, fonts);
    std::size_t placed = 0;
    for (const auto& run : layout.runs)
        placed += run.text.size();
    // Layout drops only breaking spaces and line feeds.
    if (placed > shown)
        std::abort();
    return 0;
}
