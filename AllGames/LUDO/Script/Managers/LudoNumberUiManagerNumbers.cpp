// The NUMBER variant's strip of move cards. The server deals each player one
// list of move numbers, used in order, one a turn; the receiver's
// `userTurnCount` is the index of the current one. Each number has two cards
// at the same index: one in the sliding strip (`numberListObjects`) and one in
// the "view more" grid (`viewMoreListObjects`). An operation on a card index
// outside the lists does nothing.

#include <string>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberUiManager";
constexpr float kOpaque = 1.0f;
const engine::Color kLabelColour{0.0f, 0.0f, 0.0f, 1.0f};

// A card's number is the Text on its first child. A card without that child or that component
// gives null, which callers have to check.
engine::ui::Text* Label(engine::ui::Image& card) {
    engine::SceneObject& object = card.Object();
    return object.ChildCount() > 0 ? object.Child(0).GetComponent<engine::ui::Text>() : nullptr;
}

// Gives null for an index outside the list, so callers can pass a count minus one on the first
// turn (-1) or a count past the last card.
engine::ui::Image* At(const std::vector<engine::ui::Image*>& cards, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= cards.size())
        return nullptr;
    return cards[static_cast<std::size_t>(k)];
}

// The running tween is stopped first, as it would otherwise overwrite this alpha on its next step.
// Red, green and blue are kept.
template <class Widget>
void AlphaNow(engine::Tweens& tweens, Widget& widget, float alpha) {
    tweens.KillTweensOf(widget);
    engine::Color colour = widget.GetColor();
    colour.a = alpha;
    widget.SetColor(colour);
}

// Replaces whatever tween runs on the widget and fades from the alpha it has now, so a caller
// wanting a full fade must make it opaque first.
template <class Widget>
void AlphaOver(engine::Tweens& tweens, Widget& widget, float alpha, double seconds) {
    tweens.KillTweensOf(widget);
    tweens.Fade(widget, alpha, seconds).SetEase(engine::Ease::Linear);
}

// The label opaque black at once, whatever fade ran on it before.
void BlackLabel(engine::Tweens& tweens, engine::ui::Image& card) {
    if (engine::ui::Text* label = Label(card)) {
        tweens.KillTweensOf(*label);
        label->SetColor(kLabelColour);
    }
}

}  // namespace

