// grid_layout_test.cpp - XmLGrid addressing, visible positions, hit testing, layout and scrolling.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include "grid_fixture.h"

#include <Xm/ScrollBar.h>

#include <climits>

namespace {

class GridLayoutTest : public GridTest {
protected:
    // content rows of 20 pixels in a CONSTANT grid 200 high, shadow 2.
    void rowsOf20(int rows, int height = 200)
    {
        // rowsOf20 builds the grid with four creation arguments, then gives every content row 20
        // pixels under a constant policy. The height is set after creation because XmNrowType
        // picks which rows the row resources change.
        Arg args[4];
        XtSetArg(args[0], XmNrows, rows);
        XtSetArg(args[1], XmNcolumns, 1);
        XtSetArg(args[2], XmNheight, height);
        XtSetArg(args[3], XmNwidth, 300);
        grid(args, 4);
        XtVaSetValues(mGrid, XmNrowType, XmCONTENT, XmNrowHeight, 20, XmNrowSizePolicy,
                      XmCONSTANT, NULL);
    }
    // sb reads one integer resource of the vertical scroll bar by name. It returns 0 if the scroll
    // bar leaves the value alone.
    int sb(const char *name)
    {
        int value = 0;
        XtVaGetValues(part().verticalScrollBar, name, &value, NULL);
        return value;
    }
};

// One heading, three content and two footer rows sit at absolute positions 0, 1 to 3 and 4 to 5.
TEST_F(GridLayoutTest, TypePositionsAndAbsolutePositions)
{
    Arg args[3];
    XtSetArg(args[0], XmNheadingRows, 1);
    XtSetArg(args[1], XmNrows, 3);
    XtSetArg(args[2], XmNfooterRows, 2);
    grid(args, 3);
    EXPECT_EQ(RowTypePosToPos(g(), XmCONTENT, 0, 0), 1);
    // With the last argument 1, a position of -1 means after that type's last row: 4 for content,
    // 1 for headings, 6 for footers.
    EXPECT_EQ(RowTypePosToPos(g(), XmCONTENT, -1, 1), 4) << "append after the content rows";
    EXPECT_EQ(RowTypePosToPos(g(), XmHEADING, -1, 1), 1);
    EXPECT_EQ(RowTypePosToPos(g(), XmFOOTER, -1, 1), 6);
    // With the last argument 0, position 3 is past the three content rows, and -1 is refused.
    EXPECT_EQ(RowTypePosToPos(g(), XmCONTENT, 3, 0), -1);
    EXPECT_EQ(RowTypePosToPos(g(), XmCONTENT, -1, 0), -1);
    EXPECT_EQ(RowTypePosToPos(g(), XmFOOTER, 1, 0), 5);
    EXPECT_EQ(RowPosToType(g(), 5), XmFOOTER);
    EXPECT_EQ(RowPosToTypePos(g(), XmFOOTER, 5), 1);
    EXPECT_EQ(part().bottomFixedCount, 2);
}

// A row height of 0 hides a row. hiddenRows counts the hidden rows, and visible positions skip
// them.
TEST_F(GridLayoutTest, VisiblePositionsSkipHiddenRows)
{
    rowsOf20(10);
    EXPECT_EQ(VisPosToPos(g(), 7, 1), 7) << "no hidden rows: no lookup";
    XtVaSetValues(mGrid, XmNrow, 2, XmNrowHeight, 0, NULL);
    XtVaSetValues(mGrid, XmNrow, 3, XmNrowHeight, 0, NULL);
    EXPECT_EQ(part().hiddenRows, 2);
    // Rows 2 and 3 are hidden, so row 4 takes visible position 2 and row 9 takes position 7.
    EXPECT_EQ(PosToVisPos(g(), 4, 1), 2);
    EXPECT_EQ(PosToVisPos(g(), 9, 1), 7);
    EXPECT_EQ(VisPosToPos(g(), 7, 1), 9);
    int pos = VisPosToPos(g(), 2, 1);
    EXPECT_TRUE(pos >= 2 && pos <= 4) << "any row sharing the visible position";
    // Ten rows less two hidden leave visible positions 0 to 7, so 8 is out of range and warns.
    EXPECT_EQ(VisPosToPos(g(), 8, 1), -1);
    EXPECT_TRUE(warned("VisPosToPos() - invalid Vert visPos"));
    XtVaSetValues(mGrid, XmNrow, 2, XmNrowHeight, 20, NULL);
    EXPECT_EQ(part().hiddenRows, 1) << "shown again";
}

TEST_F(GridLayoutTest, ManyRowsGetAScrollBarOverVisiblePositions)
{
    rowsOf20(100);
    Widget vsb = part().verticalScrollBar;
    EXPECT_TRUE(XtIsManaged(vsb));
    EXPECT_EQ(sb(XmNminimum), 0);
    // The range counts visible positions, not pixels: 100 rows give a maximum of 100.
    EXPECT_EQ(sb(XmNmaximum), 100);
    // 200 less the hsb-free frame of 4 holds 9 whole rows at the end.
    EXPECT_EQ(sb(XmNsliderSize), 9);
    // Unscrolled, the region at index 4 starts at row 0 and spans the grid's full 200 pixels.
    EXPECT_EQ(part().reg[4].row, 0);
    EXPECT_EQ(part().reg[4].height, 200);
}

// Ten rows would need 200 pixels but only 196 lie inside the frame, so the last page holds 9 rows.
// The largest scroll row is then 100 - 9 = 91, and a request of 500 is cut to it.
TEST_F(GridLayoutTest, ScrollRowBeyondTheEndIsClampedAndReported)
{
    rowsOf20(100);
    record(XmNscrollCallback);
    XtVaSetValues(mGrid, XmNscrollRow, 500, NULL);
    EXPECT_EQ(part().scrollRow, 91);
    EXPECT_EQ(sb(XmNvalue), 91);
    ASSERT_FALSE(mCalls.empty());
    // The scroll callback reports the clamped content row 91, with -1 for the column.
    EXPECT_EQ(mCalls.back(), (GridCall{XmCR_SCROLL_ROW, XmCONTENT, 91, XmCONTENT, -1}));
}

TEST_F(GridLayoutTest, TheLargestScrollPositionsScrollToTheLastPage)
{
    rowsOf20(100);
    XmLGridAddRows(mGrid, XmHEADING, -1, 1);
    XmLGridAddColumns(mGrid, XmHEADING, -1, 1);
    XmLGridAddColumns(mGrid, XmCONTENT, -1, 40);
    // Asking for 500 finds the last page in each direction; the test keeps those positions as the
    // reference.
    XtVaSetValues(mGrid, XmNscrollRow, 500, XmNscrollColumn, 500, NULL);
    int lastRow = part().scrollRow, lastColumn = part().scrollColumn;
    XtVaSetValues(mGrid, XmNscrollRow, 0, XmNscrollColumn, 0, NULL);
    // The headings added to INT_MAX would wrap round to the first page, and so would the
    // rows and columns added before it while the layout waits.
    XtVaSetValues(mGrid, XmNlayoutFrozen, True, XmNscrollRow, INT_MAX, XmNscrollColumn,
                  INT_MAX, NULL);
    // One row and one column are added at the front while frozen, so the last page moves one
    // further on. The thaw must clamp against the new counts.
    XmLGridAddRows(mGrid, XmCONTENT, 0, 1);
    XmLGridAddColumns(mGrid, XmCONTENT, 0, 1);
    XtVaSetValues(mGrid, XmNlayoutFrozen, False, NULL);
    EXPECT_GT(lastRow, 0);
    EXPECT_EQ(part().scrollRow, lastRow + 1);
    EXPECT_GT(lastColumn, 0);
    EXPECT_EQ(part().scrollColumn, lastColumn + 1);
}

// Three rows of 20 fit, so the default policy leaves the scroll bar unmanaged. XmSTATIC shows it
// with the range 0 to 1 and the scroll row left at 0.
TEST_F(GridLayoutTest, WhenEverythingFitsAStaticScrollBarShowsAnEmptyRange)
{
    rowsOf20(3);
    EXPECT_FALSE(XtIsManaged(part().verticalScrollBar));
    XtVaSetValues(mGrid, XmNvsbDisplayPolicy, XmSTATIC, NULL);
    EXPECT_TRUE(XtIsManaged(part().verticalScrollBar));
    EXPECT_EQ(sb(XmNminimum), 0);
    EXPECT_EQ(sb(XmNmaximum), 1);
    EXPECT_EQ(part().scrollRow, 0);
}

TEST_F(GridLayoutTest, HiddenRowsAreLeftOutOfTheScrollBar)
{
    rowsOf20(100);
    // The row range 0 to 9 with height 0 hides ten rows, so the maximum drops from 100 to 90.
    XtVaSetValues(mGrid, XmNrowRangeStart, 0, XmNrowRangeEnd, 9, XmNrowHeight, 0, NULL);
    EXPECT_EQ(part().hiddenRows, 10);
    EXPECT_EQ(sb(XmNmaximum), 90);
}

// Under XmVARIABLE the grid's height follows its rows. XmALL_TYPES with the range 0 to 4 gives the
// heading row and all four content rows 10 pixels each.
TEST_F(GridLayoutTest, VariablePolicyAsksForTheHeightOfAllRows)
{
    Arg args[4];
    XtSetArg(args[0], XmNrows, 4);
    XtSetArg(args[1], XmNcolumns, 1);
    XtSetArg(args[2], XmNheadingRows, 1);
    XtSetArg(args[3], XmNverticalSizePolicy, XmVARIABLE);
    grid(args, 4);
    XtVaSetValues(mGrid, XmNrowType, XmALL_TYPES, XmNrowRangeStart, 0, XmNrowRangeEnd, 4,
                  XmNrowHeight, 10, XmNrowSizePolicy, XmCONSTANT, NULL);
    // Top band 10 + frame 4, middle 40 + frame 4; no scroll bar (horizontal fits).
    int hsb = XtIsManaged(part().horizontalScrollBar)
                  ? part().horizontalScrollBar->core.height + part().scrollBarMargin
                  : 0;
    // 10 + 4 for the heading band, plus 40 + 4 for the content band, makes 58. A managed
    // horizontal scroll bar and its margin come on top.
    EXPECT_EQ(mGrid->core.height, 58 + hsb);
    EXPECT_FALSE(XtIsManaged(part().verticalScrollBar));
}

TEST_F(GridLayoutTest, VariablePolicyAtCreationSizesTheGrid)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 3);
    XtSetArg(args[1], XmNcolumns, 2);
    XtSetArg(args[2], XmNhorizontalSizePolicy, XmVARIABLE);
    grid(args, 3);
    // With a variable horizontal policy the width is the two column widths plus the 2-pixel shadow
    // on each side.
    EXPECT_EQ(mGrid->core.width, GetColWidth(g(), 0) + GetColWidth(g(), 1) + 4);
    EXPECT_FALSE(XtIsManaged(part().horizontalScrollBar));
}

