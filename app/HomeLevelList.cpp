#include "app/HomeLevelList.h"

#include "app/AssetNames.h"
#include "app/Widgets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/home/HomeCellView.h"
#include "game/home/HomeLevelSelector.h"
#include "game/home/UIStar.h"
#include "game/home/UIStarsView.h"
#include "game/ui/ButtonWithText.h"

#include <array>
#include <string>

namespace Pictures = Assets::Pictures;

namespace {

using Widgets::Centred;
using Widgets::Picture;
using Widgets::Stretched;

// A cell: a card-like background across the middle of the list, the level number over its
// upper part and the stars under it, or a padlock in the middle.
constexpr glm::vec2 cellBackgroundSize{600.0f, 260.0f};
constexpr glm::vec2 highlightMargin{24.0f, 24.0f};
constexpr glm::vec2 lockSize{140.0f, 140.0f};
constexpr glm::vec2 numberPosition{0.0f, 40.0f};
constexpr glm::vec2 numberSize{400.0f, 120.0f};
constexpr float numberFontSize = 96.0f;
constexpr glm::vec2 starsPosition{0.0f, -70.0f};
constexpr float cellStarSize = 72.0f;
constexpr float cellStarSpacing = 12.0f;
constexpr int starsPerLevel = 3;

constexpr glm::vec2 playButtonSize{640.0f, 180.0f};
constexpr float playCaptionFontSize = 64.0f;

// A star: the unlit picture with the lit one over it.
UIStar& MakeStar(engine::Scene& scene, engine::Transform& parent, glm::vec2 position, float size) {
    engine::SceneObject& object = scene.CreateObject("Star", &parent);
    Centred(object, position, {size, size});
    auto& star = object.AddComponent<UIStar>();
    engine::SceneObject& off = scene.CreateObject("Off", &object.GetTransform());
    Stretched(off);
    star.offImage = off.GetHandle(&Picture(off, Pictures::starOff));
    engine::SceneObject& on = scene.CreateObject("On", &object.GetTransform());
    Stretched(on);
    star.onImage = on.GetHandle(&Picture(on, Pictures::starOn));
    return star;
}

engine::SceneObject& MakeCell(engine::Scene& scene) {
    engine::SceneObject& cell = scene.CreateObject("LevelCell", nullptr, false);
    cell.AddComponent<engine::RectTransform>(); // the list lays it out
    auto& view = cell.AddComponent<HomeCellView>();
    view.selectedSprite = Pictures::levelCellSelected;
    view.unselectedSprite = Pictures::levelCell;

    // The background is the click area; everything on it lets touches through to it.
    engine::SceneObject& background = scene.CreateObject("Background", &cell.GetTransform());
    Centred(background, {0.0f, 0.0f}, cellBackgroundSize);
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.SetPicture(view.unselectedSprite);
    view.selfImage = background.GetHandle(&backgroundImage);
    view.selectButton = background.GetHandle(&background.AddComponent<engine::Button>());

    engine::SceneObject& highlight = scene.CreateObject("Highlight", &background.GetTransform());
    Stretched(highlight, highlightMargin);
    auto& highlightImage = Picture(highlight, Pictures::highlightRing);
    highlightImage.SetEnabled(false);
    view.selectedImage = highlight.GetHandle(&highlightImage);

    engine::SceneObject& lock = scene.CreateObject("Lock", &background.GetTransform());
    Centred(lock, {0.0f, 0.0f}, lockSize);
    view.lockImage = lock.GetHandle(&Picture(lock, Pictures::lock));

    engine::SceneObject& number = scene.CreateObject("Number", &background.GetTransform());
    Centred(number, numberPosition, numberSize);
    auto& numberText = number.AddComponent<engine::Text>();
    numberText.SetFontSize(numberFontSize);
    numberText.SetRaycastTarget(false);
    view.levelNumberText = number.GetHandle(&numberText);

    engine::SceneObject& stars = scene.CreateObject("Stars", &background.GetTransform());
    const float rowWidth = starsPerLevel * cellStarSize + (starsPerLevel - 1) * cellStarSpacing;
    Centred(stars, starsPosition, {rowWidth, cellStarSize});
    auto& starsView = stars.AddComponent<UIStarsView>();
    for (int i = 0; i < starsPerLevel; ++i) {
        const float x =
            (static_cast<float>(i) - (starsPerLevel - 1) / 2.0f) * (cellStarSize + cellStarSpacing);
        UIStar& star = MakeStar(scene, stars.GetTransform(), {x, 0.0f}, cellStarSize);
        starsView.starControllers.push_back(star.Object().GetHandle(&star));
    }
    view.starsView = stars.GetHandle(&starsView);
    return cell;
}

// In a wide window the list takes the whole height of the tab, a little left of the middle, and
// the play button stands beside it on the right, half-way up; otherwise the button sits under
// the list at the bottom of the tab. It follows the window's width as it changes.
class LevelListShape final : public engine::Behaviour {
public:
    engine::Handle<engine::RectTransform> scroller;
    engine::Handle<engine::RectTransform> play;

protected:
    void Update() override {
        const auto* ui = GetScene().GetSystem<engine::UiSystem>();
        engine::RectTransform* list = scroller.Get();
        engine::RectTransform* button = play.Get();
        if (ui == nullptr || list == nullptr || button == nullptr) {
            return;
        }
        const bool wide = ui->CanvasSize().x >= HomeLevelList::wideFrom;
        if (shaped_ && wide == wide_) {
            return;
        }
        shaped_ = true;
        wide_ = wide;
        if (wide) {
            // A column as wide as a cell and its highlight, the tab's height under the top margin.
            list->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
            list->SetSizeOffset({HomeLevelList::wideColumn, -HomeLevelList::topMargin});
            list->SetAnchoredPosition({-HomeLevelList::wideShift, 0.0f});
            button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            button->SetPivot({0.5f, 0.5f});
            button->SetAnchoredPosition(
                {HomeLevelList::wideShift + playButtonSize.x * 0.5f, -HomeLevelList::topMargin * 0.5f});
        } else {
            list->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            list->SetSizeOffset({0.0f, -(HomeLevelList::topMargin + HomeLevelList::bottomMargin)});
            list->SetAnchoredPosition({0.0f, HomeLevelList::bottomMargin});
            button->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            button->SetPivot({0.5f, 0.0f});
            button->SetAnchoredPosition({0.0f, HomeLevelList::playButtonBottom});
        }
    }

private:
    bool shaped_ = false;
    bool wide_ = false;
};

} // namespace

