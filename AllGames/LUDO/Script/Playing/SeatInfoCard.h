#pragma once
// The information card over one seat, opened by the seat's info button: who
// sits there, how many of the three turns that take a player out they have
// missed (as marks and as a count), and what that means, said to the local
// player about their own seat ("you") and about an opponent (by name), with
// the last chance before the third miss called out.
//
// It reads the seat as the miss display drew it (the marks lit from the
// server's count, by a live miss or a rejoin), so it is right whichever way
// the count arrived, and rewrites its texts only when the seat, the count or
// the language has changed.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberPlayerControl;
struct LudoNumbersUserData;

class SeatInfoCard : public engine::Component {
public:
    // The third missed turn takes a player out of the match.
    static constexpr int kMissesAllowed = 3;

    // What the card tells.
    struct Facts {
        std::string name;  // as the seat shows it
        bool mine = false;
        int missed = 0;
        bool operator==(const Facts&) const = default;
    };
    struct Texts {
        std::string title;
        std::string count;
        std::string message;
    };

    // The card's texts in the current language.
    static Texts Describe(const Facts& facts);
    // The misses the seat's marks show.
    static int MissedTurns(const LudoNumbersUserData& seat);
    // The facts of the seat as its panel shows them.
    static Facts Read(const LudoNumberPlayerControl& seat);

    LudoNumberPlayerControl* seat = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* countText = nullptr;
    engine::ui::Text* messageText = nullptr;
    // The card's own marks; the first child of each is its missed-turn cross.
    std::vector<engine::SceneObject*> marks;
    // The message's colour, and its colour from the last chance on.
    engine::Color messageColour;
    engine::Color warningColour;

    // From the last chance on, the message warns.
    static bool Warns(int missed) { return missed >= kMissesAllowed - 1; }

    // Brings the card in line with its seat now.
    void Refresh();

protected:
    void OnUpdate() override;

private:
    struct Shown {
        Facts facts;
        std::string language;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace LudoClassic
