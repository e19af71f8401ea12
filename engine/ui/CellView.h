// A cell view of a recycling list: the scene object that shows one data item while the item is
// in view. Views are made from the list's named templates and reused: when an item scrolls out
// of view its view is switched off and kept for the next item that needs a view of the same
// template. Derive from it to draw the item; RefreshCellView is called when the list refreshes
// the views it shows.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {

class CellView : public Behaviour {
public:
    // The data item shown, -1 while the view is kept unused.
    int DataIndex() const { return dataIndex_; }
    const std::string& TemplateName() const { return templateName_; }

    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;

    int dataIndex_ = -1;
    std::string templateName_;
};

} // namespace engine
