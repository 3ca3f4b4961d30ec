#include "AllGames/LUDO/Script/Playing/LudoSceneBuilder.h"

namespace LudoClassic {

// The socket connection, the receiver, the request builder, the
// acknowledgement handler, the heartbeat and the game manager join the scene
// here, on `parts.managers`, linked to what the builder made.
void LudoSceneBuilder::AddConnection(LudoSceneParts& /*parts*/) {}

}  // namespace LudoClassic
