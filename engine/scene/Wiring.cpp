/*
 * Checks a behaviour's listed fields in one pass, logging each that is unset before switching the
 * behaviour off, so that a single run names all the missing ones.
 */
#include "engine/scene/Wiring.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeName.h"

#include <typeinfo>

namespace engine {

bool RequireWiring(Behaviour& behaviour, std::initializer_list<WiredField> fields) {
    bool wired = true;
    for (const WiredField& field : fields) {
        if (!field.set) {
            // The typeid of the reference gives the derived behaviour's own class.
            Log::Error("{0} on '{1}' is not wired: its `{2}` is not set in the scene. It is switched off.",
                       detail::ShortTypeName(typeid(behaviour)), behaviour.Object().Name(), field.name);
            wired = false;
        }
    }
    if (!wired) {
        behaviour.SetEnabled(false);
    }
    return wired;
}

} // namespace engine
