#pragma once
// A fingerprint of what a set of draws will put on screen: every value that
// changes a draw (its transform, picture, colours, text...) is mixed in. Two
// frames with the same fingerprint draw the same pixels, so the scene renderer
// keeps a still layer's pixels, or a whole still frame, instead of drawing it
// again. FNV-1a over the values' bytes: fast, and a change of any bit shows.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Affine2.h"

namespace engine::render {

class DrawSignature {
public:
    void Add(const void* pointer) { Mix(&pointer, sizeof pointer); }
    void Add(float value) { Mix(&value, sizeof value); }
    void Add(std::uint64_t value) { Mix(&value, sizeof value); }
    void Add(int value) { Mix(&value, sizeof value); }
    void Add(bool value) { Add(static_cast<int>(value)); }
    void Add(Vec2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(const Color& color) {
        Add(color.r);
        Add(color.g);
        Add(color.b);
        Add(color.a);
    }
    void Add(const Affine2& m) {
        const float values[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        Mix(values, sizeof values);
    }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        Mix(text.data(), text.size());
    }

    std::uint64_t Value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }

    std::uint64_t hash_ = kOffset;
};

}  // namespace engine::render
