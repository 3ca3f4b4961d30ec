/*
 * Sets the drawing order of tokens that share a box. Enabled tokens sit in one static list;
 * raising the event walks it, and each token finds the box of its MovementStep on its path and
 * lets that box's home hand out sorting orders. A token's start takes the same route for that
 * token alone.
 */
#include "LUDO/Script/Playing/LudoNumberToken.h"

#include <algorithm>

#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace LudoClassic {

namespace {

void SetOrder(engine::SceneObject& object, int order) {
    if (auto* canvas = object.GetComponent<engine::ui::Canvas>())
        canvas->SetSortingOrder(order);
}

}  // namespace

std::vector<LudoNumberToken*>& LudoNumberToken::SetPlayerring() {
    static std::vector<LudoNumberToken*> listeners;
    return listeners;
}

std::size_t LudoNumberToken::SubscriberCount() { return SetPlayerring().size(); }

void LudoNumberToken::OnSetPlayerring(bool val) {
    // A copy: a token may leave while it is told.
    const std::vector<LudoNumberToken*> listeners = SetPlayerring();
    for (LudoNumberToken* token : listeners)
        token->SetPlayerringAnimation(val);
}

void LudoNumberToken::OnStart() { SetPlayerringAnimation(true); }

void LudoNumberToken::OnEnabled() { SetPlayerring().push_back(this); }

void LudoNumberToken::OnDisabled() { std::erase(SetPlayerring(), this); }

void LudoNumberToken::SetPlayerringAnimation(bool val) {
    // A step outside the path, such as -1 or way_Point.size(), leaves both the layer and the scale
    // alone.
    if (playerHome == nullptr || MovementStep < 0 || MovementStep >= static_cast<int>(playerHome->way_Point.size()))
        return;
    if (auto* home =
            playerHome->way_Point[static_cast<std::size_t>(MovementStep)]->GetComponent<LudoNumberPlayerHome>())
        home->SetLayer(*this);
    // `val` decides only about the scale; the layering above happens either way.
    if (val && movement_able)
        Object().transform.localScale = {1.0f, 1.0f, 1.0f};
}

void LudoNumberPlayerHome::SetLayer(LudoNumberToken& token) {
    // With fewer than two tokens nothing overlaps, so the order stays as it is.
    if (tokensOnthisBox.size() < 2)
        return;
    const int own = token.playerHome != nullptr ? token.playerHome->playerIndex : -1;
    for (std::size_t i = 0; i < tokensOnthisBox.size(); ++i) {
        LudoNumberToken* entry = tokensOnthisBox[i];
        // With CanvasOrder 10 and three tokens of the same seat, they get 10, 11 and 12.
        const int order = CanvasOrder + static_cast<int>(i);
        if (entry != nullptr && entry->playerHome != nullptr && entry->playerHome->playerIndex == own)
            SetOrder(entry->Object(), order);
        else
            SetOrder(token.Object(), order);
    }
}

}  // namespace LudoClassic
