/*
 * Assembles the game scene's interface in code, as a tree of objects under one root.
 * BuildInterfaceRoot runs first and makes the page set, the manager and the empty state pages,
 * with the root switched off. BuildPages then fills the pages in a fixed order, because later
 * pieces use handles that earlier ones stored in `pages_`, and switches the root on at the end.
 * The helpers in the unnamed namespace make the elements, pictures, labels and buttons. Later
 * siblings are drawn over earlier ones, so the order of creation is also the order of layers.
 */
#include "app/GamePages.h"

#include "app/AssetNames.h"
#include "app/CoinRewards.h"
#include "app/DailyPlay.h"
#include "app/GameScene.h"
#include "app/GameSound.h"
#include "app/HudLayout.h"
#include "app/PlayFeedback.h"
#include "app/Widgets.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/UIStar.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/LevelName.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LifeManager.h"
#include "game/ui/EndGameContinueButton.h"
#include "game/ui/EndGameRestartButton.h"
#include "game/ui/GoHomeButton.h"
#include "game/ui/InGameRestartButton.h"
#include "game/ui/PauseButton.h"
#include "game/ui/UIGameStatePage.h"
#include "game/ui/UIHomeScreenManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMultiPageInformationMenu.h"
#include "game/ui/UIMultiPageInformationMenuPage.h"
#include "game/ui/UIPageSelectionController.h"
#include "game/ui/UIPageSelector.h"
#include "game/ui/UIPageSlide.h"

#include <string>
#include <string_view>

namespace Pictures = Assets::Pictures;

namespace {

// Units of the 1080 x 1920 portrait reference.
constexpr glm::vec2 endButtonSize{180.0f, 180.0f};
constexpr glm::vec2 wideButtonSize{640.0f, 180.0f};
// Used twice in BuildHomePage, for the bar itself and for the strip the tab pages leave free; the
// two must stay equal.
constexpr float tabBarHeight = 240.0f;
// The tabs are centred at -270 and 270, so at this width they span -510 to -30 and 30 to 510, with
// 60 units between them.
constexpr glm::vec2 tabButtonSize{480.0f, 200.0f};
constexpr glm::vec2 tabButtonSelectedSize{560.0f, 230.0f};
constexpr glm::vec2 tabIconSize{120.0f, 120.0f};

constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
// Partly clear, unlike the result pages' background: what lies behind the information pages stays
// visible, only darker.
constexpr glm::vec4 veil{0.04f, 0.05f, 0.12f, 0.72f};
// The result pages cover the screen: nothing of the board, its line or the bar shows through.
constexpr glm::vec4 endBackground{0.06f, 0.08f, 0.19f, 1.0f};
constexpr glm::vec4 homeBackground{0.11f, 0.15f, 0.30f, 1.0f};
constexpr glm::vec4 tabBarColour{0.07f, 0.09f, 0.20f, 1.0f};
constexpr glm::vec4 tabHighlight{0.98f, 0.73f, 0.25f, 1.0f};
constexpr glm::vec4 goldText{1.0f, 0.86f, 0.35f, 1.0f};

using Widgets::At;
using Widgets::Placement;

// A placement that spans its parent.
constexpr Placement stretched = Widgets::Spanning();
// A button's caption: its button less the pill's rounded ends.
constexpr Placement captionBox = Widgets::Spanning({-96.0f, -32.0f});

// Anchor points as fractions of the parent, x from the left and y from the bottom. Offsets from a
// top anchor are therefore negative to go down, and those from `bottom` positive to go up.
constexpr glm::vec2 topLeft{0.0f, 1.0f};
constexpr glm::vec2 top{0.5f, 1.0f};
constexpr glm::vec2 centre{0.5f, 0.5f};
constexpr glm::vec2 bottom{0.5f, 0.0f};

// Creates the object under its parent first and places it second, since a placement is relative to
// the parent's rectangle. The caller adds the components to the object returned.
engine::SceneObject& Element(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                             const Placement& placement) {
    engine::SceneObject& object = scene.CreateObject(std::string(name), &parent);
    Widgets::Place(object, placement);
    return object;
}

// Touches are caught unless the caller says otherwise. Pictures that only decorate a button, such
// as a tab's highlight and icon, pass false and leave the touch to the button's own picture.
engine::Image& Picture(engine::SceneObject& object, Assets::PictureName picture, glm::vec4 colour = white,
                       bool catchesTouches = true) {
    engine::Image& image = Widgets::Picture(object, picture);
    image.SetColor(colour);
    image.SetRaycastTarget(catchesTouches);
    return image;
}

engine::Text& Label(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                    const Placement& placement, std::string_view text, float fontSize,
                    glm::vec4 colour = white) {
    engine::Text& label =
        Widgets::Label(Element(scene, name, parent, placement), std::string(text), fontSize);
    label.SetColor(colour);
    return label;
}

// A button: its picture catches the touch, an optional caption is drawn over it. The behaviour
// that raises the button's channel is added by the caller (it finds the button at creation).
engine::SceneObject& PlainButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                 const Placement& placement, Assets::PictureName picture,
                                 std::string_view caption = {}, float fontSize = 64.0f) {
    engine::SceneObject& object = Element(scene, name, parent, placement);
    Picture(object, picture);
    object.AddComponent<engine::Button>();
    // A button without a caption gets no "Caption" child at all, so code that looks for one must
    // allow for its absence.
    if (!caption.empty()) {
        Label(scene, "Caption", object.GetTransform(), captionBox, caption, fontSize);
    }
    return object;
}

