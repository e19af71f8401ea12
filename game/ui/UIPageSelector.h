// One tab button of the home screen: knows the tab page it opens, announces its click on
// ButtonClicked (unless a tab switch is animating), and moves between its plain look and its
// highlighted look (bigger, icon raised and enlarged, caption and background shown) over
// animationDuration seconds. It highlights itself when its own page becomes the current tab.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <glm/vec2.hpp>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace KV::UI {
class UIPageSlide;
}

class UIPageSelector : public engine::Behaviour, public UIPageSelectorEvents {
public:
    engine::Handle<KV::UI::UIPageSlide> correspondingPage;
    engine::Handle<engine::Text> text;                // the caption, shown only when highlighted
    engine::Handle<engine::RectTransform> iconParent; // raised and enlarged when highlighted
    engine::Handle<engine::CanvasGroup> background;   // opaque only when highlighted
    glm::vec2 selectedSize{0.0f};                     // units: the button's size when highlighted
    float animationDuration = 0.2f;                   // seconds
    glm::vec2 iconParentSelectedPos{0.0f, 30.0f};     // units
    float iconParentSelectedScale = 1.25f;

    KV::UI::UIPageSlide* CorrespondingPage() const { return correspondingPage.Get(); }
    bool Selected() const { return _selected; }
    glm::vec2 DefaultSize() const { return _defaultSize; }

    // Animates to the highlighted or the plain look; nothing when the look is on its way already.
    void SetSelected(bool value);
    // Raises ButtonClicked with this button, unless a tab switch is animating.
    void OnButtonClick();
    // Highlights this button when `page` is its own (never removes the highlight).
    void OnPageSelected(UIPage* page);

protected:
    // Listens to its button's clicks, keeps its plain size, hides caption and background.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _defaultSize{0.0f};
    bool _selected = false;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Button* _button = nullptr;
    engine::Sequence _highlight; // the look change under way

    Subscriptions _subscriptions;
};