// One column of 150 in a grid 100 wide cannot scroll by whole columns, so the grid switches to
// pixel scrolling.
TEST_F(GridLayoutTest, ANarrowSingleColumnScrollsByPixels)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 1);
    XtSetArg(args[2], XmNwidth, 100);
    grid(args, 3);
    XtVaSetValues(mGrid, XmNcolumnWidth, 150, XmNcolumnSizePolicy, XmCONSTANT, NULL);
    EXPECT_TRUE(part().pixelScroll);
    int maximum = 0, available = 100;
    if (XtIsManaged(part().verticalScrollBar))
        available -= part().verticalScrollBar->core.width + part().scrollBarMargin;
    XtVaGetValues(part().horizontalScrollBar, XmNmaximum, &maximum, NULL);
    // The maximum is the content width with its frame, less the room on show, plus one. Without a
    // vertical scroll bar that is 154 - 100 + 1 = 55.
    EXPECT_EQ(maximum, 150 + 4 - available + 1);
}

TEST_F(GridLayoutTest, VisibleColumnsNeedAConstantPolicy)
{
    Arg args[1];
    XtSetArg(args[0], XmNhorizontalSizePolicy, XmVARIABLE);
    grid(args, 1);
    XtVaSetValues(mGrid, XmNvisibleColumns, 3, NULL);
    EXPECT_TRUE(warned("horizontalSizePolicy must be XmCONSTANT to set visibleColumns"));
}