HomeLevelList BuildHomeLevelList(engine::Scene& scene, engine::Transform& parent,
                                 const LevelDataContainer& levels) {
    HomeLevelList built;
    engine::SceneObject& root = scene.CreateObject("LevelList", &parent, false);
    Stretched(root);

    // The list, between the top margin and the play button.
    engine::SceneObject& scroller = scene.CreateObject("LevelScroller", &root.GetTransform());
    auto& scrollerRect =
        Stretched(scroller, {0.0f, -(HomeLevelList::topMargin + HomeLevelList::bottomMargin)});
    scrollerRect.SetPivot({0.5f, 0.0f});
    scrollerRect.SetAnchoredPosition({0.0f, HomeLevelList::bottomMargin});
    // Invisible, to catch the drags that start between cells.
    scroller.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    built.list = engine::HandleTo(scroller.AddComponent<engine::RecyclingList>());
    built.list->RegisterCellTemplate(Assets::Templates::homeLevelCell, MakeCell);

    // The play button, at the bottom of the tab; no level is selected before the first focus.
    engine::SceneObject& play = scene.CreateObject("PlayButton", &root.GetTransform());
    auto& playRect = play.AddComponent<engine::RectTransform>();
    playRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    playRect.SetPivot({0.5f, 0.0f});
    playRect.SetAnchoredPosition({0.0f, HomeLevelList::playButtonBottom});
    playRect.SetSizeOffset(playButtonSize);
    play.AddComponent<engine::Image>().SetPicture(Pictures::buttonWide);
    engine::SceneObject& caption = scene.CreateObject("Caption", &play.GetTransform());
    Stretched(caption);
    auto& captionText = caption.AddComponent<engine::Text>();
    captionText.SetText("Select a level");
    captionText.SetFontSize(playCaptionFontSize);
    captionText.SetRaycastTarget(false);
    built.playButton = engine::HandleTo(play.AddComponent<ButtonWithText>());
    built.playButton->SetInteractable(false);

    built.selector = engine::HandleTo(root.AddComponent<HomeLevelSelector>());
    built.selector->cellSize = HomeLevelList::cellLength;
    built.selector->uniqueLevels = &levels;
    built.selector->scroller = built.list;
    built.selector->playButton = built.playButton;
    built.selector->homeCellViewTemplate = Assets::Templates::homeLevelCell;

    auto& shape = root.AddComponent<LevelListShape>();
    shape.scroller = scroller.GetHandle(&scrollerRect);
    shape.play = play.GetHandle(&playRect);

    root.SetActive(true);
    return built;
}
