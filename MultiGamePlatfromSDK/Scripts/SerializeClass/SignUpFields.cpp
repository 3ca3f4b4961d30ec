/*
 * Flattens the nested launch configuration into the single record used for signing up, copying
 * values without checking them.
 */
#include "SignUpFields.h"

#include "wire/NumberText.h"

namespace MGPSDK {

// Several fields change name on the way: _id becomes lobbyId, lobbyCode becomes privateTableCode
// and avatar becomes profilePic.
SignUpFields SignUpFields::From(const SDKConfig& config) {
    const auto& data = config.data;
    const auto& lobby = data.lobbyData;
    SignUpFields fields;
    fields.accessToken = data.accessToken;
    fields.projectType = data.projectType;
    fields.minPlayer = lobby.minPlayer;
    fields.noOfPlayer = lobby.noOfPlayer;
    fields.lobbyId = lobby._id;
    fields.gameModeId = lobby.gameModeId;
    fields.gameModeName = lobby.gameModeName;
    fields.isUseBot = lobby.isUseBot;
    fields.isFTUE = lobby.IsFTUE;
    // The same fee is written twice, by two number formatters, so the ludo and fruit fields can
    // differ in spelling. Keep each with its own formatter.
    fields.ludoEntryFee = wire::ShortestDecimal(lobby.entryFee);
    fields.ludoWinningAmount = wire::ShortestDecimal(lobby.winningAmount);
    fields.fruitEntryFee = wire::GeneralNumber(lobby.entryFee);
    // Assigned straight from the number, unlike its ludo counterpart, which goes through a
    // formatter.
    fields.fruitWinningAmount = lobby.winningAmount;
    fields.isPrivateTable = lobby.isPrivateTable;
    fields.privateTableCode = lobby.lobbyCode;
    fields.isHost = lobby.isHost;
    fields.gameId = data.gameData.gameId;
    fields.userId = data.selfUserDetails.userID;
    fields.userName = data.selfUserDetails.displayName;
    fields.profilePic = data.selfUserDetails.avatar;
    fields.fruitLatitude = wire::GeneralNumber(data.location.latitude);
    fields.fruitLongitude = wire::GeneralNumber(data.location.longitude);
    return fields;
}

}  // namespace MGPSDK
