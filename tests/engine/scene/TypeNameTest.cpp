/*
 * Checks that engine::TypeName names a type without its namespace, its enclosing class or the
 * const, pointers and reference around it.
 */
#include "engine/scene/TypeName.h"

#include <gtest/gtest.h>
#include <string>

namespace KV::Grid {
class GridCell {};
template <typename T> class Holder {};
} // namespace KV::Grid

namespace {

struct Outer {
    struct Inner {};
};
class Local {};

TEST(TypeNameTest, GivesTheShortNameOfTheBareType) {
    using KV::Grid::GridCell;
    EXPECT_EQ(engine::TypeName<GridCell>(), "GridCell");
    EXPECT_EQ(engine::TypeName<GridCell*>(), "GridCell");
    EXPECT_EQ(engine::TypeName<const GridCell* const*>(), "GridCell");
    EXPECT_EQ(engine::TypeName<const GridCell&>(), "GridCell");
    // Only the outer name is shortened: the template argument keeps both its namespace and its
    // pointer.
    EXPECT_EQ(engine::TypeName<KV::Grid::Holder<GridCell*>>(), "Holder<KV::Grid::GridCell*>");
    EXPECT_EQ(engine::TypeName<Outer::Inner>(), "Inner");
    EXPECT_EQ(engine::TypeName<Local>(), "Local");
    EXPECT_EQ(engine::TypeName<int>(), "int");
    // Worked out once: the same text every time.
    EXPECT_EQ(&engine::TypeName<GridCell>(), &engine::TypeName<GridCell*>());
}

} // namespace
