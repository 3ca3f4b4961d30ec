/*
 * Carries one alert: each text in a plain and an `fr` form, the button labels and methods, and the
 * flag that orders the return to the host.
 */
#pragma once

// "SHOW_POPUP_SOCKET_EVENT": an alert to show, or the order to return to the host.

#include <cstdint>
#include <string>
#include <vector>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct ButtonText {
    std::string yes;
    std::string no;
    WIRE_RECORD(ButtonText, yes, no)
};

struct PopupData {
    bool isPopup = false;
    std::string popupType;
    std::string title;
    std::string frTitle;
    std::string message;
    std::string frMessage;
    std::int32_t buttonCounts = 0;
    bool isRedirectToPlatform = false;
    // A list of records, as on the wire: `[{"yes":"Yes","no":"No"}]` reads as one entry with both
    // labels.
    std::vector<ButtonText> button_text;
    std::vector<ButtonText> frButton_text;
    std::vector<std::string> button_methods;
    WIRE_RECORD(PopupData, isPopup, popupType, title, frTitle, message, frMessage, buttonCounts, isRedirectToPlatform,
                button_text, frButton_text, button_methods)
};

using ShowPopupMain = EventMessage<PopupData>;

}  // namespace Kalvex