// Each visible row counts as the default font height plus 4, and 4 more is added for the frame.
TEST_F(GridLayoutTest, VisibleRowsSizeTheGrid)
{
    Arg args[1];
    XtSetArg(args[0], XmNvisibleRows, 4);
    grid(args, 1);
    int fontHeight = part().defaultCellValues->fontHeight;
    EXPECT_EQ(mGrid->core.height, (fontHeight + 4) * 4 + 4);
}

// Columns of eight characters each, whatever the real columns' widths.
TEST_F(GridLayoutTest, VisibleColumnsSizeTheGrid)
{
    Arg args[1];
    XtSetArg(args[0], XmNvisibleColumns, 3);
    grid(args, 1);
    const XmLGridCellRefValues *d = part().defaultCellValues;
    ASSERT_GT(d->fontWidth, 0);
    // Each column counts both margins, 4 pixels and eight characters of the default font width; 4
    // more covers the frame.
    EXPECT_EQ(mGrid->core.width, (d->leftMargin + 4 + 8 * d->fontWidth + d->rightMargin) * 3 + 4);
}

TEST_F(GridLayoutTest, CellRectanglesAndHitTesting)
{
    rowsOf20(100);
    XtVaSetValues(mGrid, XmNcolumnWidth, 50, XmNcolumnSizePolicy, XmCONSTANT, NULL);
    XRectangle rect;
    // Row 3 lies below three rows of 20 and the 2-pixel top shadow, so its top is 62.
    ASSERT_EQ(RowColToXY(g(), 3, 0, False, &rect), 0);
    EXPECT_EQ(rect.x, 2);
    EXPECT_EQ(rect.y, 2 + 60);
    EXPECT_EQ(rect.width, 50);
    EXPECT_EQ(rect.height, 20);
    int row, col;
    ASSERT_EQ(XYToRowCol(g(), 10, 2 + 65, &row, &col), 0);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 0);
    // x 1 lies in the shadow, and x 60 lies past the single 50-pixel column starting at 2.
    EXPECT_EQ(XYToRowCol(g(), 1, 30, &row, &col), -1) << "the shadow frame is no cell";
    EXPECT_EQ(XYToRowCol(g(), 60, 30, &row, &col), -1) << "right of the last column";
    // With clipping on, row 50 is far below the 9 rows on show, so it has no rectangle.
    EXPECT_EQ(RowColToXY(g(), 50, 0, True, &rect), -1) << "scrolled out of view";
}

