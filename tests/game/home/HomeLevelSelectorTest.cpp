// The home screen's level list over a real recycling list: the items in list order, locks,
// numbers and stars from the stored progress, one selected cell at a time, the play button and
// its caption, the focus each time the game comes home, and a long list scrolled through.
#include "game/home/HomeLevelSelector.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/home/HomeCellData.h"
#include "game/home/HomeCellView.h"
#include "game/home/UIStar.h"
#include "game/home/UIStarsView.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/ButtonWithText.h"
#include "tests/support/GameSceneTest.h"

#include <algorithm>
#include <cstddef>
#include <gmock/gmock.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::SceneObject;
using ::testing::ElementsAre;

// What a cell shows.
struct Look {
    // The defaults match neither a locked nor an unlocked cell, so the empty Look that LookOfLevel
    // returns for a missing cell cannot pass for a real one.
    bool clickable = false;
    bool lock = false;
    std::string number; // empty while hidden
    int starsShown = 0;
    int starsLit = 0;
    bool highlight = false;
    std::string background;
    bool operator==(const Look&) const = default;
};

// GoogleTest prints a Look through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{clickable " << look.clickable << ", lock " << look.lock << ", number '" << look.number
               << "', stars " << look.starsLit << "/" << look.starsShown << ", highlight " << look.highlight
               << ", " << look.background << "}";
}

// An unlocked cell shows three stars whatever was earned, and stars says how many are lit. The
// values follow the order of Look's fields, and "on" and "off" are the sprite names MakeCell gives
// the view.
Look Unlocked(int number, int stars, bool selected = false) {
    return {true, false, std::to_string(number), 3, stars, selected, selected ? "on" : "off"};
}
const Look locked{false, true, "", 0, 0, false, "off"};

// Derives from CellView but not from HomeCellView, so a cast to HomeCellView yields null.
class CellOfAnotherKind final : public engine::CellView {};

// A list 800 x 1000 units in the middle of the window, cells of 300, and the play button below.
class HomeLevelSelectorTest : public GameSceneTest {
protected:
    // The input and UI systems are added by member initialisers, which run before this body, so
    // the tween system comes after them.
    HomeLevelSelectorTest() {
        Scene().AddSystem<engine::TweenSystem>(Scene());
        surface.AddComponent<engine::Canvas>();
        surface.AddComponent<engine::RectTransform>();
    }

    // Makes the levels L0, L1 and so on, then the list, the play button and the selector. Tests
    // call it once, since the records are appended to, and then Step, as the list gets its items
    // in the first frame and not here. Between the two calls a test can still change the stored
    // progress or raise events.
    void Build(int count, std::string cellTemplate = "cell") {
        for (int i = 0; i < count; ++i) {
            // Held through unique_ptr so that the addresses kept in pointers stay valid while the
            // records vector grows.
            records.push_back(std::make_unique<LevelData>("L" + std::to_string(i)));
            pointers.push_back(records.back().get());
        }
        levels = LevelDataContainer(pointers);

        // Created inactive and switched on at the end of Build, so the components below it wake
        // with their handles and fields already set.
        SceneObject& root = Scene().CreateObject("LevelList", &surface.GetTransform(), false);
        SceneObject& scroller =
            Place(Scene().CreateObject("Scroller", &root.GetTransform()), {0.0f, 100.0f}, {800.0f, 1000.0f});
        scroller.AddComponent<engine::Image>(); // catches the drags between cells
        list = &scroller.AddComponent<engine::RecyclingList>();
        list->RegisterCellTemplate("cell",
                                   [this](engine::Scene& scene) -> SceneObject& { return MakeCell(scene); });
        list->RegisterCellTemplate("other", [](engine::Scene& scene) -> SceneObject& {
            SceneObject& cell = scene.CreateObject("Other", nullptr, false);
            cell.AddComponent<CellOfAnotherKind>();
            return cell;
        });

        // The list covers heights from -400 to 600 around the middle of the window and the button
        // -790 to -610, so a click on one never lands on the other.
        SceneObject& play =
            Place(Scene().CreateObject("Play", &root.GetTransform()), {0.0f, -700.0f}, {640.0f, 180.0f});
        play.AddComponent<engine::Image>();
        SceneObject& caption = Scene().CreateObject("Caption", &play.GetTransform());
        // A text the selector does not write itself, so a test can tell that the caption has not
        // been touched yet.
        caption.AddComponent<engine::Text>().SetText("authored");
        playButton = &play.AddComponent<ButtonWithText>();

        selector = &root.AddComponent<HomeLevelSelector>();
        selector->uniqueLevels = &levels;
        selector->scroller = scroller.GetHandle(list);
        selector->playButton = play.GetHandle(playButton);
        selector->homeCellViewTemplate = std::move(cellTemplate);
        root.SetActive(true);
    }

