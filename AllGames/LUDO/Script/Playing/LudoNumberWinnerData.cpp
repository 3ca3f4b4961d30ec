/*
 * Fills the result board from a finished battle: the number of players picks the two-player or
 * four-player rows, surplus rows are hidden, and each player goes into the row of the same index,
 * in the payload's order. The winType is used twice, first to find the label entry and then to
 * choose the box picture and the crown.
 */
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"

#include <algorithm>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/LudoNumberResultPlayerData.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "ModelCLass/BattleFinish.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/NumberText.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberWinnerData";
constexpr std::size_t kTwoPlayers = 2;
constexpr std::size_t kFourPlayers = 4;

void Write(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr)
        text->SetText(value);
}

// The label picture of the language shown: English 0, French 1, none for another language.
const std::shared_ptr<engine::render::Picture>* LabelFor(const LudoNumberWinnerData::WinLossLable& entry) {
    if (LanguageHandler::instance == nullptr)
        return &entry.lableText[0];
    switch (LanguageHandler::instance->selectLanguage) {
        case Langauge::EN:
            return &entry.lableText[0];
        case Langauge::FR:
            return &entry.lableText[1];
    }
    // Null tells Fill to keep the label picture the row already has.
    return nullptr;
}

// The caller has already found `label` for this player's winType. Each widget is optional, and the
// avatar is only requested here, so it may appear after the rest of the row.
void Fill(LudoNumberResultPlayerData& row, const Player& player, const LudoNumberWinnerData::WinLossLable& label,
          const LudoNumberWinnerData& board) {
    Write(row.userName, LudoNumbersAcknowledgementHandler::ShownName(player.username));
    Write(row.score, std::to_string(player.score));
    Write(row.winAmount, LudoNumberWinnerData::AmountText(player.winAmount));
    row.setProfile(player.avatar);
    if (const auto* picture = LabelFor(label); picture != nullptr && row.lable != nullptr)
        row.lable->SetPicture(*picture);

    const auto look = [&](const std::shared_ptr<engine::render::Picture>& box, bool crowned) {
        if (row.boxImage != nullptr)
            row.boxImage->SetPicture(box);
        if (row.crown != nullptr)
            row.crown->SetActive(crowned);
    };
    // A win and a tie share the green box, and the crown tells them apart. Another type that has a
    // label entry leaves box and crown as they were.
    if (player.winType == LudoNumberWinnerData::kWin)
        look(board.greenSprite, true);
    else if (player.winType == LudoNumberWinnerData::kLost)
        look(board.blueSprite, false);
    else if (player.winType == LudoNumberWinnerData::kTie)
        look(board.greenSprite, false);
}

}  // namespace

std::string LudoNumberWinnerData::AmountText(double amount) {
    return std::string(kCurrency) + wire::ShortestDecimal(amount);
}

// The type must match exactly, and the first match counts. The pointer refers into winLossLables,
// so it holds only while that list is unchanged.
const LudoNumberWinnerData::WinLossLable* LudoNumberWinnerData::GetWinLossLable(std::string_view lableType) const {
    const auto found =
        std::ranges::find_if(winLossLables, [&](const WinLossLable& entry) { return entry.lableType == lableType; });
    return found == winLossLables.end() ? nullptr : &*found;
}

void LudoNumberWinnerData::SetWinnerData(const BattleFinishData& data) {
    const std::vector<Player>& players = data.payload.players;
    // Three players are a four-seat table that one left before the end: the
    // four-player rows, one of them hidden, rather than no board at all.
    const bool four = players.size() > kTwoPlayers;
    // This only logs. An empty list then hides both boards, and with five players and four rows
    // the fifth is left out.
    if (players.empty() || players.size() > kFourPlayers)
        engine::Log::Warning(kLogName, "SetWinnerData || " + std::to_string(players.size()) +
                                           " players: the board shows at most " + std::to_string(kFourPlayers));
    if (twoPlayer != nullptr)
        twoPlayer->SetActive(!four && !players.empty());
    if (fourPlayer != nullptr)
        fourPlayer->SetActive(four);

    const std::vector<LudoNumberResultPlayerData*>& rows = four ? fourPlayerDataList : twoPlayerDataList;
    // Visibility is set both ways, so a row hidden for an earlier result comes back. With three
    // players and four rows, only k = 3 is hidden.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] != nullptr)
            rows[k]->Object().SetActive(k < players.size());
    }
    // Both sizes bound the loop, since either players or rows may be fewer.
    for (std::size_t k = 0; k < players.size() && k < rows.size(); ++k) {
        const Player& player = players[k];
        const WinLossLable* label = GetWinLossLable(player.winType);
        // The row was made visible above and keeps its former contents, while later players are
        // still filled in. The type is cut to 16 characters to keep the log line short.
        if (label == nullptr) {
            engine::Log::Warning(kLogName, "SetWinnerData || no label for winType \"" + player.winType.substr(0, 16) +
                                               "\"; row " + std::to_string(k) + " left as it was");
            continue;
        }
        if (rows[k] != nullptr)
            Fill(*rows[k], player, *label, *this);
    }
}

}  // namespace LudoClassic
