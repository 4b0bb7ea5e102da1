/*
 * Checks gridOfLayouts(), which turns a template's layouts into one regular grid or into no value.
 * Single layouts come first, then groups that must merge and groups that must not.
 */
#include "templates/LayoutGrid.h"

#include <gtest/gtest.h>

namespace {

TemplateLayout layout(int nx, int ny, double x0, double y0, double dx, double dy)
{
    return {nx, ny, x0, y0, dx, dy};
}

TEST(LayoutGrid, OneLayoutIsItsGridWithoutAStepAlongASingleColumnOrRow)
{
    EXPECT_EQ(gridOfLayouts({layout(2, 5, 18.6, 21.2, 86.4, 50.8)}), (TemplateGrid{18.6, 21.2, 86.4, 50.8, 2, 5}));
    // With one column there is no step across, so the 99 given as dx comes out as 0; the next line
    // does the same for dy with one row.
    EXPECT_EQ(gridOfLayouts({layout(1, 4, 10, 20, 99, 30)}), (TemplateGrid{10, 20, 0, 30, 1, 4}));
    EXPECT_EQ(gridOfLayouts({layout(3, 1, 10, 20, 40, 99)}), (TemplateGrid{10, 20, 40, 0, 3, 1}));
    EXPECT_FALSE(gridOfLayouts({}).has_value());
}

TEST(LayoutGrid, LayoutsThatFillOneGridMerge)
{
    struct Case {
        const char* what;
        std::vector<TemplateLayout> layouts;
        TemplateGrid grid;
    };
    // The merged step comes from the label positions: columns at 15 and 110 give 95, not the 85
    // written in each one-column layout. Rows at 10, 65, 120 and 175 make one run whichever layout
    // comes first, and a repeated layout adds no labels. In the last case 25.403 still counts as
    // the column at 25.4.
    const Case cases[] = {
        {"two columns side by side", {layout(1, 5, 15, 10, 85, 55), layout(1, 5, 110, 10, 85, 55)},
         {15, 10, 95, 55, 2, 5}},
        {"rows stacked, the lower first", {layout(2, 2, 10, 120, 90, 55), layout(2, 2, 10, 10, 90, 55)},
         {10, 10, 90, 55, 2, 4}},
        {"one layout written twice", {layout(2, 4, 12, 18, 100, 69), layout(2, 4, 12, 18, 100, 69)},
         {12, 18, 100, 69, 2, 4}},
        {"single labels making a square", {layout(2, 1, 19.05, 16.256, 171.45, 0), layout(2, 1, 19.05, 144.0815, 171.45, 0)},
         {19.05, 16.256, 171.45, 127.8255, 2, 2}},
        {"inches a little off the grid", {layout(1, 2, 25.4, 25.4, 0, 50.8), layout(1, 2, 25.403, 127.0, 0, 50.8)},
         {25.4, 25.4, 0, 50.8, 1, 4}},
    };
    for (const Case& c : cases) {
        const std::optional<TemplateGrid> grid = gridOfLayouts(c.layouts);
        ASSERT_TRUE(grid.has_value()) << c.what;
        // The origin is held tightly and the steps loosely: the last case must give 25.4, not a
        // mean of 25.4 and 25.403.
        EXPECT_NEAR(grid->x0, c.grid.x0, 1e-9) << c.what;
        EXPECT_NEAR(grid->y0, c.grid.y0, 1e-9) << c.what;
        EXPECT_NEAR(grid->dx, c.grid.dx, 0.005) << c.what;
        EXPECT_NEAR(grid->dy, c.grid.dy, 0.005) << c.what;
        EXPECT_EQ(grid->nx, c.grid.nx) << c.what;
        EXPECT_EQ(grid->ny, c.grid.ny) << c.what;
    }
}

TEST(LayoutGrid, LayoutsThatDoNotFillOneGridStayApart)
{
    struct Case {
        const char* what;
        std::vector<TemplateLayout> layouts;
    };
    // The diagonal pair fills 2 of the 4 places of its grid, and the short row leaves 5 labels for
    // 6. The halves put columns at 2.4, 77.4, 163.9 and 238.9, so the middle step is 86.5 instead
    // of 75. An offset of 0.1 is too much where 0.003 was accepted. The last case would be a
    // perfect 200 by 200 grid and is refused for its 40000 labels.
    const Case cases[] = {
        {"two labels on a diagonal", {layout(1, 1, 10, 10, 0, 0), layout(1, 1, 150, 160, 0, 0)}},
        {"halves with unequal steps", {layout(2, 6, 2.4, 15.1, 75, 35), layout(2, 6, 163.9, 15.1, 75, 35)}},
        {"a row that is shorter", {layout(3, 1, 10, 10, 50, 0), layout(2, 1, 10, 60, 50, 0)}},
        {"rows a tenth of a millimetre off", {layout(2, 1, 10, 10, 50, 0), layout(2, 1, 10.1, 40, 50, 0)}},
        {"more labels than any sheet", {layout(200, 100, 0, 0, 1, 1), layout(200, 100, 0, 100, 1, 1)}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(gridOfLayouts(c.layouts).has_value()) << c.what;
}

}  // namespace
