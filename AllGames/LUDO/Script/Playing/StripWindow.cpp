#include "LUDO/Script/Playing/StripWindow.h"

#include "engine/SceneObject.h"

namespace LudoClassic {

namespace {
// Half a card of slack, so that a card leaves only once it is mostly outside.
constexpr float kSlack = 0.5f;
}  // namespace

bool StripWindow::Inside(float x) const {
    const float first = -kSlack * cardStep;
    const float last = (static_cast<float>(shownCards) - 1.0f + kSlack) * cardStep;
    return x >= first && x <= last;
}

void StripWindow::OnUpdate() {
    if (cards == nullptr)
        return;
    const float slide = Object().transform.localPosition.x;
    for (std::size_t i = 0; i < cards->ChildCount(); ++i) {
        engine::SceneObject& card = cards->Child(i);
        const bool inside = Inside(slide + card.transform.localPosition.x);
        if (card.ActiveSelf() != inside && !card.IsDestroyed())
            card.SetActive(inside);
    }
}

}  // namespace LudoClassic
