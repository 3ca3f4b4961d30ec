#pragma once
// Offers a text to the system's share sheet: the private table's invitation.
// The device services carry it to the platform; a desktop has no share sheet,
// so the text goes to the clipboard and to the log.
//
// Main thread only.

#include <string>

namespace LudoClassic {

class NativeShareManager {
public:
    // The chooser's title on a platform that shows one.
    static constexpr const char* kChooserTitle = "invite Your Friend";

    // `subject` is kept for the platforms whose sheet shows one.
    static void ShareText(const std::string& message, const std::string& subject);
};

}  // namespace LudoClassic
