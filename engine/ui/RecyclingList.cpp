/*
 * Lays data items end to end as starts and lengths, then gives views to those that overlap the
 * viewport. ReloadData fills starts_ and sizes_ from the source; after that a scroll or a layout
 * update leads to UpdateVisibleCells, which recycles views that left the range and fetches those
 * that entered. Fetch asks the source, which calls back into GetCellView, and handedOut_ tells
 * Fetch which views were taken. Views are held by handle, as they can be destroyed from outside.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CellView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListDataSource.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

Handle<CellView> HandleOf(CellView& view) {
    return view.Object().GetHandle(&view);
}

} // namespace

bool RecyclingList::RegisterCellTemplate(std::string name, CellFactory factory) {
    if (name.empty() || !factory) {
        Log::Error("Recycling list {0}: a cell template needs a name and a factory.", Object().Name());
        return false;
    }
    if (templates_.contains(name)) {
        Log::Error("Recycling list {0} already has a cell template named {1}.", Object().Name(), name);
        return false;
    }
    templates_.emplace(std::move(name), std::move(factory));
    return true;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
    // Every view goes back to kept_ first, so the new items can reuse them even where an index now
    // means other data.
    for (const ActiveCell& cell : active_) {
        if (CellView* view = cell.view.Get()) {
            Recycle(*view);
        }
    }
    active_.clear();
    starts_.clear();
    sizes_.clear();

    int count = 0;
    if (source_ != nullptr) {
        // A negative count is taken as no cells.
        count = std::max(0, source_->GetNumberOfCells(*this));
    } else {
        Log::Warning("Recycling list {0} has no data source; it shows nothing.", Object().Name());
    }
    // With start padding 10, spacing 5 and sizes 100 and 50, the starts are 10 and 115 and the
    // cells end at 165; the end padding is added to that.
    float at = paddingStart_;
    for (int index = 0; index < count; ++index) {
        const float size = source_->GetCellViewSize(*this, index);
        if (index > 0) {
            at += spacing_;
        }
        starts_.push_back(at);
        sizes_.push_back(size);
        at += size;
    }
    const float length = at + paddingEnd_;

    RectTransform& content = Content();
    // The length has to be set before the next line, where MaxScrollOffset measures the content.
    // SetScrollOffset then fetches the views through OnScrolled, even when the offset comes out
    // unchanged.
    content.SetSizeOffset(GetAxis() == Axis::Vertical ? glm::vec2(0.0f, length) : glm::vec2(length, 0.0f));
    SetScrollOffset(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * MaxScrollOffset());
}

void RecyclingList::RefreshActiveCellViews() {
    // Walks a copy, because a view's refresh may scroll or reload the list and change active_
    // under the loop.
    const std::vector<ActiveCell> shown = active_;
    for (const ActiveCell& cell : shown) {
        if (CellView* view = cell.view.Get()) {
            view->RefreshCellView();
        }
    }
}

bool RecyclingList::JumpToDataIndex(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        Log::Error("Recycling list {0} cannot jump to item {1}: it has {2} items.", Object().Name(),
                   dataIndex, NumberOfCells());
        return false;
    }
    // The start padding is part of the start: with padding 10, item 0 scrolls to 10. Near the end
    // of the list the clamp in SetScrollOffset stops short of the start.
    SetScrollOffset(starts_[static_cast<std::size_t>(dataIndex)]);
    return true;
}

CellView* RecyclingList::GetCellView(std::string_view templateName) {
    const auto factory = templates_.find(templateName);
    if (factory == templates_.end()) {
        Log::Error("Recycling list {0} has no cell template named {1}.", Object().Name(), templateName);
        return nullptr;
    }
    CellView* view = nullptr;
    if (auto kept = kept_.find(templateName); kept != kept_.end()) {
        // Handles of destroyed views are dropped on the way to the first live one.
        while (view == nullptr && !kept->second.empty()) {
            view = kept->second.back().Get();
            kept->second.pop_back();
        }
    }
    if (view == nullptr) {
        SceneObject& made = factory->second(GetScene());
        view = made.GetComponent<CellView>();
        if (view == nullptr) {
            Log::Error("Cell template {0} of recycling list {1} made an object without a cell view.",
                       templateName, Object().Name());
            GetScene().Destroy(made);
            return nullptr;
        }
        // Recycle files the view under this name, so it must be set before the view can be given
        // back.
        view->templateName_ = std::string(templateName);
        made.GetTransform().SetParent(&Content().GetTransform(), false);
        if (made.GetComponent<RectTransform>() == nullptr) {
            made.AddComponent<RectTransform>();
        }
    }
    view->Object().SetActive(true);
    // Noted for Fetch, which accepts no view missing from this list.
    handedOut_.push_back(HandleOf(*view));
    return view;
}

float RecyclingList::CellStart(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        return -1.0f;
    }
    return starts_[static_cast<std::size_t>(dataIndex)];
}

std::vector<int> RecyclingList::ActiveDataIndices() const {
    std::vector<int> indices;
    for (const ActiveCell& cell : active_) {
        if (cell.view) {
            indices.push_back(cell.dataIndex);
        }
    }
    return indices;
}

CellView* RecyclingList::ActiveCellView(int dataIndex) const {
    for (const ActiveCell& cell : active_) {
        if (cell.dataIndex == dataIndex) {
            return cell.view.Get();
        }
    }
    return nullptr;
}

void RecyclingList::UpdateLayout() {
    // The base may clamp the offset and so update the cells already; the second call covers a
    // viewport that changed size with the offset still in range.
    ScrollView::UpdateLayout();
    UpdateVisibleCells();
}

void RecyclingList::OnScrolled() {
    UpdateVisibleCells();
}

void RecyclingList::UpdateVisibleCells() {
    if (updating_) {
        return; // the source scrolled the list while it was asked for a view
    }
    updating_ = true;

    // Cells overlapping [offset, offset + viewport), found from their ends and starts.
    const float from = ScrollOffset();
    const float to = from + ViewportLength();
    // With cells at 10 to 110 and 115 to 165, offset 110 and viewport 100, the range is 110 to
    // 210: the first cell ends at 110 and is out, the second is in. A viewport of no length leaves
    // first equal to last, so every view is recycled.
    std::size_t first = starts_.size();
    std::size_t last = first;
    if (to > from) {
        // The cells lie end to end in order, so both ends are found by halving: a list of
        // thousands costs a frame no more than a short one.
        std::size_t low = 0;
        std::size_t high = starts_.size();
        // Finds the first cell that ends after the offset. This needs ends and starts that rise
        // with the index, which sizes and spacing of zero or more give.
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (starts_[middle] + sizes_[middle] <= from) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        first = low;
        last = static_cast<std::size_t>(
            std::lower_bound(starts_.begin() + static_cast<std::ptrdiff_t>(first), starts_.end(), to) -
            starts_.begin());
    }
    const auto inView = [&](int index) {
        return static_cast<std::size_t>(index) >= first && static_cast<std::size_t>(index) < last;
    };

    // Into a kept buffer, swapped in: this runs every frame and allocates nothing once warm.
    std::vector<ActiveCell>& staying = staying_;
    staying.clear();
    for (const ActiveCell& cell : active_) {
        CellView* view = cell.view.Get();
        if (view == nullptr) {
            continue; // destroyed from outside; the item gets a new view
        }
        if (inView(cell.dataIndex)) {
            staying.push_back(cell);
        } else {
            Recycle(*view);
        }
    }
    std::swap(active_, staying);
    for (std::size_t index = first; index < last; ++index) {
        const int dataIndex = static_cast<int>(index);
        // An item the source gave no view for has no entry, so it is asked for again at each
        // update while in view.
        if (ActiveCellView(dataIndex) == nullptr) {
            Fetch(dataIndex);
        }
    }
    // Fetched cells were appended, so after scrolling back item 3 would stand behind 4 and 5.
    std::sort(active_.begin(), active_.end(),
              [](const ActiveCell& a, const ActiveCell& b) { return a.dataIndex < b.dataIndex; });
    updating_ = false;
}

void RecyclingList::Fetch(int dataIndex) {
    if (source_ == nullptr) {
        return;
    }
    handedOut_.clear();
    CellView* view = source_->GetCellView(*this, dataIndex);
    std::vector<Handle<CellView>> handedOut;
    handedOut.swap(handedOut_);

    bool ours = false;
    for (const Handle<CellView>& given : handedOut) {
        CellView* other = given.Get();
        if (other == nullptr) {
            continue;
        }
        if (other == view) {
            ours = true;
        } else {
            Recycle(*other); // taken but not used for the item
        }
    }
    if (view == nullptr) {
        return; // the source said why
    }
    if (!ours) {
        Log::Error("The view given for item {0} of recycling list {1} is not one it handed out for it.",
                   dataIndex, Object().Name());
        return;
    }
    view->dataIndex_ = dataIndex;
    Place(*view, dataIndex);
    active_.push_back({dataIndex, HandleOf(*view)});
}

void RecyclingList::Place(CellView& view, int dataIndex) {
    auto* rect = view.Object().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float start = starts_[static_cast<std::size_t>(dataIndex)];
    const float size = sizes_[static_cast<std::size_t>(dataIndex)];
    if (GetAxis() == Axis::Vertical) {
        // Anchored to the content's top edge across its full width. The y axis points up, so a
        // start of 115 becomes -115, and a size of 50 reaches down to -165.
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -start});
        rect->SetSizeOffset({0.0f, size});
    } else {
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({start, 0.0f});
        rect->SetSizeOffset({size, 0.0f});
    }
}

// Takes the view off its item but not out of active_; the callers drop that entry themselves. The
// template name set in GetCellView picks the list it waits in.
void RecyclingList::Recycle(CellView& view) {
    view.dataIndex_ = -1;
    view.Object().SetActive(false);
    kept_[view.templateName_].push_back(HandleOf(view));
}

} // namespace engine
