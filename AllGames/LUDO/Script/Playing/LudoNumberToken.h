#pragma once
// The older layering component of a token: on the box `MovementStep` of its
// path it asks the box's home line to order the tokens standing there, once
// when it starts and whenever anyone raises the process-wide `SetPlayerring`
// (while it is active and enabled).
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace LudoClassic {

class LudoNumbersPlayerHome;

class LudoNumberToken : public engine::Component {
public:
    using Listener = std::function<void(bool)>;

    int tokenIndex = 0;
    // The box of its path the token stands on.
    int MovementStep = 0;
    LudoNumbersPlayerHome* playerHome = nullptr;
    bool movement_able = true;

    // Tells every subscribed token (nothing happens without subscribers).
    static void OnSetPlayerring(bool val);
    static std::size_t SubscriberCount();
    void SetPlayerringAnimation(bool val);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The process-wide `SetPlayerring` event: the tokens that listen to it.
    static std::vector<LudoNumberToken*>& SetPlayerring();
};

}  // namespace LudoClassic
