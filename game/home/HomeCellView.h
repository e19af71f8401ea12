// The view of one level in the home screen's level list. A locked level shows a padlock and
// cannot be clicked; an unlocked one shows its number (counted from 0) and its stars, and a
// click on it asks the selector to select it. The selected cell wears the selected background
// and the highlight. The list reuses a view for whichever item scrolls into view: SetData moves
// the view's highlight handler from the item it showed to the new one.
//
// The scene assembly sets the fields on an inactive object and then activates it: creation
// registers the click on selectButton.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CellView.h"
#include "game/core/Subscriptions.h"

#include <functional>
#include <memory>
#include <string>

class HomeCellData;
class UIStarsView;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class HomeCellView : public engine::CellView {
public:
    using CellViewSelectedDelegate = void(HomeCellView* cellView);

    HomeCellView() = default;

    // Set in the scene.
    engine::Handle<engine::Button> selectButton;
    engine::Handle<engine::Image> selfImage;
    // Picture names of the background, selected and not.
    std::string selectedSprite;
    std::string unselectedSprite;
    engine::Handle<engine::Image> selectedImage;
    engine::Handle<engine::Image> lockImage;
    engine::Handle<engine::Text> levelNumberText;
    engine::Handle<UIStarsView> starsView;

    // Called with this view when it is clicked; the selector sets it.
    std::function<CellViewSelectedDelegate> Selected;

    // The item shown; nullptr before the first SetData.
    HomeCellData* Data() const { return _data.get(); }

    // Shows `data` from now on, hearing its SelectedChanged exactly once.
    void SetData(std::shared_ptr<HomeCellData> data);
    // Draws the item again from its level's stored progress and its selected flag.
    void RefreshCellView() override;
    // The highlight and the background follow `selected`.
    void SelectedChanged(bool selected);
    void OnButtonClick();
    // The same as a click.
    void FakeClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<HomeCellData> _data;
    engine::ListenerId _clickListener{};
    Subscriptions _subscriptions; // the shown data's SelectedChanged
};
