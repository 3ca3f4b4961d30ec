#pragma once
// The client's own toast while a table fills: "waiting for players" slides
// in from the right when the join answer shows empty seats, and out to the
// left when the countdown starts or a rejoin restores a running match.
//
// Main thread only.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

enum class ToastMessage : std::int32_t { STARTGAME = 0, EXTRAMOVE = 1, PLUS56 = 2, WAITFORPLAYER = 3, FINISHGAME = 4 };

class LudoNumberTostMessage : public engine::Component {
public:
    static constexpr double kSlideSeconds = 1.75;
    static constexpr double kHideDelay = 1.0;
    static constexpr float kShownX = 0.0f;
    // Past the left edge of the 1080-unit-wide canvas, the toast and its shadow included.
    static constexpr float kHiddenX = -1120.0f;

    engine::SceneObject* WaitingForPlayerMessage = nullptr;
    // How many toasts were asked for.
    int toastCount = 0;

    void ShowToastMessages(ToastMessage toastMessage);
    void HideWaitForPlayerToast(bool immediately);
};

}  // namespace LudoClassic
