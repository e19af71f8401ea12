// The world is drawn only in the rows the interface leaves uncovered: every row left out must be
// painted by an opaque rectangle spanning the whole width, with a row to spare at each edge, and
// bands that touch cover on together.
#include "frontend/gl/CoveredRows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using frontend::RowsLeftUncovered;
using frontend::ScreenRows;

constexpr glm::ivec2 window{1080, 1920};

Rect Band(float low, float high, float left = 0.0f, float right = 1080.0f) {
    return Rect{{left, low}, {right, high}};
}

struct Case {
    std::string what;
    std::vector<Rect> opaque;
    ScreenRows expected;
};

TEST(CoveredRows, LeavesOutOnlyWhatFullWidthOpaqueBandsPaintFromTheEdges) {
    const std::vector<Case> cases = {
        {"nothing opaque", {}, {0, 1920}},
        // Row 1700 is painted (its centre 1700.5 lies inside) but kept as the spare row.
        {"the display's band at the top", {Band(1700.4f, 1920.0f)}, {0, 1701}},
        {"a band at the bottom", {Band(0.0f, 200.0f)}, {199, 1920}},
        {"both", {Band(1700.4f, 1920.0f), Band(0.0f, 200.0f)}, {199, 1701}},
        {"a band beyond the window's edges counts", {Band(1800.0f, 2000.0f, -50.0f, 1200.0f)}, {0, 1801}},
        {"a band short of the width does not", {Band(1700.0f, 1920.0f, 0.0f, 1079.5f)}, {0, 1920}},
        {"a band inside the screen leaves the world on both sides", {Band(900.0f, 1000.0f)}, {0, 1920}},
        {"bands that touch, in any order",
         {Band(1600.0f, 1700.0f), Band(1700.0f, 1800.0f), Band(1800.0f, 1920.0f)},
         {0, 1601}},
        {"a gap between bands stops the cover", {Band(1800.0f, 1920.0f), Band(1600.0f, 1799.0f)}, {0, 1801}},
        {"overlapping narrow pieces are not a band",
         {Band(1800.0f, 1920.0f, 0.0f, 600.0f), Band(1800.0f, 1920.0f, 500.0f, 1080.0f)},
         {0, 1920}},
        {"a page over the whole window", {Band(0.0f, 1920.0f)}, {0, 0}},
        {"two halves that meet", {Band(0.0f, 960.0f), Band(960.0f, 1920.0f)}, {0, 0}},
    };
    for (const Case& c : cases) {
        const ScreenRows rows = RowsLeftUncovered(c.opaque, window);
        EXPECT_EQ(rows.low, c.expected.low) << c.what;
        EXPECT_EQ(rows.high, c.expected.high) << c.what;
        EXPECT_EQ(rows.Empty(), c.expected.Empty()) << c.what;
    }
}

// Whatever the bands, every row left out is painted: its centre lies inside one of them. The
// row next to what is drawn is painted too (the spare).
TEST(CoveredRows, EveryRowLeftOutIsPainted) {
    const std::vector<std::vector<Rect>> layouts = {
        {Band(1733.25f, 1920.0f), Band(0.0f, 151.7f)},
        {Band(1500.5f, 1750.5f), Band(1750.0f, 1920.0f), Band(10.0f, 300.0f)},
        {Band(0.0f, 0.4f), Band(1919.6f, 1920.0f)},
        {Band(-20.0f, 960.2f), Band(959.9f, 1950.0f)},
    };
    for (const std::vector<Rect>& layout : layouts) {
        const ScreenRows rows = RowsLeftUncovered(layout, window);
        const auto painted = [&](int row) {
            const float centre = static_cast<float>(row) + 0.5f;
            for (const Rect& band : layout) {
                if (band.min.y <= centre && centre < band.max.y) {
                    return true;
                }
            }
            return false;
        };
        for (int row = 0; row < window.y; ++row) {
            if (row < rows.low || row >= rows.high) {
                EXPECT_TRUE(painted(row)) << "row " << row << " left out but not painted";
            }
        }
        if (!rows.Empty() && rows.high < window.y) {
            EXPECT_TRUE(painted(rows.high - 1)) << "no spare row under the top band";
        }
        if (!rows.Empty() && rows.low > 0) {
            EXPECT_TRUE(painted(rows.low)) << "no spare row over the bottom band";
        }
    }
}

} // namespace