// PlainButton has added the Button by the time the behaviour is created, which is the order the
// behaviour needs. No font size is passed on, so captions made here have PlainButton's default of
// 64.
template <typename Behaviour>
engine::SceneObject& CommandButton(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                   const Placement& placement, Assets::PictureName picture,
                                   std::string_view caption = {}) {
    engine::SceneObject& object = PlainButton(scene, name, parent, placement, picture, caption);
    object.AddComponent<Behaviour>();
    return object;
}

// A page's surface, group control and rectangle, spanning its parent.
engine::SceneObject& PageObject(engine::Scene& scene, std::string_view name, engine::Transform& parent) {
    engine::SceneObject& object = Element(scene, name, parent, stretched);
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasGroup>();
    return object;
}

// Ties a page to the one game state it stands for. The page is returned without content; the Build
// methods reach it later through its handle in `pages_`.
KV::UI::UIGameStatePage& StatePage(engine::Scene& scene, std::string_view name, engine::Transform& parent,
                                   GameState state) {
    engine::SceneObject& object = PageObject(scene, name, parent);
    auto& page = object.AddComponent<KV::UI::UIGameStatePage>();
    page.SetGameState(state);
    return page;
}

// A full-screen veil that dims the board behind an end screen and keeps touches off it.
void Veil(engine::Scene& scene, engine::Transform& page, glm::vec4 colour) {
    // Touches are caught by Picture's default. A veil must be made before the page's other
    // children, or it would be drawn over them.
    Picture(Element(scene, "Veil", page, stretched), Pictures::none, colour);
}

// Builds one tab as layers, the highlight at the back, then the icon, then the caption, and gives
// handles to them and to the page it opens to a UIPageSelector. `x` is the tab's centre measured
// from the middle of the bar. The page must exist already, so TabPage is called before this.
UIPageSelector& Tab(engine::Scene& scene, std::string_view name, engine::Transform& bar, float x,
                    Assets::PictureName icon, std::string_view caption, KV::UI::UIPageSlide& page) {
    engine::SceneObject& object = Element(
        scene, name, bar, Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, tabButtonSize});
    // The button catches the touch over its whole rectangle without drawing anything itself.
    Picture(object, Pictures::none, glm::vec4(0.0f));
    object.AddComponent<engine::Button>();

    engine::SceneObject& background = Element(scene, "Highlight", object.GetTransform(), stretched);
    Picture(background, Pictures::panel, tabHighlight, false);
    auto& backgroundGroup = background.AddComponent<engine::CanvasGroup>();

    engine::SceneObject& iconParent =
        Element(scene, "Icon", object.GetTransform(), At(centre, {0.0f, 0.0f}, tabIconSize));
    Picture(iconParent, icon, white, false);

    engine::Text& text = Label(scene, "Caption", object.GetTransform(),
                               At(bottom, {0.0f, 12.0f}, {tabButtonSize.x, 56.0f}), caption, 44.0f);

    auto& selector = object.AddComponent<UIPageSelector>();
    selector.correspondingPage = page.Object().GetHandle(&page);
    selector.text = text.Object().GetHandle(&text);
    selector.iconParent = iconParent.GetHandle(iconParent.GetComponent<engine::RectTransform>());
    selector.background = background.GetHandle(&backgroundGroup);
    selector.selectedSize = tabButtonSelectedSize;
    return selector;
}

// A tab page carries a UIPageSlide instead of a game state: both tabs belong to the Home state,
// and the manager on their parent is told which one is the default.
KV::UI::UIPageSlide& TabPage(engine::Scene& scene, std::string_view name, engine::Transform& tabs) {
    engine::SceneObject& object = PageObject(scene, name, tabs);
    return object.AddComponent<KV::UI::UIPageSlide>();
}

