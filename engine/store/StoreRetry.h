// Once a frame, after everything else, asks the store in use to save the writes it had to keep
// for later (another program held its lock). Nothing happens while none are kept.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreRetry final : public SceneSystem {
public:
    void OnFrameStage(FrameStage stage) override {
        if (stage == FrameStage::Late) {
            Storage::RetryPending();
        }
    }
};

} // namespace engine
