/*
 * Builds the coin, daily-puzzle and rank pieces of the home screen out of scene objects and
 * components. Each builder follows the same path: it creates a root object inactive, adds its
 * children and components, links them through handles and activates the root last, so that
 * components wake with their links in place. The handles are then returned in a small struct for
 * the caller to use. Coin bursts join three parts: the records loaded into CoinBursts, the
 * template registered with the pool and the spawner inside each counter. The counters only borrow
 * the records, so the CoinBursts must outlive them.
 */
#include "app/HomeExtras.h"

#include "app/AssetNames.h"
#include "app/Widgets.h"
#include "engine/media/Renderer.h"
#include "engine/media/TrailEffect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DatePicker.h"
#include "engine/services/RankBoard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/PlayDailyPuzzleButton.h"
#include "game/hud/FlyingObj.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/LeaderboardPageManager.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/hud/UIFlyingObjImage.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSlide.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <utility>

namespace HomeExtras {
namespace Pictures = Assets::Pictures;
namespace Meshes = Assets::Meshes;

namespace {

using Widgets::Label;
using Widgets::Place;
using Widgets::Stretched;

constexpr float cornerMargin = 48.0f; // units in from the screen's corners
// Shared by the counter and the daily-puzzle button. The sound switches in app/GameSound.cpp place
// themselves under the counter with the same 48 and 144 written out, so a change here has to be
// made there too.
constexpr float rowHeight = 144.0f;   // units

// The counter: the amount, right-aligned, beside the coin image on its right.
constexpr glm::vec2 counterSize{360.0f, rowHeight};
constexpr float counterFontSize = 72.0f;
// The daily-puzzle button: a pill with the calendar picture on its left and the caption.
constexpr glm::vec2 dailySize{480.0f, rowHeight};
constexpr glm::vec2 calendarIconSize{112.0f, 112.0f};
constexpr float dailyFontSize = 48.0f;
// The rank board, in the middle of its tab under its title; the explanation's panel.
constexpr glm::vec2 rankBoardPosition{0.0f, -60.0f};
constexpr glm::vec2 rankBoardSize{920.0f, 1000.0f};
constexpr glm::vec2 onboardingPanelSize{880.0f, 760.0f};
constexpr glm::vec2 onboardingButtonSize{520.0f, 170.0f};
// Black at 55 per cent opacity, so the tab stays visible but dimmed behind the explanation.
constexpr glm::vec4 veilColour{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec2 badgeSize{56.0f, 56.0f};

// A coin: about a card's width, its picture standing up (a quad facing the player) as it spins.
constexpr float coinSize = 1.2f;       // world units
constexpr float coinTrailTime = 0.25f; // seconds a trail point lives

// Turns a bare record name into its path: "EndWin" is read from dataFolder/coins/EndWin.json. The
// name is copied to a std::string first because a string_view cannot be joined to the extension
// with +.
std::unique_ptr<FlyingObjSpawnTweenSettings>
LoadBurst(const std::filesystem::path& dataFolder, std::string_view name, std::vector<std::string>* errors) {
    return FlyingObjSpawnTweenSettings::LoadFile(dataFolder / "coins" / (std::string(name) + ".json"),
                                                 errors);
}

} // namespace

// The special members are defined here, not in the header, because the header only
// forward-declares FlyingObjSpawnTweenSettings and unique_ptr needs the complete type to delete
// one.
CoinBursts::CoinBursts() = default;
CoinBursts::CoinBursts(CoinBursts&&) noexcept = default;
CoinBursts& CoinBursts::operator=(CoinBursts&&) noexcept = default;
CoinBursts::~CoinBursts() = default;

// Each record is loaded on its own, so a problem in one does not keep the others from loading, and
// all three report into the same list.
CoinBursts CoinBursts::Load(const std::filesystem::path& dataFolder, std::vector<std::string>* errors) {
    CoinBursts bursts;
    bursts.regularMatch = LoadBurst(dataFolder, "RegularMatch", errors);
    bursts.sameColorMatch = LoadBurst(dataFolder, "SameColorMatch", errors);
    bursts.endWin = LoadBurst(dataFolder, "EndWin", errors);
    return bursts;
}

// Hands the pool a function that builds one coin. The root carries FlyingObj, with the picture and
// the trail as separate children under it; the result is whatever the pool answers to the
// registration.
bool RegisterCoinTemplate(engine::ObjectPool& pool) {
    return pool.RegisterTemplate(Assets::Templates::coin, [](engine::Scene& scene) -> engine::SceneObject& {
        // The root is returned inactive, ready to wait in the pool.
        engine::SceneObject& coin = scene.CreateObject(Assets::Templates::coin, nullptr, false);
        auto& flyingObj = coin.AddComponent<FlyingObj>();
        engine::SceneObject& picture = scene.CreateObject("CoinPicture", &coin.GetTransform());
        picture.AddComponent<engine::Renderer>(Meshes::none, Pictures::coin);
        // The size goes on the picture child, so the root keeps its own scale and the trail beside
        // it is not stretched.
        picture.GetTransform().SetLocalScale(glm::vec3(coinSize));
        flyingObj.picture = picture.Handle();
        engine::SceneObject& trailObject = scene.CreateObject("CoinTrail", &coin.GetTransform());
        auto& trail = trailObject.AddComponent<engine::TrailEffect>();
        trail.SetEmitting(false); // off while in the pool
        trail.SetPointLifetime(coinTrailTime);
        // Half a coin's width: 1.2 * 0.5 = 0.6 world units.
        trail.startWidth = coinSize * 0.5f;
        trail.startColor = {1.0f, 0.86f, 0.35f, 0.9f};
        // The same gold as the start with alpha 0, so the tail fades out without changing hue.
        trail.endColor = {1.0f, 0.86f, 0.35f, 0.0f};
        return coin;
    });
}

CoinCounter BuildCoinCounter(engine::SceneObject& parent, const CoinBursts& bursts) {
    // Anchor and pivot are both the top-right corner, so negative offsets move the counter
    // inwards, left and down.
    return BuildCoinCounter(parent, bursts, {1.0f, 1.0f}, {-cornerMargin, -cornerMargin});
}

// Builds the amount, the coin image and the spawner as children of one root, then adds the
// controller that ties them together. Keep the activation last: the controller's links and
// settings are filled in just before it.
CoinCounter BuildCoinCounter(engine::SceneObject& parent, const CoinBursts& bursts, glm::vec2 anchor,
                             glm::vec2 offset) {
    engine::Scene& scene = parent.GetScene();
    CoinCounter built;
    engine::SceneObject& counter = scene.CreateObject("CoinCounter", &parent.GetTransform(), false);
    Place(counter, anchor, anchor, offset, counterSize);

    engine::SceneObject& amount = scene.CreateObject("MoneyAmount", &counter.GetTransform());
    // The width is what the coin leaves free: 360 - 144 - 16 = 200 units, the 16 being the gap
    // between the number and the coin.
    Place(amount, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {counterSize.x - rowHeight - 16.0f, rowHeight});
    built.amount = engine::HandleTo(Label(amount, "0", counterFontSize, engine::TextAlignment::Right));

    engine::SceneObject& image = scene.CreateObject("CoinImage", &counter.GetTransform());
    // The pivot is the coin's centre, 72 units in from the right edge, so the 144-unit square ends
    // flush with the counter's edge.
    Place(image, {1.0f, 0.5f}, {0.5f, 0.5f}, {-rowHeight * 0.5f, 0.0f}, {rowHeight, rowHeight});
    auto& picture = image.AddComponent<engine::Image>();
    picture.SetPicture(Pictures::coin);
    picture.SetRaycastTarget(false);
    built.image = engine::HandleTo(image.AddComponent<UIFlyingObjImage>());

    engine::SceneObject& spawnerObject = scene.CreateObject("CoinSpawner", &counter.GetTransform());
    built.spawner = engine::HandleTo(spawnerObject.AddComponent<FlyingObjSpawner>());
    // The same name that RegisterCoinTemplate gives the pool; the two must stay equal for the
    // spawner to find its coins.
    built.spawner->flyingObjTemplate = Assets::Templates::coin;
    built.spawner->flyingObjUI = built.image;

    built.controller = engine::HandleTo(counter.AddComponent<UIFlyingObjController>());
    built.controller->flyingObjImage = built.image;
    built.controller->text = built.amount;
    built.controller->flyingObjSpawner = built.spawner;
    // Plain pointers into the caller's CoinBursts, null for a record that did not load. Moving the
    // CoinBursts keeps them valid, since the records themselves stay where they are; destroying it
    // or loading over it does not.
    built.controller->regularMatchSettings = bursts.regularMatch.get();
    built.controller->sameColorMatchSettings = bursts.sameColorMatch.get();
    built.controller->endWinMatchSettings = bursts.endWin.get();
    counter.SetActive(true);
    return built;
}

// Makes two separate children of the parent, the button and the calendar. They are not linked
// here; the caller gets a handle to each.
DailyPuzzle BuildDailyPuzzle(engine::SceneObject& parent) {
    engine::Scene& scene = parent.GetScene();
    DailyPuzzle built;
    engine::SceneObject& object = scene.CreateObject("PlayDailyPuzzleButton", &parent.GetTransform(), false);
    Place(object, {0.0f, 1.0f}, {0.0f, 1.0f}, {cornerMargin, -cornerMargin}, dailySize);
    object.AddComponent<engine::Image>().SetPicture(Pictures::buttonWide);
    object.AddComponent<engine::Button>();

    engine::SceneObject& icon = scene.CreateObject("Calendar", &object.GetTransform());
    Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, calendarIconSize);
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.SetPicture(Pictures::calendar);
    // Lets touches on the icon through to the pill, whose image and button take the click.
    iconImage.SetRaycastTarget(false);

