// The recycling list over many items: only the cells in view have views, views are reused per
// template as the list scrolls, and jumps and reloads put the list where they say.
#include "engine/ui/RecyclingList.h"

#include "UiScene.h"
#include "engine/ui/CellView.h"
#include "engine/ui/RecyclingListDataSource.h"

#include <gmock/gmock.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using engine::CellView;
using engine::RecyclingList;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace {

class Cell final : public CellView {
public:
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

// 100 items of 300 units; odd items use another template than even ones when asked to.
class Items final : public engine::RecyclingListDataSource {
public:
    int count = 100;
    bool twoTemplates = false;
    int withoutView = -1; // an item the source cannot make a view for
    std::vector<int> asked;

    int GetNumberOfCells(RecyclingList& /*list*/) override { return count; }
    float GetCellViewSize(RecyclingList& /*list*/, int /*dataIndex*/) override { return 300.0f; }
    CellView* GetCellView(RecyclingList& list, int dataIndex) override {
        asked.push_back(dataIndex);
        CellView* view = list.GetCellView(twoTemplates && dataIndex % 2 == 1 ? "odd" : "even");
        return dataIndex == withoutView ? nullptr : view;
    }
};

// A list whose viewport is 800 x 1000 units in the middle of the window (pixels 140..940
// across, 460..1460 up).
class RecyclingListTest : public UiScene {
protected:
    RecyclingListTest() {
        object.AddComponent<engine::RectTransform>().SetSizeOffset({800.0f, 1000.0f});
        object.AddComponent<engine::Image>(); // catches the drags
        for (const char* name : {"even", "odd"}) {
            list.RegisterCellTemplate(name, [this, name](engine::Scene& where) -> SceneObject& {
                ++made[name];
                SceneObject& cell = where.CreateObject(name, nullptr, false);
                cell.AddComponent<Cell>();
                return cell;
            });
        }
        list.SetDataSource(&items);
    }
    std::vector<const CellView*> Views() const {
        std::vector<const CellView*> views;
        for (const int index : list.ActiveDataIndices()) {
            views.push_back(list.ActiveCellView(index));
        }
        return views;
    }

    SceneObject& object = scene.CreateObject("list", &root.GetTransform());
    RecyclingList& list = object.AddComponent<RecyclingList>();
    Items items;
    std::map<std::string, int> made;
};

TEST_F(RecyclingListTest, OnlyTheCellsInViewHaveViews) {
    list.ReloadData(0.0f);
    EXPECT_THAT(list.ActiveDataIndices(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(made["even"], 4);
    for (const int index : {0, 1, 2, 3}) {
        const CellView* view = list.ActiveCellView(index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->DataIndex(), index);
        EXPECT_TRUE(view->Object().ActiveInHierarchy());
    }
    // Cells follow each other down from the top of the viewport.
    const engine::Rect second =
        list.ActiveCellView(1)->Object().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(second.max.y, 1460.0f - 300.0f);
    EXPECT_FLOAT_EQ(second.min.y, 1460.0f - 600.0f);
    EXPECT_FLOAT_EQ(second.min.x, 140.0f);
    EXPECT_FLOAT_EQ(second.max.x, 940.0f);
}

TEST_F(RecyclingListTest, ScrollingReusesTheViewsOfCellsThatLeftTheView) {
    list.ReloadData(0.0f);
    const std::vector<const CellView*> first = Views();

    list.SetScrollOffset(3000.0f);
    EXPECT_THAT(list.ActiveDataIndices(), ElementsAre(10, 11, 12, 13));
    EXPECT_THAT(Views(), ::testing::UnorderedElementsAreArray(first));

    // A finger dragging the list up by 400 units: item 10 leaves, item 14 comes in on its view.
    const CellView* leaving = list.ActiveCellView(10);
    input.QueuePointerDown(0, {500.0f, 600.0f});
    input.QueuePointerMove(0, {500.0f, 1000.0f});
    input.QueuePointerUp(0, {500.0f, 1000.0f});
    scene.Step(frame);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 3400.0f);
    EXPECT_THAT(list.ActiveDataIndices(), ElementsAre(11, 12, 13, 14));
    EXPECT_EQ(list.ActiveCellView(14), leaving);
    EXPECT_EQ(made["even"], 4);
    EXPECT_THAT(items.asked, ElementsAre(0, 1, 2, 3, 10, 11, 12, 13, 14));
}

TEST_F(RecyclingListTest, ViewsAreReusedOnlyForTheirOwnTemplate) {
    items.twoTemplates = true;
    list.ReloadData(0.0f);
    for (float offset = 0.0f; offset <= list.MaxScrollOffset(); offset += 130.0f) {
        list.SetScrollOffset(offset);
        for (const int index : list.ActiveDataIndices()) {
            EXPECT_EQ(list.ActiveCellView(index)->TemplateName(), index % 2 == 1 ? "odd" : "even") << index;
        }
    }
    // At most five cells of 300 are in view of 1000, so three of each kind at most.
    EXPECT_LE(made["even"], 3);
    EXPECT_LE(made["odd"], 3);
}

TEST_F(RecyclingListTest, JumpingPutsTheCellAtTheStartOfTheView) {
    list.SetSpacing(20.0f);
    list.SetPadding(10.0f, 10.0f);
    list.ReloadData(0.0f);
    // Content: 10 + 100 x 300 + 99 x 20 + 10 = 32000 units, so the offset goes up to 31000.
    const struct {
        int index;
        bool jumped;
        float offset;
        int firstInView;
    } jumps[] = {
        {50, true, 10.0f + 50 * 320.0f, 50}, {0, true, 10.0f, 0},       {99, true, 31000.0f, 96},
        {100, false, 31000.0f, 96},          {-1, false, 31000.0f, 96},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.index);
        EXPECT_EQ(list.JumpToDataIndex(jump.index), jump.jumped);
        EXPECT_FLOAT_EQ(list.ScrollOffset(), jump.offset);
        EXPECT_EQ(list.ActiveDataIndices().front(), jump.firstInView);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(RecyclingListTest, ReloadingPutsTheListAtAFractionOfItsRange) {
    const struct {
        float factor;
        int count;
        float offset;
        int firstInView, lastInView;
    } reloads[] = {
        {0.0f, 100, 0.0f, 0, 3},       {1.0f, 100, 29000.0f, 96, 99}, {0.5f, 100, 14500.0f, 48, 51},
        {2.0f, 100, 29000.0f, 96, 99}, {1.0f, 10, 2000.0f, 6, 9}, // fewer items
        {0.5f, 2, 0.0f, 0, 1},                                    // everything fits
    };
    for (const auto& reload : reloads) {
        SCOPED_TRACE(testing::Message() << reload.factor << " of " << reload.count);
        items.count = reload.count;
        list.ReloadData(reload.factor);
        EXPECT_FLOAT_EQ(list.ScrollOffset(), reload.offset);
        EXPECT_EQ(list.ActiveDataIndices().front(), reload.firstInView);
        EXPECT_EQ(list.ActiveDataIndices().back(), reload.lastInView);
    }
    EXPECT_EQ(made["even"], 4);
}

TEST_F(RecyclingListTest, RefreshReachesTheViewsInViewOnly) {
    list.ReloadData(0.0f);
    list.SetScrollOffset(250.0f); // five cells in view
    list.SetScrollOffset(0.0f);   // four again: one view is kept unused
    ASSERT_EQ(made["even"], 5);
    list.RefreshActiveCellViews();

    std::vector<int> shown;
    std::vector<int> kept;
    for (const engine::Transform* child : list.Content().GetTransform().Children()) {
        const auto* cell = child->Object().GetComponent<Cell>();
        (cell->DataIndex() >= 0 ? shown : kept).push_back(cell->refreshes);
    }
    EXPECT_THAT(shown, ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(kept, ElementsAre(0));
}

TEST_F(RecyclingListTest, AnItemWithoutAViewLeavesAGapAndNoStrayView) {
    items.withoutView = 2;
    list.ReloadData(0.0f);
    EXPECT_THAT(list.ActiveDataIndices(), ElementsAre(0, 1, 3));
    EXPECT_EQ(made["even"], 3); // the view taken for item 2 went to item 3

    int activeCells = 0;
    for (const engine::Transform* child : list.Content().GetTransform().Children()) {
        activeCells += child->Object().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(activeCells, 3);
}

} // namespace