    // Adds the RectTransform itself, so it is meant for an object that has none, and returns the
    // same object so that calls can be nested.
    SceneObject& Place(SceneObject& object, glm::vec2 position, glm::vec2 size) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeOffset(size);
        return object;
    }

    // Builds one cell with the widgets a HomeCellView needs and leaves it inactive and without a
    // parent. The list calls this through the "cell" template when it wants another view, so
    // cellsMade tells how far views are reused.
    SceneObject& MakeCell(engine::Scene& scene) {
        ++cellsMade;
        SceneObject& cell = scene.CreateObject("Cell", nullptr, false);
        cell.AddComponent<engine::RectTransform>();
        auto& view = cell.AddComponent<HomeCellView>();
        view.selectedSprite = "on";
        view.unselectedSprite = "off";
        // The picture and the button share this object, which gives the button a rectangle to be
        // hit in and gives Click a centre to aim at.
        SceneObject& background =
            Place(scene.CreateObject("Background", &cell.GetTransform()), {0.0f, 0.0f}, {600.0f, 260.0f});
        view.selfImage = background.GetHandle(&background.AddComponent<engine::Image>());
        view.selectButton = background.GetHandle(&background.AddComponent<engine::Button>());
        const auto child = [&](const char* name) -> SceneObject& {
            return scene.CreateObject(name, &background.GetTransform());
        };
        SceneObject& highlight = child("Highlight");
        view.selectedImage = highlight.GetHandle(&highlight.AddComponent<engine::Image>());
        SceneObject& lock = child("Lock");
        view.lockImage = lock.GetHandle(&lock.AddComponent<engine::Image>());
        SceneObject& number = child("Number");
        view.levelNumberText = number.GetHandle(&number.AddComponent<engine::Text>());
        SceneObject& stars = child("Stars");
        auto& starsView = stars.AddComponent<UIStarsView>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = scene.CreateObject("Star", &stars.GetTransform());
            auto& star = object.AddComponent<UIStar>();
            // The unlit picture sits on the star's own object and the lit one on a child, so the
            // two can be switched independently.
            star.offImage = object.GetHandle(&object.AddComponent<engine::Image>());
            SceneObject& on = scene.CreateObject("On", &object.GetTransform());
            star.onImage = on.GetHandle(&on.AddComponent<engine::Image>());
            starsView.starControllers.push_back(object.GetHandle(&star));
        }
        view.starsView = stars.GetHandle(&starsView);
        return cell;
    }

    // The list runs backwards: with three levels, level 0 is item 2 and level 2 is item 0. The
    // result is null when the list has no HomeCellView for that item, so callers check it.
    HomeCellView* ViewOfLevel(int levelIndex) const {
        return dynamic_cast<HomeCellView*>(list->ActiveCellView(levels.Count() - 1 - levelIndex));
    }

    // Reads what the widgets display and not the item behind them, so a reused view that kept
    // something of its former level is noticed.
    static Look LookOf(const HomeCellView& view) {
        Look look;
        look.clickable = view.selectButton->Interactable();
        look.lock = view.lockImage->Enabled();
        // A hidden text may still hold an old number, so it counts as empty.
        look.number = view.levelNumberText->Enabled() ? view.levelNumberText->GetText() : "";
        for (const engine::Handle<UIStar>& star : view.starsView->starControllers) {
            look.starsShown += star->offImage->Enabled() ? 1 : 0;
            look.starsLit += star->onImage->Enabled() ? 1 : 0;
        }
        look.highlight = view.selectedImage->Enabled();
        look.background = view.selfImage->Picture();
        return look;
    }

    Look LookOfLevel(int levelIndex) const {
        const HomeCellView* view = ViewOfLevel(levelIndex);
        // A fatal assertion cannot be used in a function that returns a value, so a missing cell
        // is reported here and an empty Look goes back in place of a null dereference.
        EXPECT_NE(view, nullptr) << "level " << levelIndex << " has no cell in view";
        return view != nullptr ? LookOf(*view) : Look{};
    }

    // Press and release go into separate frames, as a real tap does, and pass through the input
    // and UI systems. A button that is covered, disabled or out of place therefore does not react,
    // which a direct call would hide.
    void Click(const SceneObject& widget) {
        const glm::vec2 at = widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        input.QueuePointerDown(0, at);
        Step();
        input.QueuePointerUp(0, at);
        Step();
    }
    void ClickLevel(int levelIndex) {
        const HomeCellView* view = ViewOfLevel(levelIndex);
        if (view == nullptr) {
            ADD_FAILURE() << "level " << levelIndex << " has no cell in view";
            return;
        }
        Click(view->selectButton->Object());
    }

    std::string Caption() const { return playButton->Text()->GetText(); }

    // The game coming home after the level at `lastLoaded` was won or not.
    void ComeHome(int lastLoaded, bool won) {
        // The events follow the order of play: the load, then the win if there was one, then the
        // change to Home. A call without a win also has to forget an earlier one, as the focus
        // cases run one after another on the same selector.
        KV::LevelManagement::LevelLoader::SetLastLoadedLevelIndex(lastLoaded);
        KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(levels.GetLevelData(lastLoaded));
        if (won) {
            LevelControllerEvents::LevelCleared.Raise(levels.GetLevelData(lastLoaded), nullptr);
        }
        GameManagerEvents::GameStateChanged.Raise(GameState::Home);
    }

    // Declared before ui, which takes a reference to it; members are initialised in the order they
    // are declared.
    engine::InputSystem& input = Scene().AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = Scene().AddSystem<engine::UiSystem>(Scene(), input);
    SceneObject& surface = Scene().CreateObject("Surface");
    // Owns the levels; pointers lists the same ones by level index, and levels is the container
    // made from them that the selector reads.
    std::vector<std::unique_ptr<LevelData>> records;
    std::vector<LevelData*> pointers;
    LevelDataContainer levels;
    // This and the next two pointers are null until Build sets them, and they do not own what they
    // point to.
    engine::RecyclingList* list = nullptr;
    ButtonWithText* playButton = nullptr;
    HomeLevelSelector* selector = nullptr;
    int cellsMade = 0;
};

