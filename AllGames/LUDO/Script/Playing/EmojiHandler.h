#pragma once
// The local player's side of emoji: the HUD's emoji panel (its button opens
// and closes it; each face in it sends one emoji) and the "EMOJI" request.
// Nothing is shown on sending: the emoji appears when the server's "EMOJI"
// event comes back to the whole table, the sender included.
//
// Main thread only.

#include <cstddef>
#include <string>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class SocketConnection;
class LudoNumberEventManager;

class EmojiHandler : public engine::Component {
public:
    static constexpr const char* kEventName = "EMOJI";
    static constexpr double kPanelSeconds = 0.25;

    // The local user's id and the table's, set by seating and rejoin.
    std::string senderId;
    std::string tabelId;

    SocketConnection* socketConnection = nullptr;
    LudoNumberEventManager* ludoNumberEventManager = nullptr;
    engine::SceneObject* emojiPanel = nullptr;
    // How many emoji the panel offers (the numbers 0 to emojiCount - 1).
    std::size_t emojiCount = 0;

    // Sends emoji `emojiNo`; a number the panel does not offer is refused (logged).
    void InsidePopUpEmojiClick(int emojiNo);
    void EmojiAcknowledgement(const std::string& expectAcknowledgement);

    // The emoji button: pops the panel in, or out when it is open.
    void OnClickEmojiBtn();
    bool IsPanelOpen() const;
    // Pops the panel out (the reverse of its pop-in).
    void ClosePanel();
};

}  // namespace LudoClassic
