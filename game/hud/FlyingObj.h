// One coin of a coin burst: a pooled scene object with a coin picture, which spins, and a trail
// that streaks behind it while it flies to the money counter. The picture is a child object
// set in the scene; the trail is found among the coin's descendants when the coin is first
// made. The trail is off while the coin waits in the pool.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class TrailEffect;
}

class FlyingObj : public engine::Behaviour {
public:
    FlyingObj() = default;

    // Set in the scene: the child object that shows the coin and is spun.
    engine::ObjectHandle picture;

    engine::SceneObject* Picture() const { return picture.Get(); }
    engine::TrailEffect* Trail() const { return trail_.Get(); }

    // The flight begins: the trail forgets where the coin was and starts streaking.
    void StartTrail();

    void OnReturnedToPool() override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::TrailEffect> trail_;
};
