/*
 * Sends the chosen emoji to the server and pops the emoji panel in and out. The two jobs share no
 * state: sending does not close the panel, and the reply is only logged. Whether the panel is open
 * is read from the object itself rather than kept in a flag.
 */
#include "LUDO/Script/Playing/EmojiHandler.h"

#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "EmojiHandler";
}

void EmojiHandler::InsidePopUpEmojiClick(int emojiNo) {
    if (emojiNo < 0 || static_cast<std::size_t>(emojiNo) >= emojiCount) {
        engine::Log::Warning(kLogName, "No emoji " + std::to_string(emojiNo) + " to send");
        return;
    }
    if (socketConnection == nullptr || ludoNumberEventManager == nullptr)
        return;
    socketConnection->SendDataToSocket(
        ludoNumberEventManager->EmojiSendReq(senderId, emojiNo, tabelId),
        [this](const std::string& reply) { EmojiAcknowledgement(reply); }, kEventName);
}

void EmojiHandler::EmojiAcknowledgement(const std::string& expectAcknowledgement) {
    engine::Log::Info(kLogName, "EMOJI acknowledged: " + expectAcknowledgement);
}

// An active panel shrunk to zero scale counts as closed.
bool EmojiHandler::IsPanelOpen() const {
    return emojiPanel != nullptr && emojiPanel->ActiveSelf() && emojiPanel->transform.localScale.x > 0.0f;
}

void EmojiHandler::OnClickEmojiBtn() {
    if (emojiPanel == nullptr)
        return;
    if (IsPanelOpen()) {
        ClosePanel();
        return;
    }
    auto& tweens = GetRuntime().GetTweens();
    // A closing tween left alive would switch the panel off on completion, after it had been
    // opened again.
    tweens.KillTweensOf(*emojiPanel);
    emojiPanel->SetActive(true);
    emojiPanel->transform.localScale = {0.0f, 0.0f, 1.0f};
    tweens.Scale(*emojiPanel, {1.0f, 1.0f, 1.0f}, kPanelSeconds).SetEase(engine::Ease::OutBack);
}

void EmojiHandler::ClosePanel() {
    if (emojiPanel == nullptr || !emojiPanel->ActiveSelf())
        return;
    engine::SceneObject& panel = *emojiPanel;
    auto& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(panel);
    // The panel is switched off only once it has shrunk, so the pop-out can be seen.
    tweens.Scale(panel, {0.0f, 0.0f, 1.0f}, kPanelSeconds).SetEase(engine::Ease::InBack).OnComplete([&panel] {
        panel.SetActive(false);
    });
}

}  // namespace LudoClassic