    engine::SceneObject& caption = scene.CreateObject("Caption", &object.GetTransform());
    // The icon's left margin, its width and a gap: 24 + 112 + 16 = 152. The caption is then 480 -
    // 152 - 32 = 296 units wide and 144 - 48 = 96 high.
    const float captionLeft = 24.0f + calendarIconSize.x + 16.0f;
    // Clear of the pill's rim; a date too long for one line takes two, smaller.
    Place(caption, {0.0f, 0.5f}, {0.0f, 0.5f}, {captionLeft, 0.0f},
          {dailySize.x - captionLeft - 32.0f, rowHeight - 48.0f});
    auto& captionText = Label(caption, "Daily puzzle", dailyFontSize);

    built.button = engine::HandleTo(object.AddComponent<PlayDailyPuzzleButton>());
    built.button->text = caption.GetHandle(&captionText);
    object.SetActive(true);

    // Created after the button, so it is drawn over it where they overlap.
    engine::SceneObject& calendar = scene.CreateObject("DatePicker", &parent.GetTransform(), false);
    Place(calendar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, engine::DatePicker::panelSize);
    built.calendar = engine::HandleTo(calendar.AddComponent<engine::DatePicker>());
    calendar.SetActive(true);
    return built;
}

// Builds the board, the explanation and the badge first and the manager last, because the manager
// is given links to all three before it is activated.
RankTab BuildRankTab(KV::UI::UIPageSlide& page, engine::SceneObject* tabButton) {
    engine::SceneObject& pageObject = page.Object();
    engine::Scene& scene = pageObject.GetScene();
    RankTab built;

    engine::SceneObject& board = scene.CreateObject("RankBoard", &pageObject.GetTransform(), false);
    Place(board, {0.5f, 0.5f}, {0.5f, 0.5f}, rankBoardPosition, rankBoardSize);
    built.board = engine::HandleTo(board.AddComponent<engine::RankBoard>());
    board.SetActive(true);

    // The explanation: a surface of its own over the whole tab, a veil that takes the touches
    // under it, and the panel that grows in with its close button.
    engine::SceneObject& popup =
        scene.CreateObject("LeaderboardOnboarding", &pageObject.GetTransform(), false);
    popup.AddComponent<engine::Canvas>();
    Stretched(popup);
    popup.AddComponent<engine::CanvasGroup>();
    // Comes before the panel among the popup's children, so the panel is drawn over it and its
    // close button stays reachable.
    engine::SceneObject& veil = scene.CreateObject("Veil", &popup.GetTransform());
    Stretched(veil);
    veil.AddComponent<engine::Image>().SetColor(veilColour);
    engine::SceneObject& panel = scene.CreateObject("Panel", &popup.GetTransform());
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, onboardingPanelSize);
    panel.AddComponent<engine::Image>().SetPicture(Pictures::panel);
    engine::SceneObject& title = scene.CreateObject("Title", &panel.GetTransform());
    // Measured from the panel's top, the title covers 48 to 168 and the text 190 to 490. The close
    // button's top is at 760 - 48 - 170 = 542, which leaves 52 units free above it.
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {onboardingPanelSize.x - 96.0f, 120.0f});
    Label(title, "Climb the leaderboard", 64.0f);
    engine::SceneObject& body = scene.CreateObject("Text", &panel.GetTransform());
    Place(body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -190.0f}, {onboardingPanelSize.x - 120.0f, 300.0f});
    Label(
        body,
        "Every level you win moves you up the ranks. Come back here after a win to see how far you climbed.",
        44.0f);
    engine::SceneObject& close = scene.CreateObject("CloseButton", &panel.GetTransform());
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 48.0f}, onboardingButtonSize);
    close.AddComponent<engine::Image>().SetPicture(Pictures::buttonWide);
    auto& closeButton = close.AddComponent<engine::Button>();
    engine::SceneObject& closeCaption = scene.CreateObject("Caption", &close.GetTransform());
    Stretched(closeCaption, {-96.0f, -32.0f}); // clear of the pill's rounded ends
    Label(closeCaption, "Got it", 56.0f);
    built.onboarding = engine::HandleTo(popup.AddComponent<UIPagePopup>());
    // Only the panel is named as the part to animate; the veil is its sibling and keeps covering
    // the whole tab.
    built.onboarding->popup = panel.Handle();
    built.onboarding->closeButton = close.GetHandle(&closeButton);
    popup.SetActive(true);

    // Without a tab button the badge falls back to the page itself, in the same corner.
    engine::SceneObject& badgeParent = tabButton != nullptr ? *tabButton : pageObject;
    engine::SceneObject& badge = scene.CreateObject("RankBadge", &badgeParent.GetTransform(), false);
    // The badge's centre is 56 units in from the corner on both axes, so it covers the stretch
    // from 28 to 84 units.
    Place(badge, {1.0f, 1.0f}, {0.5f, 0.5f}, {-badgeSize.x, -badgeSize.y}, badgeSize);
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.SetPicture(Pictures::badge);
    badgeImage.SetRaycastTarget(false);
    // The badge is created inactive and is not activated here; showing it is left to whoever holds
    // the handle, such as the manager below.
    built.badge = badge.Handle();

    engine::SceneObject& managerObject =
        scene.CreateObject("LeaderboardPageManager", &pageObject.GetTransform(), false);
    built.manager = engine::HandleTo(managerObject.AddComponent<LeaderboardPageManager>());
    built.manager->page = pageObject.GetHandle(&page);
    built.manager->onboardingPopup = built.onboarding;
    built.manager->leaderboardButtonNotificationBubble = badge.Handle();
    // A plain pointer to the settings the board hands out, not a copy, so the board has to live as
    // long as the manager uses it. Both sit under the same page.
    built.manager->leaderBoardData = &built.board->Settings();
    // Activated only now, with the page, popup, badge and board data all set.
    managerObject.SetActive(true);
    return built;
}

} // namespace HomeExtras
