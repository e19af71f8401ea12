/*
 * Collects the markers once in Awake and renumbers them on each UpdateView. The index picks both
 * the block of levels shown and the marker inside it, and the arrow is then hung under that
 * marker. The order of _elements decides which marker gets which number.
 */
#include "game/hud/InGameProgressionUI.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Channels.h"
#include "game/hud/ProgressionUIElement.h"

namespace KV::UI {

void InGameProgressionUI::Awake() {
    // Returning here leaves _elements empty, so without an arrow UpdateView stops at its count
    // check and never reaches the arrow.
    if (!engine::RequireWiring(*this, {{"arrowParent", arrowParent}})) {
        return;
    }
    _canvasGroup = Object().GetHandle(Object().GetComponent<engine::CanvasGroup>());
    // Its own object and the descendants switched on, in hierarchy order. While the strip wakes
    // its children are not yet active in the hierarchy, so each object's own switch decides.
    _elements.clear();
    // The lambda receives itself as `self` in order to recurse. A child that is switched off is
    // skipped with everything below it, while the strip's own switch is not tested.
    const auto collect = [this](const auto& self, engine::SceneObject& object) -> void {
        for (const auto& component : object.Components()) {
            if (auto* element = dynamic_cast<ProgressionUIElement*>(component.get())) {
                _elements.push_back(object.GetHandle(element));
            }
        }
        for (engine::Transform* child : object.GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                self(self, child->Object());
            }
        }
    };
    collect(collect, Object());
}

void InGameProgressionUI::OnEnable() {
    _subscriptions.Add(GameManagerEvents::GameStateChanged, this, &InGameProgressionUI::OnGameStateChanged);
}

void InGameProgressionUI::OnDisable() {
    _subscriptions.RemoveAll();
}

void InGameProgressionUI::OnGameStateChanged(GameState /*gameState*/) {}

void InGameProgressionUI::UpdateView(int index) {
    const int count = static_cast<int>(_elements.size());
    if (count == 0 || index < 0) {
        engine::Log::Error("InGameProgressionUI on {0} cannot show level index {1} with {2} markers.",
                           Object().Name(), index, count);
        return;
    }
    // With 5 markers and index 7, selected is 2 and the first number is 7 - 2 + 1 = 6: the markers
    // read 6 to 10, and the third, showing 8, is selected.
    const int selected = index % count;
    for (int k = 0; k < count; ++k) {
        // A marker that is gone is passed over but still uses up its number, so the others keep
        // theirs.
        if (ProgressionUIElement* element = _elements[static_cast<std::size_t>(k)].Get()) {
            element->SetNumberText(index - selected + k + 1);
            element->SetSelected(k == selected);
        }
    }
    ProgressionUIElement* marker = _elements[static_cast<std::size_t>(selected)].Get();
    engine::RectTransform* arrow = arrowParent.Get();
    // By now the numbers and the selection are already updated; only the arrow stays where it was.
    if (marker == nullptr) {
        return;
    }
    // The arrow sits at the middle of the selected marker.
    engine::Transform& arrowTransform = arrow->GetTransform();
    // Reparenting comes first, since the positions set below are relative to the parent.
    arrowTransform.SetParent(&marker->GetTransform(), false);
    arrowTransform.SetLocalPosition(glm::vec3(0.0f));
    arrow->SetAnchoredPosition(glm::vec2(0.0f));
}

} // namespace KV::UI
