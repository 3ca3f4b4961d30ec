// kalvex_screen_gallery DIR: every screen of the fruit game in English and
// French as PNGs (DIR/en-loading.png, DIR/fr-result-won.png, ...), so that a
// person can look at each one. The scene is driven by a scripted server on
// the virtual clock, as the interface tests drive it; nothing is checked here.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Common/tests/ShippedTables.h"
#include "Events/EventsName.h"
#include "Gameplay/Imageloader.h"
#include "Gameplay/KalvexArt.h"
#include "KalvexSceneFixture.h"
#include "LanguageHandler/LanguageHandler.h"
#include "PictureServer.h"
#include "ScriptedPeer.h"
#include "Utility/AllAction.h"
#include "engine/render/Colors.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/SceneRenderer.h"

namespace {

using Kalvex::testing::KalvexSceneFixture;
using Kalvex::testing::Message;
using Kalvex::testing::PictureServer;
using Kalvex::testing::ScriptedPeer;
using Events = Kalvex::EventsName;

// One language's share of the run: main makes one for each language, and Stage::Shot writes into
// its folder, counts every picture it saves in `written` and raises `failed` when one cannot be
// saved. main looks at both only after Screens has returned, so a lost picture does not stop the
// others of that language.
struct Gallery {
    std::filesystem::path folder;
    std::string language;  // "en" or "fr"
    int written = 0;
    bool failed = false;
};

// One scripted match from connection to teardown: the scene, the peer that plays its server, and
// the renderer that photographs it. Every block of Screens makes its own and lets it go before the
// next begins, because the scene's objects are reached through static instances, and a second
// scene alive at once would share them.
class Stage {
public:
    Stage(Gallery& gallery, int players) : gallery_(gallery), peer_(scene_.io) {
        // The handler's static language is in upper case, while the gallery's own is in lower case
        // for the launch configuration and the file names. It is set before Build so that the
        // scene starts in it.
        Kalvex::LanguageHandler::currentLanguage = gallery.language == "fr" ? "FR" : "EN";
        // The peer already has its port here, and Configure must come before Build, which starts
        // the scene that connects to it.
        scene_.Configure(peer_.Port(), players);
        scene_.config.data.gameData.language = gallery.language;
        scene_.Build();
        // The handler instance is there only once Build has made the scene. The tables are then
        // loaded before LanguageHandling puts their texts to use.
        auto& handler = *Kalvex::LanguageHandler::instance;
        handler.languageTextAssets = {GameCommon::testing::ShippedTable("kalvex", "EN"),
                                      GameCommon::testing::ShippedTable("kalvex", "FR")};
        handler.LoadLocalizationFile();
        handler.LanguageHandling();
        // Portrait pictures of 540 by 960 pixels, a 9:16 shape. The renderer comes first because
        // the view is built on it.
        renderer_ = engine::sdl::SdlRenderer::Headless({540, 960});
        view_ = std::make_unique<engine::ui::SceneRenderer>(scene_.runtime, *renderer_, fonts_);
        view_->Attach();
        // Waits until the scene's SIGNUP has reached the peer, for at most 10 virtual seconds, so
        // that the messages pushed afterwards find a connection.
        scene_.RunUntil([&] { return peer_.Count(Events::SIGNUP) >= 1; }, 10.0);
    }
    // The view goes while the runtime, the renderer and the fonts it was built on are still alive.
    ~Stage() { view_.reset(); }

    // Sends one server message and runs the scene so that its frames can take it in. `after` is in
    // virtual seconds and also picks the moment of an animation that the next Shot catches.
    void Push(const std::string& text, double after = 0.05) {
        peer_.Send(text);
        scene_.Run(after);
    }
    void Run(double seconds) { scene_.Run(seconds); }

    // Answers the sign-up and seats Alice, with Bartholomew as the second seat if asked for. With
    // `countDown` it also plays the count-down to its end and names the fruits, which leaves the
    // scene in play; without it the caller sends those messages at its own times.
    void Seat(bool opponent, bool countDown) {
        Push(Message(Events::SIGNUP, R"({"id":"alice","reJoin":false})"));
        std::string seats = R"({"seatIndex":0,"userId":"alice","username":"Alice Martin","profilePic":"","score":0})";
        if (opponent)
            seats += R"(,{"seatIndex":1,"userId":"bob","username":"Bartholomew","profilePic":"","score":0})";
        Push(Message(Events::JOIN_TABLE, R"({"tableId":"64f0c0ffee00000000c0ffee","userJoinData":[)" + seats + "]}"));
        if (countDown) {
            // A count from 3 is over after 3 s, so 3.6 s leaves it behind before the fruits are
            // named.
            Push(Message(Events::GAME_START_COUNT_DOWN, R"({"time":3})"), 3.6);
            Push(Message(
                Events::DEFAULT_FRUITS,
                R"({"defaultFruits":["Apple","Banana","Coconut","Kiwi","Lemon","Orange","Pineapple","Watermelon","Bomb"]})"));
        }
    }