TEST_F(HomeLevelSelectorTest, TheItemsListTheLastLevelFirst) {
    Build(3);
    Step();
    std::vector<int> levelIndices;
    std::vector<int> dataIndices;
    std::vector<const LevelData*> shown;
    for (const auto& item : selector->ReverseData()) {
        levelIndices.push_back(item->LevelIndex);
        dataIndices.push_back(item->DataIndex);
        shown.push_back(item->LevelData);
    }
    EXPECT_THAT(levelIndices, ElementsAre(2, 1, 0));
    EXPECT_THAT(dataIndices, ElementsAre(0, 1, 2));
    EXPECT_THAT(shown, ElementsAre(pointers[2], pointers[1], pointers[0]));
    // Three cells of 300 units take 900 of the 1000 in view, so all the items have a cell without
    // scrolling.
    EXPECT_THAT(list->ActiveDataIndices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(selector->Selection(), nullptr);
}

TEST_F(HomeLevelSelectorTest, AFreshStoreShowsTheFirstLevelUnlockedAndTheOthersLocked) {
    Build(3);
    Step();
    EXPECT_EQ(store.GetInt("ProgressionData_L0__Unlocked", 0), 1) << "the start step unlocks the first level";
    EXPECT_EQ(LookOfLevel(0), Unlocked(0, 0));
    EXPECT_EQ(LookOfLevel(1), locked);
    EXPECT_EQ(LookOfLevel(2), locked);
}

TEST_F(HomeLevelSelectorTest, AnUnlockedCellShowsItsStoredStars) {
    Build(3);
    // Set before the first Step, so the cells are drawn from this progress from the start.
    pointers[1]->SetUnlocked(true);
    pointers[1]->SetStarCount(2);
    Step();
    EXPECT_EQ(LookOfLevel(1), Unlocked(1, 2));
}

TEST_F(HomeLevelSelectorTest, ClickingCellsMovesTheSelectionAndTheCaptionFollows) {
    Build(3);
    pointers[2]->SetUnlocked(true);
    Step();

    ClickLevel(0);
    EXPECT_EQ(LookOfLevel(0), Unlocked(0, 0, true));
    ASSERT_NE(selector->Selection(), nullptr);
    EXPECT_EQ(selector->Selection()->LevelIndex, 0);
    EXPECT_EQ(Caption(), "Play level 0");
    EXPECT_TRUE(playButton->Interactable());

    ClickLevel(2);
    EXPECT_EQ(LookOfLevel(0), Unlocked(0, 0, false)) << "the first cell lost its highlight";
    EXPECT_EQ(LookOfLevel(2), Unlocked(2, 0, true));
    EXPECT_EQ(Caption(), "Play level 2");
    std::vector<bool> selected;
    for (const auto& item : selector->ReverseData()) {
        selected.push_back(item->Selected());
    }
    // In item order, so the first entry is level 2, the one clicked last.
    EXPECT_THAT(selected, ElementsAre(true, false, false));
}

TEST_F(HomeLevelSelectorTest, ALockedCellCannotBeClicked) {
    Build(3);
    Step();
    ClickLevel(1);
    EXPECT_EQ(selector->Selection(), nullptr);
    EXPECT_EQ(LookOfLevel(1), locked);
    EXPECT_EQ(Caption(), "authored");

    // The second half repeats the click with a selection in place, which must neither move nor be
    // cleared.
    ClickLevel(0);
    ClickLevel(1);
    EXPECT_EQ(selector->Selection()->LevelIndex, 0) << "the selection stays on the unlocked cell";
    EXPECT_EQ(Caption(), "Play level 0");
}

TEST_F(HomeLevelSelectorTest, ThePlayButtonAsksForTheSelectedLevel) {
    Build(3);
    std::vector<const LevelData*> asked;
    Subscriptions listening;
    listening.Add(HomeLevelSelector::ClickedPlayButton, this,
                  [&asked](const LevelData* level) { asked.push_back(level); });
    Step();

    // Nothing has been selected, so the caption still reads "authored"; calling the update
    // directly brings out the state without a selection.
    selector->UpdatePlayButton();
    EXPECT_EQ(Caption(), "Select a level");
    EXPECT_FALSE(playButton->Interactable());
    Click(playButton->Object());
    EXPECT_TRUE(asked.empty()) << "nothing to play without a selection";

    ClickLevel(0);
    Click(playButton->Object());
    EXPECT_THAT(asked, ElementsAre(pointers[0]));
    // The callback holds a reference to the local vector, so it is removed before the test ends.
    listening.RemoveAll();
}

// Six levels, the list built.
class HomeFocusTest : public HomeLevelSelectorTest {
protected:
    // Six cells of 300 units make 1800, so in a view of 1000 the list scrolls by up to 800. Levels
    // 5 to 2 are in view at first.
    HomeFocusTest() {
        Build(6);
        Step();
    }
};

TEST_F(HomeFocusTest, ComingHomeFocusesTheLevelToPlayNext) {
    // A win moves the focus to the following level and a loss keeps it on the same one. The cases
    // share one selector, so each also starts from the selection and scroll offset left by the one
    // before.
    const struct {
        int lastLoaded;
        bool won;
        int focused;
    } cases[] = {{0, true, 1}, {1, false, 1}, {0, false, 0}, {3, true, 4}};
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << each.lastLoaded << (each.won ? " won" : " lost"));
        ComeHome(each.lastLoaded, each.won);
        ASSERT_NE(selector->Selection(), nullptr);
        EXPECT_EQ(selector->Selection()->LevelIndex, each.focused);
        EXPECT_EQ(Caption(), "Play level " + std::to_string(each.focused));
        // Counted over all the items, so a former selection that was never cleared would show up
        // as a second one.
        int selectedItems = 0;
        for (const auto& item : selector->ReverseData()) {
            selectedItems += item->Selected() ? 1 : 0;
        }
        EXPECT_EQ(selectedItems, 1);
        // The focused cell is brought to the top of the list, as far as the list scrolls.
        const float start = list->CellStart(selector->Selection()->DataIndex);
        // Level 4 is item 1 and starts at 300, which the list can reach. Level 1 is item 4 and
        // starts at 1200, so the offset stops at 800.
        EXPECT_FLOAT_EQ(list->ScrollOffset(), std::min(start, list->MaxScrollOffset()));
        EXPECT_TRUE(LookOfLevel(each.focused).highlight);
    }
}

