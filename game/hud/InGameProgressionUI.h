// The level-progression strip: a row of numbered markers with an arrow on the current one.
// UpdateView(index) numbers the markers with the block of consecutive levels that holds level
// index + 1 and puts the arrow on that level's marker. Nothing in play drives it, so it keeps
// its authored look.
//
// The markers are the ProgressionUIElement behaviours of its object and of its active
// descendants at creation, in hierarchy order.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

#include <vector>

class ProgressionUIElement;

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace KV::UI {

class InGameProgressionUI : public engine::Behaviour {
public:
    // Set in the scene: the arrow marker.
    engine::Handle<engine::RectTransform> arrowParent;

    const std::vector<engine::Handle<ProgressionUIElement>>& Elements() const { return _elements; }

    // index >= 0, and at least one marker; otherwise an error is logged and nothing changes.
    void UpdateView(int index);

    // Heard on GameManager.GameStateChanged; changes nothing.
    void OnGameStateChanged(GameState gameState);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Looked up at creation.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<ProgressionUIElement>> _elements;

    Subscriptions _subscriptions;
};

} // namespace KV::UI
