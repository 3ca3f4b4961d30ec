/*
 * Keeps a card in step with its seat by comparing snapshots. Each frame Refresh reads the seat
 * into Facts, adds the language, and stops if that equals what was last drawn; otherwise Describe
 * builds the texts and the widgets are rewritten. The miss count is taken from the lit marks of
 * the seat's panel, so those must be up to date before the card can be.
 */
#include "LUDO/Script/Playing/SeatInfoCard.h"

#include <algorithm>
#include <array>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

// Where a text takes its values: the name, or the count and then the allowed.
constexpr std::string_view kFirstPlace = "{0}";
constexpr std::string_view kSecondPlace = "{1}";

// Per count of misses (none, one, the last chance, out): what the card says
// of the local player's own seat and of an opponent's.
constexpr std::array<const char*, SeatInfoCard::kMissesAllowed + 1> kMine = {"Info_Mine_None", "Info_Mine_One",
                                                                             "Info_Mine_Last_Chance", "Info_Mine_Out"};
// Both tables are indexed by the miss count, 0 to 3. If kMissesAllowed grows without new keys
// here, the extra entries become null pointers.
constexpr std::array<const char*, SeatInfoCard::kMissesAllowed + 1> kOpponent = {
    "Info_Other_None", "Info_Other_One", "Info_Other_Last_Chance", "Info_Other_Out"};

// Replaces only the first occurrence; a text without the place comes back unchanged.
std::string Filled(std::string text, std::string_view place, const std::string& value) {
    if (const auto at = text.find(place); at != std::string::npos)
        text.replace(at, place.size(), value);
    return text;
}

// A mark counts as lit by its first child's own active flag, so a hidden parent does not change
// the count.
bool IsLit(const engine::SceneObject* mark) {
    return mark != nullptr && mark->ChildCount() > 0 && mark->Child(0).ActiveSelf();
}

}  // namespace

SeatInfoCard::Texts SeatInfoCard::Describe(const Facts& facts) {
    const int missed = std::clamp(facts.missed, 0, kMissesAllowed);
    const auto lookup = [](const char* key) { return LanguageHandler::GetDynamicTextString(key); };
    Texts texts;
    texts.title = facts.mine ? lookup("Info_You") : facts.name;
    // With two misses, "{0}" becomes 2 and then "{1}" becomes 3. Places are named in the text, so
    // a translation may put them in either order.
    texts.count = Filled(Filled(lookup("Info_Missed_Count"), kFirstPlace, std::to_string(missed)), kSecondPlace,
                         std::to_string(kMissesAllowed));
    const std::size_t line = static_cast<std::size_t>(missed);
    texts.message = facts.mine ? lookup(kMine[line]) : Filled(lookup(kOpponent[line]), kFirstPlace, facts.name);
    return texts;
}

int SeatInfoCard::MissedTurns(const LudoNumbersUserData& seat) {
    return static_cast<int>(std::ranges::count_if(seat.lives, IsLit));
}

SeatInfoCard::Facts SeatInfoCard::Read(const LudoNumberPlayerControl& seat) {
    const LudoNumbersUserData& user = seat.ludoNumbersUserData;
    // The panel's own name wins; the player info fills in while that is empty.
    return {.name = user.username.empty() ? seat.playerInfoData.username : user.username,
            .mine = seat.isMyPlayer,
            .missed = MissedTurns(user)};
}

void SeatInfoCard::OnUpdate() { Refresh(); }

void SeatInfoCard::Refresh() {
    if (seat == nullptr)
        return;
    // The language is part of the snapshot because the same facts give other texts after a change.
    const Shown now{Read(*seat), LanguageHandler::currentLanguage};
    if (shown_ == now)
        return;
    // Recorded even if a widget is null, so widgets, marks and colours must be assigned before the
    // first refresh that has a seat.
    shown_ = now;
    const Texts texts = Describe(now.facts);
    for (auto [widget, text] : {std::pair{titleText, &texts.title}, std::pair{countText, &texts.count},
                                std::pair{messageText, &texts.message}}) {
        if (widget != nullptr)
            widget->SetText(*text);
    }
    // With three misses allowed, the warning colour starts at two.
    if (messageText != nullptr)
        messageText->SetColor(Warns(now.facts.missed) ? warningColour : messageColour);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        // Two misses light marks 0 and 1 and switch mark 2 off, so a falling count clears marks
        // too.
        if (marks[k] != nullptr && marks[k]->ChildCount() > 0)
            marks[k]->Child(0).SetActive(static_cast<int>(k) < now.facts.missed);
    }
}

}  // namespace LudoClassic
