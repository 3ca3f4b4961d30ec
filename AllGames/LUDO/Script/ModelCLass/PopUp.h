/*
 * Carries the texts, buttons and flags of one message to show, with `en` beside `data`, so the
 * name that PushEnvelope puts in the message object lands in the record itself.
 */
#pragma once

// "SHOW_POPUP" push: a toast or a popup with up to two buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace LudoClassic {

struct PopUpData {
    bool isPopup = false;
    bool isRedirectToPlatform = false;
    std::string popupType;
    std::string title;
    std::string frTitle;
    std::string message;
    std::string frMessage;
    // Travels as its own number: nothing in the record ties it to the lengths of the four lists
    // below.
    std::int32_t buttonCounts = 0;
    std::vector<std::string> button_text;
    std::vector<std::string> frButton_text;
    std::vector<std::string> button_color;
    std::vector<std::string> button_methods;
    WIRE_RECORD(PopUpData, isPopup, isRedirectToPlatform, popupType, title, frTitle, message, frMessage, buttonCounts,
                button_text, frButton_text, button_color, button_methods)
};

struct PopUp {
    std::string en;
    PopUpData data;
    WIRE_RECORD(PopUp, en, data)
};

}  // namespace LudoClassic