// The first scrolling column begins where the fixed band left of it ends: it is placed, drawn
// and edited there.
TEST_F(GridLayoutTest, TheFirstColumnAfterFixedOnesIsPlacedDrawnAndEdited)
{
    Arg args[6];
    XtSetArg(args[0], XmNrows, 3);
    XtSetArg(args[1], XmNcolumns, 6);
    XtSetArg(args[2], XmNleftFixedCount, 2);
    XtSetArg(args[3], XmNleftFixedMargin, 6);
    XtSetArg(args[4], XmNwidth, 260);
    XtSetArg(args[5], XmNheight, 150);
    grid(args, 6);
    XtVaSetValues(mGrid, XmNcolumnWidth, 50, XmNcolumnSizePolicy, XmCONSTANT, NULL);
    XtVaSetValues(mGrid, XmNcolumn, 2, XmNcellBackground, kRed, XmNcellEditable, True, NULL);
    show();
    ASSERT_TRUE(XtIsManaged(part().horizontalScrollBar)) << "the columns scroll";
    XRectangle fixed, first;
    ASSERT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, 1, XmCONTENT, 1, False, &fixed), 0);
    ASSERT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, 1, XmCONTENT, 2, False, &first), 0);
    int shadow = g()->manager.shadow_thickness;
    // The fixed band has its own shadow on each side, and the left fixed margin of 6 follows it.
    EXPECT_EQ(first.x, fixed.x + fixed.width + 2 * shadow + 6);
    EXPECT_EQ(first.y, fixed.y);
    EXPECT_EQ(first.width, 50);
    Snapshot shot(mGrid);
    int inner = (first.width - 2) * (first.height - 2);     // inside the cell's border lines
    EXPECT_EQ(shot.count(kRed, first.x + 1, first.y + 1, first.width - 2, first.height - 2),
              inner);
    // Editing the red cell places the text widget at that cell's origin.
    ASSERT_EQ(XmLGridEditBegin(mGrid, True, 1, 2), 0);
    EXPECT_TRUE(part().inEdit);
    Widget text = part().textWidget;
    EXPECT_EQ(text->core.x, first.x);
    EXPECT_EQ(text->core.y, first.y);
}