// Replaces the whole strip and grid, so it can run again for a new list. The old cards go and the
// lists are emptied even if the scene parts are absent, which leaves every later card operation
// with nothing to do.
void LudoNumberUiManager::NumberGeneration(const std::vector<int>& Numbers) {
    for (auto* list : {&numberListObjects, &viewMoreListObjects}) {
        for (engine::ui::Image* card : *list) {
            if (!card->Object().IsDestroyed())
                card->Object().Destroy();
        }
        list->clear();
    }
    if (perFabParent == nullptr || perFabParents == nullptr || !movePerFab.IsSet()) {
        engine::Log::Warning(kLogName, "NumberGeneration || the strip is not in the scene");
        return;
    }
    const int used = UserTurnCount();
    const int count = static_cast<int>(Numbers.size());
    // Rounds up to whole rows: with eight cards to a row, 24 numbers give 23 / 8 + 1 = 3 rows and
    // 25 give 4. An empty list still gets the height of one row.
    const int rows = count > 0 ? (count - 1) / kCardsPerRow + 1 : 1;
    const float height = static_cast<float>(rows) * kCardRowHeight + kCardListMargin;
    perFabParent->transform.rectSize.y = height;
    perFabParents->transform.rectSize.y = height;

    auto& runtime = GetRuntime();
    auto& tweens = runtime.GetTweens();
    // Makes one card under the given parent, named by its index and labelled with its number. The
    // result is null if the template cannot be copied or the copy carries no Image.
    const auto make = [&](engine::SceneObject& parent, int i) -> engine::ui::Image* {
        engine::SceneObject* copy = movePerFab.Instantiate(runtime, &parent);
        auto* image = copy != nullptr ? copy->GetComponent<engine::ui::Image>() : nullptr;
        if (image == nullptr)
            return nullptr;
        copy->SetName(std::to_string(i));
        image->SetPicture(normalImageForNumbersBG);
        if (engine::ui::Text* label = Label(*image))
            label->SetText(std::to_string(Numbers[static_cast<std::size_t>(i)]));
        return image;
    };
    for (int i = 0; i < count; ++i) {
        engine::ui::Image* strip = make(*perFabParent, i);
        engine::ui::Image* more = make(*perFabParents, i);
        // Cards are added only in pairs, so both lists keep the same length and one index means
        // the same move in each. Stopping here keeps the pairs made so far.
        if (strip == nullptr || more == nullptr) {
            engine::Log::Warning(kLogName, "NumberGeneration || the card template makes no image");
            return;
        }
        // The strip reads left to right; the grid in rows of eight, from the top.
        strip->Object().transform.SetAnchoredPosition({static_cast<float>(i) * kCardStep, 0.0f});
        const int row = i / kCardsPerRow;
        const int column = i % kCardsPerRow;
        // Positions are centred on zero. Columns 0 to 7 lie at -3.5 to 3.5 card steps. With three
        // rows the margin cancels out and the row centres lie at plus one row height, zero and
        // minus one row height.
        more->Object().transform.SetAnchoredPosition(
            {(static_cast<float>(column) - (kCardsPerRow - 1) / 2.0f) * kCardStep,
             height / 2.0f - kCardListMargin / 2.0f - (static_cast<float>(row) + 0.5f) * kCardRowHeight});
        numberListObjects.push_back(strip);
        viewMoreListObjects.push_back(more);
        // Moves below the turn count are already spent. Their grid cards are dimmed at once while
        // the labels fade from opaque black; the strip cards keep their own alpha here and only
        // get the black label.
        if (i < used) {
            AlphaNow(tweens, *more, kUsedAlpha);
            BlackLabel(tweens, *more);
            if (engine::ui::Text* label = Label(*more))
                AlphaOver(tweens, *label, kUsedAlpha, kUsedFadeSeconds);
            BlackLabel(tweens, *strip);
        }
    }
}

// Marks the current card in both lists but resets the previous one only in the grid; the strip's
// previous card gets its normal picture back in DisableTakenMoveNumber. On turn 0 there is no
// previous card.
void LudoNumberUiManager::HighlightCurrentMoveNumber() {
    const int k = UserTurnCount();
    auto& tweens = GetRuntime().GetTweens();
    for (auto* list : {&numberListObjects, &viewMoreListObjects}) {
        if (engine::ui::Image* card = At(*list, k)) {
            card->SetPicture(highLightImage);
            BlackLabel(tweens, *card);
        }
    }
    if (k > 0) {
        if (engine::ui::Image* previous = At(viewMoreListObjects, k - 1))
            previous->SetPicture(normalImageForNumbersBG);
    }
}

// Changes pictures only: the dimming of spent cards stays as it is.
void LudoNumberUiManager::DisableMyBox() {
    for (auto* list : {&numberListObjects, &viewMoreListObjects}) {
        for (engine::ui::Image* card : *list)
            card->SetPicture(normalImageForNumbersBG);
    }
}

// Takes the index from the turn data, not from the receiver. With a count of 4, card 4 is dimmed
// and the strip slides on to card 5.
void LudoNumberUiManager::NumberAnimation(const UserTimeStart& currentTurnData) {
    const int k = currentTurnData.data.userTurnCount;
    DisableTakenMoveNumber(k);
    SlideStripTo(k + 1);
}

// The target is counted from the strip's start, not from where it is now, so a repeated or
// interrupted slide still ends in the right place. A count of 5 ends at -5 card steps, which
// brings card 5 to where card 0 began.
void LudoNumberUiManager::SlideStripTo(int userTurnCount, double seconds) {
    if (viewPort == nullptr)
        return;
    auto& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(*viewPort);
    tweens.MoveAnchoredX(*viewPort, static_cast<float>(userTurnCount) * -kCardStep, seconds);
}

