/*
 * Starts a scene by walking all its components in one pass and cross-casting each to the start-up
 * interface, which is not a component type itself.
 */
#include "Common/IStartable.h"

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace GameCommon {

void IStartable::CustomStartAll(engine::Runtime& runtime) {
    for (engine::Component* component : runtime.FindComponents<engine::Component>(true)) {
        // Checked on each step, since an earlier CustomStart() may have destroyed this component
        // after the list was built.
        if (component->IsDestroyed())
            continue;
        if (auto* startable = dynamic_cast<IStartable*>(component))
            startable->CustomStart();
    }
}

}  // namespace GameCommon
