// Something that arranges interface elements and has to catch up with changes before a frame
// is drawn: a row that lays out its children, a scroll view that keeps its offset in range, a
// list that fills its visible cells. Drivers register with the interface system while they are
// enabled; it updates them at the input stage (after the input events) and at the late stage
// (after the frame's behaviours and tweens moved things).
#pragma once

namespace engine {

class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void UpdateLayout() = 0;

protected:
    LayoutDriver() = default;
    LayoutDriver(const LayoutDriver&) = default;
    LayoutDriver& operator=(const LayoutDriver&) = default;
};

} // namespace engine
