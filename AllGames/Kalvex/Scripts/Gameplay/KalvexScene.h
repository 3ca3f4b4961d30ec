#pragma once
// The fruit-game scene, built from its scene bundle's settings and texts and
// our own art: the dojo play area with its spawn points and borders, the
// header with the two player slots, every panel of GamePanels, the
// matchmaking screen, and the components wired to each other through links.

#include <string_view>

#include "Gameplay/Imageloader.h"
#include "Gameplay/KalvexSceneSettings.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"

namespace boost::asio {
class io_context;
}
namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace Kalvex {

class KalvexScene {
public:
    static constexpr std::string_view kName = "Kalvex";

    // What the scene needs of the module that hosts it.
    struct Services {
        // The module's network context, polled once a frame by the runtime.
        boost::asio::io_context* io = nullptr;
        // The scene plays itself through its input (KalvexAutoPlayer).
        bool autoplay = false;
        // Reads downloaded avatars; without it avatars stay the drawn ones.
        Imageloader::PictureDecoder decoder;
    };

    // Registers the scene under kName; when built it reads the launcher's
    // scene bundle, launch configuration and network context.
    static void Register(engine::Runtime& runtime, Imageloader::PictureDecoder decoder = nullptr);
    static void Build(engine::Scene& scene, const Services& services, const KalvexSceneSettings& settings,
                      const MGPSDK::SDKConfig* config);
};

}  // namespace Kalvex