// The pages behind the O key: how the game is played, one thing a page.
struct InformationText {
    std::string_view text;
    std::string_view button;
};
// The count must match `informationButtons` in GamePages: BuildInformationPages uses one index for
// both arrays, so a fourth text here needs a fourth handle there.
constexpr std::array<InformationText, 3> informationTexts{{
    {"Tap a card to send it to the bar. Tap it in the bar to send it home.", "Next"},
    {"Fill the bar with equal cards and they fly away. A mixed bar is sent back.", "Next"},
    {"Freeze stops the belt, Rewind runs it back, Bomb clears the front card's value. A card "
     "that reaches the line costs a life.",
     "Play"},
}};

} // namespace

// Has to run before BuildPages and before a call to InGamePageTransform, as both go through the
// handles stored here. It also replaces `pages_`, so handles kept in an earlier set are dropped
// with it.
void GameScene::BuildInterfaceRoot() {
    pages_ = std::make_unique<GamePages>();
    engine::SceneObject& interfaceRoot = scene_->CreateObject("Interface", nullptr, false);
    interfaceRoot_ = interfaceRoot.Handle();
    interfaceRoot.AddComponent<engine::Canvas>();
    auto& rect = interfaceRoot.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no size offset make the root exactly as large as its
    // surface, and the pages that span it follow.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset({0.0f, 0.0f});
    pages_->manager = engine::HandleTo(interfaceRoot.AddComponent<KV::UI::UIManager>());

    engine::Transform& root = interfaceRoot.GetTransform();
    pages_->home = engine::HandleTo(StatePage(*scene_, "HomePage", root, GameState::Home));
    pages_->inGame = engine::HandleTo(StatePage(*scene_, "InGamePage", root, GameState::InGame));
    pages_->won = engine::HandleTo(StatePage(*scene_, "WinPage", root, GameState::EndWin));
    pages_->lost = engine::HandleTo(StatePage(*scene_, "LosePage", root, GameState::EndLose));
}

engine::Transform& GameScene::InGamePageTransform() const {
    return pages_->inGame->Object().GetTransform();
}

// BuildEndPages comes before BuildHomePage because the daily puzzle takes `winContinue`, and
// before the coin rewards because they take the second star of the win celebration. `inventory_`,
// `coinBursts_` and `levelController_` are dereferenced, so they must be set before this is
// called.
void GameScene::BuildPages() {
    BuildInGamePage();
    BuildEndPages();
    BuildHomePage();
    BuildInformationPages();
    // Coins: a counter over play beside the bar, one on the win page, and who bursts them.
    pages_->coinRewards =
        BuildCoinRewards(pages_->inGame->Object(), pages_->won->Object(),
                         *pages_->celebration.stars[1]->Object().GetComponent<engine::RectTransform>(),
                         *inventory_, static_cast<int>(LaneColours().size()), *coinBursts_);
    // Made after the other pages under the root, so that it lies over the information pages as
    // well.
    pages_->pauseOverlay =
        BuildPauseOverlay(*scene_, interfaceRoot_.Get()->GetTransform(), *levelController_);
    // Everything is in place by now. Switching the root on sooner would wake components whose
    // handles are still to be filled in.
    interfaceRoot_.Get()->SetActive(true);
}

void GameScene::BuildInGamePage() {
    engine::Scene& scene = *scene_;
    engine::Transform& page = InGamePageTransform();
    // In the display band's first row (app/HudLayout.h), which keeps room for one more button.
    pages_->goHome =
        CommandButton<GoHomeButton>(scene, "GoHomeButton", page,
                                    At(topLeft, HudLayout::homeButtonPosition, HudLayout::roundButtonSize),
                                    Pictures::buttonHome)
            .Handle();
    pages_->restart = CommandButton<KV::Scripts::UI::Buttons::InGameRestartButton>(
                          scene, "InGameRestartButton", page,
                          At(topLeft, HudLayout::restartButtonPosition, HudLayout::roundButtonSize),
                          Pictures::buttonRestart)
                          .Handle();
    pages_->pause =
        CommandButton<PauseButton>(scene, "PauseButton", page,
                                   At(topLeft, HudLayout::spareButtonPosition, HudLayout::roundButtonSize),
                                   Pictures::buttonPause)
            .Handle();
    // The HUD builder takes the rectangles of the objects that hold the timer and the life
    // manager, so both must exist before this page is built.
    pages_->hud = BuildInGameHud(scene, page, gameTimer_->Object().GetComponent<engine::RectTransform>(),
                                 lifeManager_->Object().GetComponent<engine::RectTransform>());
    // Last, so that an overlay is drawn over the page and catches the touches on it.
    pages_->tutorial = engine::HandleTo(*BuildTutorialHolder(scene, page));
}

