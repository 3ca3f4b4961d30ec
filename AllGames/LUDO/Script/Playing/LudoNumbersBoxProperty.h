#pragma once
// One box of the board. A box that several colours pass is one object listed
// in each of their paths, so that tokens of different colours standing on it
// share its token container. Child 0 is the anchor where effects play (the
// capture burst), child 1 the token container.

#include <cstddef>

#include "LUDO/Script/Playing/LudoBoardTypes.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace LudoClassic {

class LudoNumbersBoxProperty : public engine::Component {
public:
    static constexpr std::size_t kEffectAnchorChild = 0;
    static constexpr std::size_t kTokenContainerChild = 1;
    // The drawing order of a token alone on its box, the lowest of a box's tokens.
    static constexpr int kRestingOrder = 301;

    TokenPopupPositions tokenPopup = TokenPopupPositions::None;
    int CanvasOrder = 0;
    // Coloured by a passing token and faded out.
    engine::ui::Image* trail = nullptr;
    int index = 0;
    BoxType boxType = BoxType::None;

    void UpdateMyColor(engine::Color color);
    // Lays out the tokens standing in this box by how many there are.
    void CockieManage();
    // The scale of each of `count` tokens sharing a box (1 alone, smaller as it fills).
    static float ArrangedScale(std::size_t count);
    // The drawing order of the token at `index` of `count` sharing a box
    // (later ones draw on top); kRestingOrder where the box arranges none.
    static int ArrangedOrder(std::size_t count, std::size_t index);

    engine::SceneObject& EffectAnchor() const;
    engine::SceneObject& TokenContainer() const;
};

}  // namespace LudoClassic
