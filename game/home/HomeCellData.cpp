/*
 * Stores the selected flag, then tells listeners, skipping repeated values.
 */
#include "game/home/HomeCellData.h"

void HomeCellData::SetSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    SelectedChanged.Raise(selected);
}
