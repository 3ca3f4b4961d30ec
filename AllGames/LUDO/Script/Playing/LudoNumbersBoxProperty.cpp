/*
 * Places the tokens that share a board box by a fixed table with one entry per token count, and
 * tints the box's trail. `CockieManage` applies an entry to the children of the token container,
 * while `ArrangedScale` and `ArrangedOrder` read the same table without touching the scene, so
 * their answers match what the layout sets. Counts outside 1 to 7 have no entry: the layout then
 * changes nothing and the two readers return their resting values.
 */
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"

#include <array>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

struct Seat {
    float x;
    float y;
    int order;
};

constexpr std::size_t kMostTokensArranged = 7;

// Where each token of a box stands, by how many share it: one stands in the
// middle, up to four stand in a row, and a fifth to seventh make a second row
// in front. The scale shrinks as the box fills.
struct Arrangement {
    // Seats past the entry's token count are zero filled, so readers must stop at the count.
    std::array<Seat, kMostTokensArranged> seats;
    float scale;
};

constexpr std::array<Seat, 4> kRowOfFour = {{{-20, 15, 301}, {-7, 15, 302}, {7, 15, 303}, {20, 15, 304}}};

constexpr Arrangement WithFrontRow(std::array<Seat, 3> front) {
    return {{kRowOfFour[0], kRowOfFour[1], kRowOfFour[2], kRowOfFour[3], front[0], front[1], front[2]}, 0.5f};
}

// Indexed by count - 1. An entry for n tokens uses each drawing order from 301 to 300 + n once, so
// no two of its tokens tie.
constexpr std::array<Arrangement, kMostTokensArranged> kArrangements = {{
    {{{{0, 30, 301}}}, 1.0f},
    {{{{-10, 30, 301}, {10, 30, 302}}}, 0.8f},
    {{{{0, 25, 302}, {-20, 25, 303}, {20, 25, 301}}}, 0.7f},
    {{kRowOfFour[0], kRowOfFour[1], kRowOfFour[2], kRowOfFour[3]}, 0.6f},
    WithFrontRow({{{0, -5, 305}}}),
    WithFrontRow({{{-10, -5, 305}, {10, -5, 306}}}),
    WithFrontRow({{{-15, -5, 305}, {0, -5, 306}, {15, -5, 307}}}),
}};

}  // namespace

void LudoNumbersBoxProperty::UpdateMyColor(engine::Color color) {
    if (trail != nullptr)
        trail->SetColor(color);
}

void LudoNumbersBoxProperty::CockieManage() {
    engine::SceneObject& container = TokenContainer();
    const std::size_t count = container.ChildCount();
    // An empty container must leave here, as count - 1 would wrap round to a huge index. An eighth
    // token leaves all of them as they stood.
    if (count == 0 || count > kMostTokensArranged)
        return;
    const Arrangement& arrangement = kArrangements[count - 1];
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject& token = container.Child(i);
        // The child order in the container decides who gets which seat.
        const Seat& seat = arrangement.seats[i];
        token.transform.SetAnchoredPosition({seat.x, seat.y});
        token.transform.localPosition.z = 0.0f;
        token.transform.localScale = {arrangement.scale, arrangement.scale, token.transform.localScale.z};
        if (auto* canvas = token.GetComponent<engine::ui::Canvas>())
            canvas->SetSortingOrder(seat.order);
    }
}

float LudoNumbersBoxProperty::ArrangedScale(std::size_t count) {
    if (count == 0 || count > kMostTokensArranged)
        return 1.0f;
    return kArrangements[count - 1].scale;
}

int LudoNumbersBoxProperty::ArrangedOrder(std::size_t count, std::size_t index) {
    // The index check keeps out the zero filled seats: index 2 of 2 tokens gives `kRestingOrder`,
    // not 0.
    if (count == 0 || count > kMostTokensArranged || index >= count)
        return kRestingOrder;
    return kArrangements[count - 1].seats[index].order;
}

engine::SceneObject& LudoNumbersBoxProperty::EffectAnchor() const { return Object().Child(kEffectAnchorChild); }

engine::SceneObject& LudoNumbersBoxProperty::TokenContainer() const { return Object().Child(kTokenContainerChild); }

}  // namespace LudoClassic