// Fills the win page, then the lose page, each starting with its opaque veil. The celebration
// takes `scoreManager_` and the lose reason takes `gameTimer_`, so both must be set by now.
void GameScene::BuildEndPages() {
    engine::Scene& scene = *scene_;

    engine::Transform& won = pages_->won->Object().GetTransform();
    Veil(scene, won, endBackground);
    pages_->celebration = BuildWinCelebration(scene, won, *scoreManager_);
    // Caption(0) is only a starting text; the LevelName added below is given a handle to this same
    // label.
    pages_->winLevelCaption =
        engine::HandleTo(Label(scene, "LevelCaption", won, At(top, {0.0f, -250.0f}, {960.0f, 110.0f}),
                               LevelName::Caption(0), 64.0f));
    auto& caption = pages_->winLevelCaption->Object().AddComponent<LevelName>();
    caption.textLevel = pages_->winLevelCaption;
    Label(scene, "Title", won, At(top, {0.0f, -360.0f}, {960.0f, 160.0f}), "Level complete!", 96.0f,
          goldText);
    // The wide button and the two small ones are all 180 tall and their rows are 240 apart, which
    // leaves 60 units between the rows. The small ones, 180 wide at -120 and 120, have the same 60
    // between them.
    pages_->winContinue = CommandButton<EndGameContinueButton>(scene, "EndGameContinueButton", won,
                                                               At(bottom, {0.0f, 420.0f}, wideButtonSize),
                                                               Pictures::buttonWide, "Continue")
                              .Handle();
    pages_->winRestart = CommandButton<EndGameRestartButton>(scene, "EndGameRestartButton", won,
                                                             At(bottom, {-120.0f, 180.0f}, endButtonSize),
                                                             Pictures::buttonRestart)
                             .Handle();
    pages_->winHome =
        CommandButton<GoHomeButton>(scene, "GoHomeButton", won, At(bottom, {120.0f, 180.0f}, endButtonSize),
                                    Pictures::buttonHome)
            .Handle();
    // The confetti rains over the whole page, its caption and its buttons too.
    pages_->celebration.confetti->Object().GetTransform().SetParent(&won, false);

    engine::Transform& lost = pages_->lost->Object().GetTransform();
    Veil(scene, lost, endBackground);
    Label(scene, "Title", lost, At(top, {0.0f, -560.0f}, {960.0f, 160.0f}), "Level failed", 96.0f);
    engine::Text& reason = Label(scene, "Subtitle", lost, At(top, {0.0f, -720.0f}, {960.0f, 100.0f}),
                                 LoseReason::outOfLives, 60.0f);
    // The component sits on the label's own object and needs two handles, the label and the
    // countdown. Until it changes the text, the subtitle reads as out of lives.
    pages_->loseReason = engine::HandleTo(reason.Object().AddComponent<LoseReason>());
    pages_->loseReason->text = reason.Object().GetHandle(&reason);
    pages_->loseReason->countdown = gameTimer_;
    pages_->loseRestart = CommandButton<EndGameRestartButton>(scene, "EndGameRestartButton", lost,
                                                              At(bottom, {0.0f, 420.0f}, wideButtonSize),
                                                              Pictures::buttonWide, "Try again")
                              .Handle();
    pages_->loseHome =
        CommandButton<GoHomeButton>(scene, "GoHomeButton", lost, At(bottom, {0.0f, 180.0f}, endButtonSize),
                                    Pictures::buttonHome)
            .Handle();
}