// Dims a spent card in both lists. The cards and the grid label change at once; only the strip
// label, the one in the sliding row, fades over time.
void LudoNumberUiManager::DisableTakenMoveNumber(int k) {
    engine::ui::Image* strip = At(numberListObjects, k);
    engine::ui::Image* more = At(viewMoreListObjects, k);
    auto& tweens = GetRuntime().GetTweens();
    for (engine::ui::Image* card : {strip, more}) {
        if (card == nullptr)
            continue;
        card->SetPicture(normalImageForNumbersBG);
        AlphaNow(tweens, *card, kUsedAlpha);
        // Ends any old fade and makes the label opaque, so that the strip label's fade below
        // starts from full strength.
        BlackLabel(tweens, *card);
    }
    if (more != nullptr) {
        if (engine::ui::Text* label = Label(*more))
            AlphaNow(tweens, *label, kUsedAlpha);
    }
    if (strip != nullptr) {
        if (engine::ui::Text* label = Label(*strip))
            AlphaOver(tweens, *label, kUsedAlpha, kStripLabelFadeSeconds);
    }
}

// Dims every card before the current one, in both lists: a count of 3 covers cards 0, 1 and 2 and
// leaves card 3 alone. Unlike DisableTakenMoveNumber, cards and labels all fade.
void LudoNumberUiManager::DisablePreviousNumbersWhenReconnect() {
    const int used = UserTurnCount();
    auto& tweens = GetRuntime().GetTweens();
    for (int k = 0; k < used; ++k) {
        for (auto* list : {&numberListObjects, &viewMoreListObjects}) {
            engine::ui::Image* card = At(*list, k);
            if (card == nullptr)
                continue;
            card->SetPicture(normalImageForNumbersBG);
            AlphaOver(tweens, *card, kUsedAlpha, kUsedFadeSeconds);
            BlackLabel(tweens, *card);
            if (engine::ui::Text* label = Label(*card))
                AlphaOver(tweens, *label, kUsedAlpha, kUsedFadeSeconds);
        }
    }
}

// Undoes the dimming of one move in both lists. The tweens that may still be fading the card or
// its label out are stopped on the way, so they cannot dim it again afterwards.
void LudoNumberUiManager::RestoreCards(int k) {
    auto& tweens = GetRuntime().GetTweens();
    for (auto* list : {&numberListObjects, &viewMoreListObjects}) {
        engine::ui::Image* card = At(*list, k);
        if (card == nullptr)
            continue;
        // Label opaque at once; the card itself fades back in.
        card->SetPicture(normalImageForNumbersBG);
        BlackLabel(tweens, *card);
        AlphaOver(tweens, *card, kOpaque, kUsedFadeSeconds);
    }
}

// Without a receiver the count is 0, which callers treat as the first card being current and none
// spent.
int LudoNumberUiManager::UserTurnCount() const {
    return socketNumberEvnetReceiver != nullptr ? socketNumberEvnetReceiver->userTurnCount : 0;
}

// Restores the card just before the current index. At count 0 this asks for card -1, which
// RestoreCards ignores.
void LudoNumberUiManager::NormalExtraMoveNumber() { RestoreCards(UserTurnCount() - 1); }

// Here the card to restore is the one at the count itself, not the one before it.
void LudoNumberUiManager::NormalExtraMoveNumberReconnect() { RestoreCards(UserTurnCount()); }

void LudoNumberUiManager::BigToSmall() {
    if (bigViewPart != nullptr)
        bigViewPart->SetActive(false);
    if (smallViewPart != nullptr)
        smallViewPart->SetActive(true);
}

void LudoNumberUiManager::SmallToBig() {
    if (smallViewPart != nullptr)
        smallViewPart->SetActive(false);
    if (bigViewPart != nullptr)
        bigViewPart->SetActive(true);
}

}  // namespace LudoClassic
