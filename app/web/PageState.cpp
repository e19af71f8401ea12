/*
 * Turns the running game into one JSON text, gathered afresh on each call by reading the game
 * state, the level loader, the pages and the bar. Small helpers each build one part, and every
 * position in them passes through a single conversion from drawing-buffer pixels to CSS pixels.
 * Parts that don't apply stay in the text as null or an empty array, so a reader finds the same
 * top-level keys on every page.
 */
#include "app/web/PageState.h"

#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/GameScene.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/home/HomeCellData.h"
#include "game/home/HomeCellView.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/ButtonWithText.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace web {

namespace {

using nlohmann::json;

// Each inner pair starts with a string, so the JSON library makes an object of the braces, not an
// array.
json Place(glm::vec2 screen, const frontend::web::CanvasMetrics& metrics) {
    const glm::vec2 css = ScreenToCanvas(screen, metrics);
    return {{"x", css.x}, {"y", css.y}};
}

// An interface element's rectangle on the canvas: its centre and size in CSS pixels.
json Rectangle(const engine::SceneObject& object, const frontend::web::CanvasMetrics& metrics) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    // Without a rectangle the result is an empty object, so callers can still add their own keys
    // but there is no x or y.
    if (rect == nullptr) {
        return json::object();
    }
    const engine::Rect screen = rect->ScreenRect();
    json place = Place((screen.min + screen.max) * 0.5f, metrics);
    // Subtracting two converted corners cancels the half-pixel shift and leaves a pure size. The y
    // axis flips on the way, so the height comes out negative: 200 buffer pixels at scale 2 give
    // -100, negated below to 100.
    const glm::vec2 size = ScreenToCanvas(screen.max, metrics) - ScreenToCanvas(screen.min, metrics);
    place["width"] = size.x;
    place["height"] = -size.y;
    return place;
}

// A button a tap would press now, at the centre of its rectangle on the screen.
void AddButton(json& buttons, const char* name, const engine::SceneObject* object,
               const frontend::web::CanvasMetrics& metrics) {
    // Handles that resolve to null end here too, so the caller can pass them unchecked.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return;
    }
    const engine::Button* button = object->GetComponent<engine::Button>();
    if (button == nullptr || !button->IsInteractableInHierarchy()) {
        return;
    }
    json place = Rectangle(*object, metrics);
    place["name"] = name;
    buttons.push_back(std::move(place));
}

json Buttons(const GamePages& pages, const frontend::web::CanvasMetrics& metrics) {
    json buttons = json::array();
    const std::array<std::pair<const char*, const engine::SceneObject*>, 8> named{{
        {"home", pages.goHome.Get()},
        {"restart", pages.restart.Get()},
        {"pause", pages.pause.Get()},
        {"continue", pages.winContinue.Get()},
        {"winRestart", pages.winRestart.Get()},
        {"winHome", pages.winHome.Get()},
        {"loseRestart", pages.loseRestart.Get()},
        {"loseHome", pages.loseHome.Get()},
    }};
    for (const auto& [name, object] : named) {
        AddButton(buttons, name, object, metrics);
    }
    // Tested here because the button is dereferenced to reach its object, before AddButton could
    // check anything.
    if (pages.levels.playButton) {
        AddButton(buttons, "play", &pages.levels.playButton->Object(), metrics);
    }
    return buttons;
}

// The home list's cells that have a view now, as the player sees them: a padlock or a number.
json HomeCells(const GamePages& pages, const frontend::web::CanvasMetrics& metrics) {
    json cells = json::array();
    const engine::RecyclingList* list = pages.levels.list.Get();
    // The list is reported only in the Home state; elsewhere the array is empty.
    if (list == nullptr || GameManager::CurrentState() != GameState::Home) {
        return cells;
    }
    for (const int dataIndex : list->ActiveDataIndices()) {
        const auto* view = dynamic_cast<const HomeCellView*>(list->ActiveCellView(dataIndex));
        if (view == nullptr || view->Data() == nullptr) {
            continue;
        }
        const engine::Image* lock = view->lockImage.Get();
        json cell = Rectangle(view->Object(), metrics);
        cell["level"] = view->Data()->LevelIndex;
        // Read from the padlock image as drawn, not from progress, so it can be compared with the
        // "unlocked" indices.
        cell["locked"] = lock != nullptr && lock->Enabled();
        cells.push_back(std::move(cell));
    }
    return cells;
}