TEST_F(GridLayoutTest, ClippedRectanglesStayInsideTheRegion)
{
    rowsOf20(100);
    XRectangle rect;
    // Row 9 starts at 2 + 180 = 182, but the frame ends at 198, so the clipped height is 16.
    ASSERT_EQ(RowColToXY(g(), 9, 0, True, &rect), 0);
    EXPECT_EQ(rect.y, 182);
    EXPECT_EQ(rect.height, 16) << "cut at the frame";
}

TEST_F(GridLayoutTest, ClippingFindsOnlyCellsOnShowInGridsTooLargeOrTooSmall)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 4000);
    XtSetArg(args[1], XmNcolumns, 1);
    XtSetArg(args[2], XmNverticalSizePolicy, XmVARIABLE);
    grid(args, 3);
    XtVaSetValues(mGrid, XmNrowHeight, 20, XmNrowSizePolicy, XmCONSTANT, NULL);
    // 4000 rows of 20 make 80,000 pixels, more than the 16-bit fields of an XRectangle can hold.
    ASSERT_GT(part().reg[4].height, 65535);
    XRectangle rect;
    ASSERT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, 0, XmCONTENT, 0, True, &rect), 0);
    EXPECT_EQ(rect.y, 2);
    EXPECT_EQ(rect.height, 20);
    EXPECT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, 3500, XmCONTENT, 0, True, &rect), -1)
        << "70,000 pixels down, past what the window can show";
    XmLGridAddColumns(mGrid, XmHEADING, -1, 1);
    // After the width is cut to 1, the heading column lies wholly outside the window.
    XtVaSetValues(mGrid, XmNwidth, 1, NULL);
    EXPECT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, 0, XmHEADING, 0, True, &rect), -1)
        << "right of a window one pixel wide";
}

