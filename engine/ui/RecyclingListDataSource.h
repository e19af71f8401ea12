// What a recycling list asks of whoever owns its data: how many items there are, how long each
// cell is along the scroll axis, and a view for an item (taken from the list with
// RecyclingList::GetCellView and filled in). A source that returns no view for an item leaves
// that item without a cell; it should say why in the log.
#pragma once

namespace engine {

class CellView;
class RecyclingList;

class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;

    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0; // units
    virtual CellView* GetCellView(RecyclingList& list, int dataIndex) = 0;

protected:
    RecyclingListDataSource() = default;
    RecyclingListDataSource(const RecyclingListDataSource&) = default;
    RecyclingListDataSource& operator=(const RecyclingListDataSource&) = default;
};

} // namespace engine