// Needs the end pages first, for the daily puzzle. The rectangle of the tabs is the page made 240
// shorter and moved up by 120: on a page 1920 high it is 1680 high with its centre at 1080, so it
// runs from 240, the top of the bar, to 1920.
void GameScene::BuildHomePage() {
    engine::Scene& scene = *scene_;
    engine::Transform& home = pages_->home->Object().GetTransform();

    // The tab pages fill the screen above the tab bar; the manager sits on their parent.
    engine::SceneObject& tabs = Element(
        scene, "Tabs", home,
        Placement{
            {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, tabBarHeight / 2.0f}, {0.0f, -tabBarHeight}});
    pages_->levelsTab = engine::HandleTo(TabPage(scene, "LevelsTab", tabs.GetTransform()));
    pages_->rankTab = engine::HandleTo(TabPage(scene, "RankTab", tabs.GetTransform()));
    pages_->levels =
        BuildHomeLevelList(scene, pages_->levelsTab->Object().GetTransform(), levels_.MainLevels());
    Label(scene, "Title", pages_->rankTab->Object().GetTransform(),
          At(top, {0.0f, -260.0f}, {960.0f, 120.0f}), "Rank", 80.0f, goldText);
    pages_->tabs = engine::HandleTo(tabs.AddComponent<KV::Scripts::UI::UIHomeScreenManager>());
    // Set while the root is still off, so the manager already has its default page when it wakes.
    pages_->tabs->defaultPage = pages_->levelsTab;

    // Anchored along the whole bottom edge, so the width of 0 means no difference from the page's
    // width, while the height is the bar's own.
    engine::SceneObject& bar =
        Element(scene, "TabBar", home,
                Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, tabBarHeight}});
    Picture(bar, Pictures::none, tabBarColour);
    pages_->levelsTabButton = engine::HandleTo(Tab(scene, "LevelsTabButton", bar.GetTransform(), -270.0f,
                                                   Pictures::tabLevels, "Levels", *pages_->levelsTab));
    pages_->rankTabButton = engine::HandleTo(
        Tab(scene, "RankTabButton", bar.GetTransform(), 270.0f, Pictures::tabRank, "Rank", *pages_->rankTab));
    // Added after both tabs, so that they are children of the bar by the time this component is
    // created.
    bar.AddComponent<UIPageSelectionController>();
    // Takes the object of the rank tab's button as well as the page, so it has to follow the Tab
    // calls above.
    pages_->rank = HomeExtras::BuildRankTab(*pages_->rankTab, &pages_->rankTabButton->Object());
    // Over the tabs, in the top corners.
    pages_->coins = HomeExtras::BuildCoinCounter(pages_->home->Object(), *coinBursts_);
    pages_->dailyPuzzle = HomeExtras::BuildDailyPuzzle(pages_->home->Object());
    // Joins pieces of two pages: the puzzle button and the coin counter made just above, and the
    // win page with its continue button from BuildEndPages.
    pages_->daily =
        BuildDailyPlay(pages_->home->Object(), pages_->dailyPuzzle, pages_->coins.controller.Get(),
                       pages_->won->Object(), *pages_->winContinue, dailyPuzzles_);
    BuildSoundButtons(home);
    // The tab buttons wake before the tab manager, so that they hear its first selection.
    bar.GetTransform().SetAsFirstSibling();
    // The background is moved to the front of the list after the bar was, which gives background,
    // bar, tabs and then the rest. With the two moves swapped, the background would come after the
    // bar and cover it.
    engine::SceneObject& background = Element(scene, "Background", home, stretched);
    Picture(background, Pictures::none, homeBackground);
    background.GetTransform().SetAsFirstSibling();
}

// The pages are stacked, not laid side by side: each spans the menu and has its panel in the same
// spot. The menu's component is added at the end, when the pages are already its children.
void GameScene::BuildInformationPages() {
    engine::Scene& scene = *scene_;
    engine::SceneObject& menu = PageObject(scene, "InformationMenu", interfaceRoot_.Get()->GetTransform());
    Veil(scene, menu.GetTransform(), veil);
    // Object names count from 1 and handles from 0, so informationButtons[0] is the button of
    // InformationPage1.
    for (std::size_t i = 0; i < informationTexts.size(); ++i) {
        engine::SceneObject& page =
            PageObject(scene, "InformationPage" + std::to_string(i + 1), menu.GetTransform());
        engine::SceneObject& panel =
            Element(scene, "Panel", page.GetTransform(), At(centre, {0.0f, 80.0f}, {900.0f, 900.0f}));
        Picture(panel, Pictures::panel, {0.16f, 0.21f, 0.40f, 1.0f});
        Label(scene, "Text", panel.GetTransform(), At(top, {0.0f, -80.0f}, {780.0f, 560.0f}),
              informationTexts[i].text, 56.0f);
        // A PlainButton, since it has no command of its own: the page's component is given a
        // handle to it below.
        engine::SceneObject& button = PlainButton(scene, "NextButton", panel.GetTransform(),
                                                  At(bottom, {0.0f, 60.0f}, {480.0f, 160.0f}),
                                                  Pictures::buttonWide, informationTexts[i].button);
        auto& informationPage = page.AddComponent<UIMultiPageInformationMenuPage>();
        informationPage.button = button.GetHandle(button.GetComponent<engine::Button>());
        pages_->informationButtons[i] = button.Handle();
    }
    pages_->information = engine::HandleTo(menu.AddComponent<UIMultiPageInformationMenu>());
}
