#pragma once
// Reading and writing pictures as files and bytes through SDL2_image.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/Result.h"
#include "engine/render/Image.h"

namespace engine::sdl {

class PngFile {
public:
    // Why the file cannot be written, when it cannot (a log-worthy reason).
    static base::Result<void> Write(const render::Image& image, const std::string& path);
    // Any format SDL2_image reads (PNG, JPEG, ...); nothing when it is not a picture.
    static std::optional<render::Image> Read(const std::string& path);
    static std::optional<render::Image> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine::sdl