    // Photographs the scene as it stands and runs no scene time itself. "loading" in the English
    // run becomes en-loading.png. A failure is reported and noted in the gallery, and the caller
    // carries on with its next screen.
    void Shot(const std::string& name) {
        view_->DrawFrame();
        const auto frame = renderer_->ReadPixels();
        const auto file = gallery_.folder / (gallery_.language + "-" + name + ".png");
        // The empty frame is tested first, so that it is never dereferenced for the write.
        if (!frame || !engine::sdl::PngFile::Write(*frame, file.string())) {
            std::fprintf(stderr, "gallery: cannot write %s\n", file.string().c_str());
            gallery_.failed = true;
            return;
        }
        ++gallery_.written;
    }

    // Gives Screens the scene itself, for states it sets by a direct call and not by a server
    // message.
    KalvexSceneFixture& Scene() { return scene_; }

private:
    Gallery& gallery_;
    // The order of these members matters: the peer runs on the scene's io_context and so is built
    // after it and destroyed before it, and the view comes after the fonts and the renderer.
    KalvexSceneFixture scene_;
    ScriptedPeer peer_;
    engine::sdl::SdlTextRasterizer fonts_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    std::unique_ptr<engine::ui::SceneRenderer> view_;
};

// One player's row for the playerDetails of a result message. The id "alice" gives the name Alice
// Martin, and any other id gives Bartholomew. An empty picture means that the row brings no
// address to download from.
std::string Entry(const std::string& id, int score, bool winner, double amount, const std::string& picture = "") {
    // The texts go in unescaped, so an id or a picture must not hold a quote or a backslash.
    // to_string writes an amount of 18.5 as 18.500000, which is still a plain JSON number.
    return R"({"message":"","userId":")" + id + R"(","final_score":)" + std::to_string(score) + R"(,"isWinner":)" +
           (winner ? "true" : "false") + R"(,"user_Name":")" + (id == "alice" ? "Alice Martin" : "Bartholomew") +
           R"(","user_profile_pic":")" + picture + R"(","amount":)" + std::to_string(amount) + "}";
}