TEST_F(HomeFocusTest, ComingHomeShowsProgressMadeSinceTheCellsWereDrawn) {
    ComeHome(0, false); // the bottom of the list in view: levels 3 to 0
    EXPECT_EQ(LookOfLevel(1), locked);
    // Written straight into the level records while the cells are in view. The cells have to be
    // drawn again on coming home, or level 1 would keep its lock.
    pointers[0]->SetStarCount(3);
    pointers[1]->SetUnlocked(true); // as a win of level 0 leaves them
    ComeHome(0, true);
    EXPECT_EQ(LookOfLevel(0), Unlocked(0, 3));
    EXPECT_EQ(LookOfLevel(1), Unlocked(1, 0, true));
}

TEST_F(HomeFocusTest, WithNoLevelToFocusTheSelectionStaysAsItWas) {
    ComeHome(0, false);
    // Drops what was logged before, so the count below covers the second homecoming alone.
    log.Clear();
    ComeHome(5, true); // the last level won: the level after it does not exist
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find a HomeCellData to focus on."));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_NE(selector->Selection(), nullptr);
    EXPECT_EQ(selector->Selection()->LevelIndex, 0);
    EXPECT_EQ(Caption(), "Play level 0");
}

TEST_F(HomeFocusTest, AReloadMakesNewItemsAndKeepsTheOldSelection) {
    ComeHome(0, false);
    // A plain pointer that is read again after the reload, which works because the selector still
    // holds the replaced item as its selection.
    const HomeCellData* before = selector->Selection();
    selector->Reload();
    EXPECT_EQ(selector->Selection(), before) << "the selection is an item of the list that was replaced";
    EXPECT_EQ(before->LevelIndex, 0);
    for (const auto& item : selector->ReverseData()) {
        EXPECT_NE(item.get(), before);
        EXPECT_FALSE(item->Selected());
    }
    // Coming home had scrolled down to level 0. Back at offset 0, level 5 is the top item, so its
    // cell can be looked at on the next line.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.0f);
    EXPECT_FALSE(LookOfLevel(5).highlight);
    // Coming home selects an item of the new list and lets the old one go.
    ComeHome(0, false);
    // Compares the address alone, since the old item may be gone by now.
    EXPECT_NE(selector->Selection(), before);
    EXPECT_TRUE(selector->Selection()->Selected());
}

