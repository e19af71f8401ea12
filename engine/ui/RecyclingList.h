// A recycling list: a scroll view over any number of data items that keeps views only for the
// items in view. A data source tells it how many items there are and how long each cell is; the
// cells follow each other from the start of the content (after the start padding, with the
// spacing between neighbours). Whenever the visible range changes (scrolling, a jump, a reload,
// a resized viewport) the views of items that left it are switched off and kept, per template,
// and the source is asked for a view for each item that entered it, which it takes from the list
// with GetCellView: that reuses a kept view of the template or makes a new one from the
// template's factory.
//
// Templates are named factories written in code. A factory makes an object (inactive is best,
// so that nothing wakes before the list has placed it) with a CellView on it and returns it;
// the list puts it under its content, gives it a layout rectangle if it has none, and activates
// it. The list lays out each view's rectangle: full width (or height) of the content, the cell's
// length along the axis.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CellView;
class RecyclingListDataSource;
class Scene;
class SceneObject;

class RecyclingList final : public ScrollView {
public:
    using CellFactory = std::function<SceneObject&(Scene&)>;

    // False (and an error in the log) for an empty name or factory, or a name already used.
    bool RegisterCellTemplate(std::string name, CellFactory factory);

    // The source is not owned; clear it before the source goes away.
    void SetDataSource(RecyclingListDataSource* source) { source_ = source; }
    RecyclingListDataSource* DataSource() const { return source_; }

    // Units; both take effect at the next reload.
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetPadding(float start, float end) {
        paddingStart_ = start;
        paddingEnd_ = end;
    }

    // Asks the source again for the number and sizes of the cells, puts the list at the
    // fraction `scrollPositionFactor` (0 its start, 1 its end, clamped to 0..1) of its scroll
    // range and asks for views of the items then in view, reusing the views it had.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Calls RefreshCellView on every view in view, in item order.
    void RefreshActiveCellViews();
    // Scrolls at once so that the item's cell starts at the start of the viewport, or as near as
    // the scroll range allows. False, with an error in the log, for an item the list does not
    // have.
    bool JumpToDataIndex(int dataIndex);

    // For the data source, while it is asked for a view: a view of the named template, kept or
    // new, active and under the content. nullptr, with an error in the log, for an unknown
    // template or a factory whose object has no CellView.
    CellView* GetCellView(std::string_view templateName);

    // As of the last reload.
    int NumberOfCells() const { return static_cast<int>(starts_.size()); }
    // Where the item's cell starts, units from the start of the content; -1 for no such item.
    float CellStart(int dataIndex) const;
    // The items that have a view now, in order, and the view of one of them.
    std::vector<int> ActiveDataIndices() const;
    CellView* ActiveCellView(int dataIndex) const;

    void UpdateLayout() override;

protected:
    void OnScrolled() override;

private:
    struct ActiveCell {
        int dataIndex;
        Handle<CellView> view;
    };

    void UpdateVisibleCells();
    void Fetch(int dataIndex);
    void Place(CellView& view, int dataIndex);
    void Recycle(CellView& view);

    std::map<std::string, CellFactory, std::less<>> templates_;
    std::map<std::string, std::vector<Handle<CellView>>, std::less<>> kept_;
    std::vector<ActiveCell> active_;          // in item order
    std::vector<ActiveCell> staying_;         // reused by UpdateVisibleCells
    std::vector<Handle<CellView>> handedOut_; // views given to the source during one request
    std::vector<float> starts_;
    std::vector<float> sizes_;
    RecyclingListDataSource* source_ = nullptr;
    float spacing_ = 0.0f;
    float paddingStart_ = 0.0f;
    float paddingEnd_ = 0.0f;
    bool updating_ = false;
};

} // namespace engine