// A player's own picture as a PNG file's bytes, as an avatar server sends them.
std::string AvatarPng(const std::string& name, engine::Color disc) {
    // The picture goes through a temporary file, whose name carries the player's so that the two
    // avatars do not overwrite each other. The file is removed again whether or not the write
    // worked; after a failed write the returned bytes are empty.
    const auto file = std::filesystem::temp_directory_path() / ("kalvex-gallery-" + name + ".png");
    std::string bytes;
    if (engine::sdl::PngFile::Write(Kalvex::KalvexArt::Avatar(150, disc), file.string())) {
        // Binary mode keeps the PNG's bytes as they are on platforms that translate line ends in
        // text mode.
        std::ifstream in(file, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        bytes = read.str();
    }
    std::filesystem::remove(file);
    return bytes;
}

// Fits the PNG decoder to the byte string that the image loader's `decoder` hook passes. The bytes
// are only viewed, not copied, for the length of the call.
std::optional<engine::render::Image> DecodePng(const std::string& bytes) {
    return engine::sdl::PngFile::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Each block is one match, and the waits within it add up. A changed wait or message therefore
// moves every later picture of the same block, but none of another block.
void Screens(Gallery& gallery) {
    {
        Stage stage(gallery, 2);
        stage.Run(1.0);
        stage.Shot("loading");
        // With the sign-up still unanswered, this picture is taken 5.5 s after the stage was
        // ready, against 1 s for the one before.
        stage.Run(4.5);
        stage.Shot("loading-dashboard");
        stage.Seat(false, false);
        stage.Push(Message(Events::WAITING_PLAYER_TIMER, R"({"timer":30,"isPrivateTable":false})"), 2.0);
        stage.Shot("matchmaking");
        stage.Push(Message(Events::MATCH_NOT_FOUND, R"({"alert":"","frAlert":"","isPrivateTable":false})"), 0.3);
        stage.Shot("matchmaking-not-found");
    }
    {
        Stage stage(gallery, 2);
        // The sign-up answer has to come before the join: a join without it sets the flow running
        // but stores no table, as ReceiverTest checks.
        stage.Push(Message(Events::SIGNUP, R"({"id":"alice","reJoin":false})"));
        stage.Push(
            Message(
                Events::JOIN_TABLE,
                R"({"tableId":"t-private","isPrivateTable":true,"privateTableInfo":{"code":"KX42Q7","isHost":true,)"
                R"("message":"Join my Kalvex table: KX42Q7"},"userJoinData":[{"userId":"alice","username":"Alice"}]})"),
            0.05);
        stage.Push(Message(Events::WAITING_PLAYER_TIMER, R"({"timer":60,"isPrivateTable":true})"), 0.5);
        stage.Shot("invite");
        // The copy is called directly, without a touch on its button.
        stage.Scene().Ui().CopyText();
        stage.Run(0.3);
        stage.Shot("invite-copied");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, false);
        // 1.2 s into a count from 3 the first second has passed, so the picture shows a 2.
        stage.Push(Message(Events::GAME_START_COUNT_DOWN, R"({"time":3})"), 1.2);
        stage.Shot("count-down");
        // Together with the 1.2 s before, 3.7 s have passed, so the count from 3 is over.
        stage.Run(2.5);
        stage.Push(Message(
            Events::DEFAULT_FRUITS,
            R"({"defaultFruits":["Apple","Banana","Coconut","Kiwi","Lemon","Orange","Pineapple","Watermelon","Bomb"]})"));
        stage.Push(Message(Events::RANDOM_FRUITS, R"({"Fruits":[0,7,3,8],"Spawn_point":[0,1,3,4]})"), 0.6);
        stage.Push(Message(Events::OPPONENT_SCORE, R"({"opponent_Score":9})"));
        stage.Push(Message(Events::MISS_FRUIT, R"({"life":2})"));
        auto& ui = stage.Scene().Ui();
        // Takes just the first fruit thrown; with an empty list the loop does nothing, where
        // front() would be undefined.
        for (engine::SceneObject* fruit : stage.Scene().Thrower().spawnedFruitsList) {
            Kalvex::AllAction::SpawnSplash.Invoke(*fruit, engine::render::FromBytes(240, 60, 60), 30.0f);
            break;
        }
        // The combo travels as text, either a number such as "4" or "No combo".
        stage.Push(Message(Events::REMOVE_FRUITS, R"({"score":14,"combo":"4"})"), 0.35);
        stage.Shot("play-combo-splash");
        stage.Run(1.0);
        // Starts the flash without cutting a bomb. The two pictures that follow are taken 0.5 s
        // and 2.3 s after this call.
        ui.SplashScreenAnimation();
        stage.Run(0.5);
        stage.Shot("bomb-flash");
        stage.Run(1.8);
        stage.Shot("game-over-bomb");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        stage.Push(Message(Events::REMOVE_FRUITS, R"({"score":23,"combo":"No combo"})"));
        // Three misses, one life fewer each time, down to none.
        for (int life : {2, 1, 0})
            stage.Push(Message(Events::MISS_FRUIT, R"({"life":)" + std::to_string(life) + "}"));
        stage.Run(0.8);
        stage.Shot("game-over-misses");
        stage.Push(Message(Events::GAMEOVER, R"({"userId":"alice","final_score":23,"user_Name":"Alice Martin"})"), 4.3);
        stage.Shot("result-waiting");
        // The top userId names the winner, Bob, while Alice is the player of this scene, so this
        // is the losing side's screen.
        stage.Push(Message(Events::WINNER, R"({"userId":"bob","playerDetails":[)" + Entry("alice", 23, false, 0) + "," +
                                               Entry("bob", 31, true, 18.5) + "]}"),
                   4.8);
        stage.Shot("result-lost");
    }
    {
        // Each row of the result shows its own player's picture, downloaded for it.
        Stage stage(gallery, 2);
        // Declared after the stage, on whose io_context it runs, so that it is gone before the
        // context is. The scene's own frames serve the pictures.
        PictureServer avatars(stage.Scene().io,
                              {{"/alice.png", {200, AvatarPng("alice", engine::render::FromBytes(46, 160, 90))}},
                               {"/bob.png", {200, AvatarPng("bob", engine::render::FromBytes(150, 70, 200))}}});
        // The loader needs its PNG decoder before the result message brings the picture addresses.
        // at(0) throws if the scene has no loader.
        stage.Scene().runtime.FindComponents<Kalvex::Imageloader>(false).at(0)->decoder = DecodePng;
        stage.Seat(true, true);
        stage.Push(Message(Events::WINNER, R"({"userId":"alice","playerDetails":[)" +
                                               Entry("alice", 42, true, 18.5, avatars.Url("/alice.png")) + "," +
                                               Entry("bob", 17, false, 0, avatars.Url("/bob.png")) + "]}"),
                   0.8);
        // Taken 0.8 s after the result; the next two follow at 4.8 s and 9.1 s after it.
        stage.Shot("beaten-score");
        stage.Run(4.0);
        stage.Shot("result-won");
        stage.Run(4.3);
        stage.Shot("result-won-controls");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        // A tie names no winner at the top, and both rows carry the same score and amount.
        stage.Push(
            Message(Events::TIE_GAME,
                    R"({"playerDetails":[{"userId":"alice","final_score":20,"user_Name":"Alice Martin","amount":10},)"
                    R"({"userId":"bob","final_score":20,"user_Name":"Bartholomew","amount":10}]})"),
            8.5);
        stage.Shot("result-tie");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        stage.Push(
            Message(Events::SINGLE_WINNER, R"({"message":"Opponent left","userId":"alice","playerDetails":[)" +
                                               Entry("alice", 12, true, 18.5) + "," + Entry("bob", 5, false, 0) + "]}"),
            7.0);
        stage.Shot("result-single-winner");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        stage.Push(Message(Events::RANDOM_FRUITS, R"({"Fruits":[1,5],"Spawn_point":[1,3]})"), 0.5);
        // Opened directly, with two fruits thrown half a second earlier, so that the question lies
        // over a running game.
        stage.Scene().Ui().OpenLeaveConfirmation();
        stage.Run(0.4);
        stage.Shot("leave-question");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        stage.Push(
            Message(Events::SHOW_POPUP_SOCKET_EVENT,
                    R"({"message":"The table was closed by the server.","frMessage":"Le serveur a fermé la table."})"),
            0.4);
        stage.Shot("alert");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        // The panel is switched on directly, since the peer stays connected.
        stage.Scene().Ui().OnePanelOn(Kalvex::GamePanels::IntenetConnection);
        stage.Run(0.4);
        stage.Shot("no-internet");
    }
    {
        Stage stage(gallery, 2);
        stage.Seat(true, true);
        // A rejoin into a round already started. 0.3 s later less than a second of its count from
        // 3 has passed.
        stage.Push(
            Message(
                Events::USER_GAME_REJOINED,
                R"({"rejoinData":{"tableId":"64f0c0ffee00000000c0ffee","state":"ROUND_STARTED","life":2,)"
                R"("rejoinCountDown":3,"playersDetail":[{"profile":{"userId":"alice","username":"Alice"},"score":18},)"
                R"({"profile":{"userId":"bob","username":"Bartholomew"},"score":11}]}})"),
            0.3);
        stage.Shot("resume-count-down");
    }
    {
        // A lobby for one player: one seat, and one row in the result.
        Stage stage(gallery, 1);
        stage.Seat(false, true);
        stage.Push(Message(Events::REMOVE_FRUITS, R"({"score":37,"combo":"No combo"})"));
        stage.Push(
            Message(Events::WINNER, R"({"userId":"alice","playerDetails":[)" + Entry("alice", 37, true, 18.5) + "]}"),
            1.0);
        stage.Shot("result-solo");
    }
}

}  // namespace

// Returns 0 when all pictures were written, 1 when one could not be and 2 for a wrong call.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kalvex_screen_gallery DIR\n");
        return 2;
    }
    // SDL is set up before the first stage makes a renderer or fonts, and it outlives them all.
    engine::sdl::SdlSystem sdl(engine::sdl::SdlSystem::Mode::Headless);
    int written = 0;
    for (const char* language : {"en", "fr"}) {
        // A fresh gallery for each language, so `written` starts at 0 and is added to the total
        // below.
        Gallery gallery{argv[1], language};
        std::filesystem::create_directories(gallery.folder);
        Screens(gallery);
        // A failure in English ends the run before French begins.
        if (gallery.failed)
            return 1;
        written += gallery.written;
    }
    std::printf("gallery: %d screens in %s\n", written, argv[1]);
    return 0;
}
