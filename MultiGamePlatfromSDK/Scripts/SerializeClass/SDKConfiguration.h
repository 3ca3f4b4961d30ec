#pragma once
// The launch configuration: the one JSON text the host hands the module in the
// launching Intent's extra "data", as a tree of plain records. Every field is
// named as its JSON key. The records are read leniently (unknown keys ignored,
// missing keys left at zero, a wrongly typed value fails the whole read).
//
// A nested record whose key is missing reads as a record of zero values rather
// than as "no object", so that a reader never has to guard against a hole in
// the tree.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace MGPSDK {

class SDKConfiguration {
public:
    struct LobbyData {
        std::int32_t minPlayer = 0;
        std::int32_t noOfPlayer = 0;
        std::int32_t noOfRounds = 0;
        std::string _id;
        std::string moneyMode;
        std::string gameModeId;
        std::string gameModeName;  // Ludo variant: "CLASSIC", "NUMBER" or "DICE", compared exactly
        bool isUseBot = false;
        bool IsFTUE = false;
        double entryFee = 0;
        double winningAmount = 0;
        float minEntryFee = 0;
        bool isSplit = false;
        float maxEntryFee = 0;
        float platformCommission = 0;
        std::string subMode;
        bool isPrivateTable = false;
        std::string lobbyCode;
        bool isHost = false;
        WIRE_RECORD(LobbyData, minPlayer, noOfPlayer, noOfRounds, _id, moneyMode, gameModeId, gameModeName, isUseBot,
                    IsFTUE, entryFee, winningAmount, minEntryFee, isSplit, maxEntryFee, platformCommission, subMode,
                    isPrivateTable, lobbyCode, isHost)
    };

    struct GameData {
        std::string assetsPath;  // the scene bundle file
        std::string game;        // the scene to load, and the key of the resource bundle table
        std::string gameId;
        bool isLandscapeGame = false;
        bool isPlay = false;
        std::string language;  // "en" or "fr"
        WIRE_RECORD(GameData, assetsPath, game, gameId, isLandscapeGame, isPlay, language)
    };

    struct PlayerDetails {
        std::string name;
        std::string userId;
        std::string profilPic;
        WIRE_RECORD(PlayerDetails, name, userId, profilPic)
    };

    struct SelfUserDetails {
        std::string userID;
        std::string mobileNumber;
        std::string displayName;
        std::string avatar;
        WIRE_RECORD(SelfUserDetails, userID, mobileNumber, displayName, avatar)

        // "userID: {0}, mobileNumber: {1}, displayName: {2}, avatar: {3}", for diagnostics.
        std::string ToString() const;
    };

    struct SocketDetails {
        std::string hostURL;     // scheme and host, no path
        std::string portNumber;  // decimal; "0" means the port is in hostURL or the scheme's default
        std::int32_t socketTimeOut = 0;
        WIRE_RECORD(SocketDetails, hostURL, portNumber, socketTimeOut)
    };

    struct Location {
        double latitude = 0;
        double longitude = 0;
        WIRE_RECORD(Location, latitude, longitude)
    };

    struct SDKConfigData {
        std::string accessToken;  // a secret: never logged (see SDKConfigText.h)
        std::string projectType;
        LobbyData lobbyData;
        GameData gameData;
        std::vector<PlayerDetails> playerData;
        SelfUserDetails selfUserDetails;
        SocketDetails socketDetails;
        Location location;
        WIRE_RECORD(SDKConfigData, accessToken, projectType, lobbyData, gameData, playerData, selfUserDetails,
                    socketDetails, location)
    };

    struct SDKConfig {
        SDKConfigData data;
        WIRE_RECORD(SDKConfig, data)
    };
};

using SDKConfig = SDKConfiguration::SDKConfig;

}  // namespace MGPSDK
