#pragma once
// The fruit scene seated at a table by a scripted server on the virtual
// clock: signed up as "alice", joined (with "Bartholomew" as "bob" in a
// two-player match), the count-down run. Messages go through the real road.
#include <gtest/gtest.h>

#include <string>

#include "Common/tests/ShippedTables.h"
#include "Events/EventsName.h"
#include "KalvexSceneFixture.h"
#include "LanguageHandler/LanguageHandler.h"
#include "ScriptedPeer.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace Kalvex::testing {

inline std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

class InterfaceFixture : public ::testing::Test {
protected:
    static constexpr double kBound = 10.0;
    static constexpr double kArrival = 0.02;

    InterfaceFixture() : peer(scene.io) {}
    ~InterfaceFixture() override { LanguageHandler::currentLanguage.clear(); }

    // Builds the scene with the shipped texts and lets it connect, without the server answering.
    void Connect(int players, const char* language = "EN") {
        LanguageHandler::currentLanguage = language;
        scene.Configure(peer.Port(), players);
        scene.Build();
        LanguageHandler& handler = *LanguageHandler::instance;
        handler.languageTextAssets = {GameCommon::testing::ShippedTable("kalvex", "EN"),
                                      GameCommon::testing::ShippedTable("kalvex", "FR")};
        handler.LoadLocalizationFile();
        handler.LanguageHandling();
        ASSERT_TRUE(scene.RunUntil([&] { return peer.Count(EventsName::SIGNUP) >= 1; }, kBound));
    }

    void Seat(int players, bool countDown = true, const char* language = "EN") {
        Connect(players, language);
        Push(Message(EventsName::SIGNUP, R"({"id":"alice","reJoin":false})"));
        std::string seats = R"({"seatIndex":0,"userId":"alice","username":"alice","profilePic":"","score":0})";
        if (players == 2)
            seats += R"(,{"seatIndex":1,"userId":"bob","username":"Bartholomew","profilePic":"","score":0})";
        Push(Message(EventsName::JOIN_TABLE, R"({"tableId":"tbl-interface-0042","userJoinData":[)" + seats + "]}"));
        if (countDown) {
            Push(Message(EventsName::GAME_START_COUNT_DOWN, R"({"time":3})"));
            scene.Run(3.5);
        }
    }

    // One message from the server, and the frames it takes to arrive.
    void Push(const std::string& text) {
        peer.Send(text);
        scene.Run(kArrival);
    }

    // A finger taps the middle of a control, as a player's does.
    void Tap(const engine::SceneObject& control) {
        const engine::Vec2 point = control.WorldRect().center;
        scene.runtime.GetInput().FingerDown(engine::Input::kMouseFingerId, point);
        scene.runtime.Step();
        scene.runtime.GetInput().FingerUp(engine::Input::kMouseFingerId, point);
        scene.Run(kArrival);
    }

    KalvexSceneFixture scene;
    ScriptedPeer peer;
};

}  // namespace Kalvex::testing