TEST_F(HomeLevelSelectorTest, HomeBeforeTheStartStepIsFocusedOnceTheListIsBuilt) {
    Build(3);
    // There are no items to choose from yet, so the request has to be remembered until the first
    // frame builds them, and without logging an error.
    ComeHome(0, true); // heard before the selector's first frame
    EXPECT_EQ(selector->Selection(), nullptr);
    Step();
    ASSERT_NE(selector->Selection(), nullptr);
    EXPECT_EQ(selector->Selection()->LevelIndex, 1);
    EXPECT_EQ(Caption(), "Play level 1");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HomeLevelSelectorTest, ACellViewOfAnotherKindGivesNoCell) {
    Build(2, "other");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The level list has no HomeCellView of template other to show item 0."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The level list has no HomeCellView of template other to show item 1."));
    // One error for each of the two items, and neither gets a cell.
    EXPECT_TRUE(list->ActiveDataIndices().empty());
}

TEST_F(HomeLevelSelectorTest, AThousandLevelsScrollWithAFewViewsEachShowingItsOwnLevel) {
    Build(1000);
    for (int i = 0; i < 1000; ++i) {
        // Locks repeat every 3 levels and stars every 4, so the pair repeats only after 12 levels,
        // more than fit in the view. A view showing the wrong level nearby would therefore look
        // wrong even apart from its number.
        pointers[static_cast<std::size_t>(i)]->SetUnlocked(i % 3 != 2);
        pointers[static_cast<std::size_t>(i)]->SetStarCount(i % 4);
    }
    Step();
    const auto expected = [](int levelIndex, bool selected) {
        // Level 2 has two stars stored but is locked, so its cell must show none. The highlight is
        // set apart from the lock because SetSelection, unlike a click, is also used on locked
        // levels here.
        Look look = levelIndex % 3 == 2 ? locked : Unlocked(levelIndex, levelIndex % 4);
        look.highlight = selected;
        look.background = selected ? "on" : "off";
        return look;
    };
    // Compares each cell in view with the level its item stands for. The assertions inside end
    // this lambda and not the test, so later steps still run after a failure.
    const auto checkVisible = [&] {
        const std::vector<int> shown = list->ActiveDataIndices();
        ASSERT_FALSE(shown.empty());
        for (const int dataIndex : shown) {
            const auto* view = dynamic_cast<const HomeCellView*>(list->ActiveCellView(dataIndex));
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->Data(), nullptr);
            EXPECT_EQ(view->Data()->DataIndex, dataIndex);
            const int levelIndex = 999 - dataIndex;
            EXPECT_EQ(LookOf(*view), expected(levelIndex, view->Data()->Selected()))
                << "level " << levelIndex;
        }
    };

    // A finger drags the list up by a cell and a half, frame by frame, then the level at the top
    // of the view is selected.
    input.QueuePointerDown(0, {540.0f, 700.0f});
    Step();
    // Fifteen steps of 30 units lead from 700 to exactly 1150, so the finger travels 450 units,
    // and the list must have followed it by the same distance.
    for (float y = 700.0f; y <= 1150.0f; y += 30.0f) {
        input.QueuePointerMove(0, {540.0f, y});
        Step();
        checkVisible();
    }
    input.QueuePointerUp(0, {540.0f, 1150.0f});
    Step();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 450.0f);
    // At offset 450 the view spans 450 to 1450. Level 997 is item 2, from 600 to 900, the first
    // one wholly in view; level 998 above it is locked and could not be clicked.
    ClickLevel(997);
    ASSERT_NE(selector->Selection(), nullptr);
    EXPECT_EQ(selector->Selection()->LevelIndex, 997);

    // Then through the whole list and back, the views coming and going. Each time the level
    // that was at the top before is selected: only a view that still showed it could light up.
    int previousTop = list->ActiveDataIndices().front();
    // A step of 1370 is longer than the view and one cell together, so from the second jump on no
    // cell stays in view and the views are handed to other items. As 1370 is not a multiple of
    // 300, the cells are also cut at different heights.
    for (float offset = 0.0f; offset <= list->MaxScrollOffset(); offset += 1370.0f) {
        list->SetScrollOffset(offset);
        selector->SetSelection(selector->ReverseData()[static_cast<std::size_t>(previousTop)]);
        checkVisible();
        previousTop = list->ActiveDataIndices().front();
    }
    selector->SetSelection(selector->ReverseData()[2]); // level 997 again
    list->SetScrollOffset(450.0f);
    checkVisible();
    EXPECT_TRUE(LookOf(*ViewOfLevel(997)).highlight);
    // Five is reached at an offset such as 250, where the view ends at 1250 and touches items 0 to
    // 4. The count covers the whole test, so views have to be reused through all the scrolling.
    EXPECT_LE(cellsMade, 5) << "at most five cells of 300 units are in a view of 1000";
}

} // namespace
