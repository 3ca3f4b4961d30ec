#pragma once
// The Ludo scene's pictures, drawn once per process: a scene built again (a
// rematch, the next match) finds its board, tokens and panels already drawn.
// Named that spells every parameter of the drawing. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Picture.h"

namespace LudoClassic {

class LudoArtCache {
public:
    static std::shared_ptr<engine::render::Picture> Get(const std::string& name,
                                                        const std::function<engine::render::Image()>& draw);
    // A key part naming a colour exactly.
    static std::string Name(engine::Color colour);

private:
    static std::map<std::string, std::shared_ptr<engine::render::Picture>>& Pictures();
};

}  // namespace LudoClassic