TEST_F(GridLayoutTest, RowBordersGrabOnlyFromHeadingColumnsWhenAllowed)
{
    Arg args[5];
    XtSetArg(args[0], XmNrows, 3);
    XtSetArg(args[1], XmNcolumns, 1);
    XtSetArg(args[2], XmNheadingColumns, 1);
    XtSetArg(args[3], XmNheadingRows, 1);
    XtSetArg(args[4], XmNwidth, 400);
    grid(args, 5);
    XRectangle rect;
    ASSERT_EQ(RowColToXY(g(), 1, 0, False, &rect), 0);
    int row, col, isRow;
    // The point lies 3 pixels below row 1's bottom edge, inside the heading column.
    int y = rect.y + rect.height + 3;
    // Row resizing is off by default, so the border is not grabbable yet.
    EXPECT_EQ(PosIsResize(g(), rect.x + 5, y, &row, &col, &isRow), 0);
    XtVaSetValues(mGrid, XmNallowRowResize, True, NULL);
    ASSERT_EQ(PosIsResize(g(), rect.x + 5, y, &row, &col, &isRow), 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(isRow, 1);
    XRectangle content;
    ASSERT_EQ(RowColToXY(g(), 1, 1, False, &content), 0);
    // The same height in the content column is no resize spot, even with resizing allowed.
    EXPECT_EQ(PosIsResize(g(), content.x + 5, y, &row, &col, &isRow), 0);
}

TEST_F(GridLayoutTest, PagingQueriesCompareTheirSumsDifferently)
{
    rowsOf20(100);
    XtVaSetValues(mGrid, XmNcolumnWidth, 50, XmNcolumnSizePolicy, XmCONSTANT, NULL);
    // The region height is set to 100 by hand to test the paging queries alone.
    part().reg[4].height = 100;
    // Rows 6 to 10 fill 100 exactly and count as fitting. Going up from row 3 runs out at row 0.
    EXPECT_EQ(ScrollRowBottomPos(g(), 10), 6) << "five rows of 20 fill 100 exactly";
    EXPECT_EQ(ScrollRowBottomPos(g(), 3), 0);
    XtVaSetValues(mGrid, XmNcolumns, 3, NULL);
    XtVaSetValues(mGrid, XmNcolumnType, XmCONTENT, XmNcolumnWidth, 50, XmNcolumnSizePolicy,
                  XmCONSTANT, NULL);
    part().reg[4].width = 100;
    // Unlike the row query, two columns summing exactly to 100 leave only column 1.
    EXPECT_EQ(ScrollColumnRightPos(g(), 1), 1) << "two columns of 50 do not fit 100";
}

TEST_F(GridLayoutTest, RowVisibilityFollowsTheScrollPosition)
{
    rowsOf20(100);
    // Rows 0 to 8 are on show at first. After scrolling to 45, row 50 falls within 45 to 53.
    EXPECT_EQ(RowIsVisible(g(), 0), 1);
    EXPECT_EQ(RowIsVisible(g(), 50), 0);
    XtVaSetValues(mGrid, XmNscrollRow, 45, NULL);
    EXPECT_EQ(RowIsVisible(g(), 50), 1);
    // Row 500 does not exist: the result is -1 with a warning.
    EXPECT_EQ(RowIsVisible(g(), 500), -1);
    EXPECT_TRUE(warned("RowIsVisible() - invalid row"));
}

TEST_F(GridLayoutTest, MakingARowVisibleScrollsJustEnough)
{
    rowsOf20(100);
    // Scrolling down puts row 30 last of nine whole rows, so the top becomes 30 - 9 + 1 = 22.
    // Scrolling up puts row 5 at the top.
    MakeRowVisible(g(), 30);
    EXPECT_EQ(part().scrollRowPos, 22) << "row 30 becomes the last whole row";
    MakeRowVisible(g(), 5);
    EXPECT_EQ(part().scrollRowPos, 5);
}

TEST_F(GridLayoutTest, TheScrollBarScrollsTheGrid)
{
    rowsOf20(100);
    show();
    // Passing True makes the scroll bar notify the grid, which scrolls to the new value.
    XmScrollBarSetValues(part().verticalScrollBar, 40, 9, 1, 9, True);
    EXPECT_EQ(part().scrollRow, 40);
    EXPECT_EQ(part().reg[4].row, 40);
}

TEST_F(GridLayoutTest, FrozenLayoutRunsOnceWhenThawed)
{
    rowsOf20(5);
    EXPECT_FALSE(XtIsManaged(part().verticalScrollBar));
    XtVaSetValues(mGrid, XmNlayoutFrozen, True, NULL);
    // While frozen, adding rows only marks needsVertLayout. Thawing runs the layout once and
    // clears the mark.
    XmLGridAddRows(mGrid, XmCONTENT, -1, 100);
    EXPECT_FALSE(XtIsManaged(part().verticalScrollBar)) << "no layout while frozen";
    EXPECT_TRUE(part().needsVertLayout);
    XtVaSetValues(mGrid, XmNlayoutFrozen, False, NULL);
    EXPECT_TRUE(XtIsManaged(part().verticalScrollBar));
    EXPECT_FALSE(part().needsVertLayout);
}

TEST_F(GridLayoutTest, ResizingPlacesTheScrollBarsAtTheEdges)
{
    rowsOf20(100);
    show();
    // At 400 by 300 the vertical bar sits against the right edge at full height, and the region
    // shows 300 / 20 = 15 rows.
    XtVaSetValues(mGrid, XmNwidth, 400, XmNheight, 300, NULL);
    settle();
    Widget vsb = part().verticalScrollBar;
    EXPECT_EQ(vsb->core.x + vsb->core.width, 400);
    EXPECT_EQ(vsb->core.height, 300);
    EXPECT_EQ(part().reg[4].height, 300);
    EXPECT_EQ(part().reg[4].nrow, 15);
}

TEST_F(GridLayoutTest, ARebuildUnderAFrozenLayoutKeepsTheScrollRow)
{
    rowsOf20(50);
    XtVaSetValues(mGrid, XmNscrollRow, 40, NULL);
    ASSERT_EQ(part().scrollRow, 40);
    XtVaSetValues(mGrid, XmNlayoutFrozen, True, NULL);
    // All rows are deleted and rebuilt while frozen, so the scroll row is not clamped in the
    // meantime.
    XmLGridDeleteAllRows(mGrid, XmCONTENT);
    XmLGridAddRows(mGrid, XmCONTENT, -1, 50);
    XtVaSetValues(mGrid, XmNrowHeight, 20, XmNrowSizePolicy, XmCONSTANT, NULL);
    // The thaw and the same scroll row of 40 come together. The value still applies to the rebuilt
    // rows, though it matches the old one.
    XtVaSetValues(mGrid, XmNlayoutFrozen, False, XmNscrollRow, 40, NULL);
    EXPECT_EQ(part().scrollRow, 40) << "the same value, given again, still applies";
    EXPECT_EQ(part().reg[4].row, 40);
}

}  // namespace