// A tutorial over the board takes every touch until it is tapped away, which it allows once it
// has shown itself ("ready"). A level's tutorial comes a moment after the level starts: until
// then it is "coming".
json Tutorial(const GamePages& pages) {
    if (!pages.tutorial) {
        return nullptr;
    }
    // Asked before the overlay is looked at, so a tutorial still on its way is not reported as
    // null.
    if (pages.tutorial->Pending()) {
        return {{"coming", true}, {"ready", false}};
    }
    const engine::SceneObject* overlay = pages.tutorial->CurrentFtue();
    const engine::CanvasGroup* veil =
        overlay != nullptr ? overlay->GetComponent<engine::CanvasGroup>() : nullptr;
    // An overlay that lets touches through counts as no tutorial.
    if (veil == nullptr || !veil->BlocksTouches()) {
        return nullptr;
    }
    const FtueBase* tutorial = overlay->GetComponent<FtueBase>();
    return {{"coming", false}, {"ready", tutorial != nullptr && tutorial->AnimationDone()}};
}

} // namespace

glm::vec2 ScreenToCanvas(glm::vec2 screen, const frontend::web::CanvasMetrics& metrics) {
    // At least 1 in each direction, so a canvas with no size yet does not divide by zero.
    const glm::vec2 css = glm::max(metrics.cssSize, glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(metrics.drawableSize) / css;
    // With a 400 x 800 canvas and an 800 x 1600 buffer the scale is 2, so (100, 1500) becomes x =
    // 50 - 0.5 = 49.5 and y = 800 - 750 - 0.5 = 49.5.
    return {screen.x / scale.x - 0.5f, css.y - screen.y / scale.y - 0.5f};
}

std::string DescribePage(GameScene& game, const frontend::web::CanvasMetrics& metrics) {
    json state;
    state["page"] = engine::NameOf(GameManager::CurrentState());

    const LevelDataContainer& levels = game.Levels().MainLevels();
    const LevelData* current = game.Loader().CurrentLevelData();
    state["level"] = current == nullptr
                         ? json(nullptr)
                         : json{{"index", levels.GetIndex(current)}, {"name", current->Name()}};
    // Level indices in ascending order, empty when none is unlocked.
    json unlocked = json::array();
    for (int index = 0; index < levels.Count(); ++index) {
        if (levels.GetLevelData(index)->Unlocked()) {
            unlocked.push_back(index);
        }
    }
    state["unlocked"] = std::move(unlocked);
    state["home"] = HomeCells(game.Pages(), metrics);

    // What a player could tap: the bot's own look at the board, through the game camera.
    json cards = json::array();
    // Built for this call and asked only to look; its BeforeFrame is not run here.
    const Bot eyes(game, BotStrategy::Greedy, 1);
    for (const Bot::SeenCard& seen : eyes.Look()) {
        // Bar cards are listed separately below, with their landing state.
        if (!seen.inBar) {
            json card = Place(seen.screen, metrics);
            card["value"] = engine::NameOf(seen.card->Value());
            cards.push_back(std::move(card));
        }
    }
    state["cards"] = std::move(cards);

    json bar = json::array();
    // Cards still flying to the bar are included, marked by "landed" being false.
    for (const Item* card : game.Inventory().GetCards()) {
        json entry = Place(Bot::ScreenPosition(game, *card), metrics);
        entry["value"] = engine::NameOf(card->Value());
        entry["landed"] = !card->IsFlying();
        bar.push_back(std::move(entry));
    }
    state["bar"] = {{"slots", game.Inventory().Width()}, {"cards", std::move(bar)}};
    state["buttons"] = Buttons(game.Pages(), metrics);
    state["tutorial"] = Tutorial(game.Pages());
    // Compact text without line breaks; dump throws if a string, such as a level's name, is not
    // valid UTF-8.
    return state.dump();
}

} // namespace web
