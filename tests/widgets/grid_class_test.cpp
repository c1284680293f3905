// grid_class_test.cpp - XmLGrid creation, resources, converters, records and simple headings.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include "grid_fixture.h"

#include <Xm/PushB.h>

namespace {

// Without a size the grid becomes 100 by 100, and creating it gives no warning.
TEST_F(GridTest, CreatedWithoutASizeIs100By100)
{
    grid();
    EXPECT_EQ(mGrid->core.width, 100);
    EXPECT_EQ(mGrid->core.height, 100);
    EXPECT_TRUE(sWarnings.empty());
}

// The 5 content rows and 1 heading row give 6 row positions, with the heading at 0. Each row's
// position matches its index and holds one cell per column.
TEST_F(GridTest, CountsGivenAtCreationBecomeRowsHeadingFirst)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 5);
    XtSetArg(args[1], XmNheadingRows, 1);
    XtSetArg(args[2], XmNcolumns, 2);
    grid(args, 3);
    EXPECT_EQ(RowCount(g()), 6);
    EXPECT_EQ(ColCount(g()), 2);
    EXPECT_EQ(part().topFixedCount, 1);
    EXPECT_EQ(RowPosToType(g(), 0), XmHEADING);
    EXPECT_EQ(RowPosToType(g(), 1), XmCONTENT);
    for (int r = 0; r < 6; r++) {
        EXPECT_EQ(RowPos(GridRow(g(), r)), r);
        EXPECT_EQ(XmLArrayGetCount(RowCells(GridRow(g(), r))), 2) << "a cell per column";
    }
}

// At creation the fixed counts mean what they mean in set-values: all fixed rows (or
// columns) of that edge, headings and footers included, never fewer than those.
TEST_F(GridTest, FixedCountsGivenAtCreationCountTheHeadingsIn)
{
    // Top 1 equals the one heading row. Bottom 3 covers the two footer rows and one content row.
    // Left 0 is raised to the 2 heading columns. Right 1 equals the one footer column.
    Arg args[11];
    Cardinal n = 0;
    XtSetArg(args[n], XmNrows, 5), n++;
    XtSetArg(args[n], XmNheadingRows, 1), n++;
    XtSetArg(args[n], XmNtopFixedCount, 1), n++;
    XtSetArg(args[n], XmNfooterRows, 2), n++;
    XtSetArg(args[n], XmNbottomFixedCount, 3), n++;
    XtSetArg(args[n], XmNcolumns, 4), n++;
    XtSetArg(args[n], XmNheadingColumns, 2), n++;
    XtSetArg(args[n], XmNleftFixedCount, 0), n++;
    XtSetArg(args[n], XmNfooterColumns, 1), n++;
    XtSetArg(args[n], XmNrightFixedCount, 1), n++;
    grid(args, n);
    EXPECT_EQ(part().topFixedCount, 1) << "the heading row alone";
    EXPECT_EQ(part().bottomFixedCount, 3) << "two footer rows and a content row";
    EXPECT_EQ(part().leftFixedCount, 2) << "never fewer than the heading columns";
    EXPECT_EQ(part().rightFixedCount, 1);
}

TEST_F(GridTest, OneSetValuesCallKeepsTheHeadingsFixed)
{
    Arg args[1];
    XtSetArg(args[0], XmNrows, 5);
    grid(args, 1);
    // Within one call, topFixedCount 1 is raised to the 2 new heading rows, with a warning.
    // rightFixedCount 1 is raised to the 2 new footer columns.
    XtVaSetValues(mGrid, XmNheadingRows, 2, XmNtopFixedCount, 1, XmNfooterColumns, 2,
                  XmNrightFixedCount, 1, NULL);
    EXPECT_EQ(part().topFixedCount, 2);
    EXPECT_EQ(part().rightFixedCount, 2);
    EXPECT_TRUE(warned("SetValues() - can't set topFixedCount < headingRowCount"));
    // A count of 4 with 3 heading rows is taken as given.
    XtVaSetValues(mGrid, XmNheadingRows, 3, XmNtopFixedCount, 4, NULL);
    EXPECT_EQ(part().topFixedCount, 4) << "a count at or above the headings is taken";
}

TEST_F(GridTest, SelectionColoursAreTheWidgetColoursExchanged)
{
    Arg args[2];
    // With a blue foreground and a yellow background, the selection colours take them the other
    // way round. The blank area takes the background, and the toggle's top colour takes the
    // foreground.
    XtSetArg(args[0], XmNforeground, kBlue);
    XtSetArg(args[1], XmNbackground, kYellow);
    grid(args, 2);
    EXPECT_EQ(part().selectBackground, kBlue);
    EXPECT_EQ(part().selectForeground, kYellow);
    EXPECT_EQ(part().blankBackground, kYellow);
    EXPECT_EQ(part().toggleTopColor, kBlue);
}

// No policy is given here. Nothing is selected until show() realizes the grid, and then row 0 is
// selected.
TEST_F(GridTest, BrowseGridSelectsItsFirstRowWhenRealized)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 3);
    XtSetArg(args[1], XmNcolumns, 1);
    grid(args, 2);
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0);
    show();
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 0);
}

TEST_F(GridTest, MultipleRowGridSelectsNothingWhenRealized)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 3);
    XtSetArg(args[1], XmNcolumns, 1);
    XtSetArg(args[2], XmNselectionPolicy, XmSELECT_MULTIPLE_ROW);
    grid(args, 3);
    show();
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0);
}

TEST_F(GridTest, CellValuesAtCreationAreRefusedOnce)
{
    Arg args[4];
    XtSetArg(args[0], XmNrows, 2);
    XtSetArg(args[1], XmNcolumns, 2);
    // cellEditable and rowHeight are cell and row values. At creation they bring one warning in
    // all, and neither is applied, so the row keeps a height of 1.
    XtSetArg(args[2], XmNcellEditable, True);
    XtSetArg(args[3], XmNrowHeight, 5);
    grid(args, 4);
    EXPECT_EQ(sWarnings, std::vector<std::string>{
                             warning("Initialize() - can't set row,column or cell values in init")});
    EXPECT_FALSE(CellRefValues(GetCell(g(), 0, 0))->editable);
    EXPECT_EQ(GridRow(g(), 0)->height, 1);
}

TEST_F(GridTest, HiddenCountsAtCreationAreZeroed)
{
    Arg args[1];
    // Hidden counts at creation are set back to 0, with a warning.
    XtSetArg(args[0], XmNhiddenRows, 3);
    grid(args, 1);
    EXPECT_EQ(part().hiddenRows, 0);
    EXPECT_TRUE(warned("Initialize() - can't set hidden rows or columns"));
}

TEST_F(GridTest, ConvertersReadTheResourceDatabase)
{
    XrmDatabase database = XtDatabase(mDisplay);
    // The converters read these lines from the display's database when the grid is created.
    XrmPutLineResource(&database, "*grid.selectionPolicy: SELECT_CELL");
    XrmPutLineResource(&database, "*grid.verticalSizePolicy: VARIABLE");
    grid();
    EXPECT_EQ(part().selectionPolicy, XmSELECT_CELL);
    EXPECT_EQ(part().verticalSizePolicy, XmVARIABLE);
}

TEST_F(GridTest, ConvertersAreCaseSensitive)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 1);
    grid(args, 2);
    // The typed length 9 covers "constant" and its terminating null. The lowercase word is refused
    // with the converter's warning.
    XtVaSetValues(mGrid, XtVaTypedArg, XmNhorizontalSizePolicy, XmRString, "constant", 9, NULL);
    ASSERT_FALSE(sWarnings.empty());
    EXPECT_EQ(sWarnings[0], "Cannot convert string \"constant\" to type XmRGridSizePolicy");
    // The length 12 covers "TOGGLE_CELL" and its null. The exact name converts, and the value
    // reaches cell (0, 0).
    XtVaSetValues(mGrid, XtVaTypedArg, XmNcellType, XmRString, "TOGGLE_CELL", 12, NULL);
    EXPECT_EQ(CellRefValues(GetCell(g(), 0, 0))->type, XmTOGGLE_CELL);
}

TEST_F(GridTest, FunctionsOnOtherWidgetsWarnWithTheirName)
{
    grid();
    // The push button is not a grid. Each grid function warns with the button's class and name,
    // and GetSelectedRowCount returns -1.
    Widget button = XtVaCreateWidget("button", xmPushButtonWidgetClass, mShell, NULL);
    sWarnings.clear();
    XmLGridAddRows(button, XmCONTENT, -1, 1);
    EXPECT_EQ(XmLGridGetSelectedRowCount(button), -1);
    ASSERT_EQ(sWarnings.size(), 2u);
    EXPECT_EQ(sWarnings[0], "XmPushButton: button: AddRows() - widget not an XmLGrid\n");
    EXPECT_EQ(sWarnings[1],
              "XmPushButton: button: GetSelectedRowCount() - widget not an XmLGrid\n");
}

// ---- Simple widths and headings

TEST(GridSimpleWidthsTest, ItemsParseWithOrWithoutSpaces)
{
    int widths[8];
    unsigned char policies[8];
    // Items may run together. An upper-case C is read like c, giving XmVARIABLE, and p gives
    // XmCONSTANT.
    ASSERT_EQ(ParseSimpleWidths("22c 6c 5c", widths, policies, 8), 3);
    EXPECT_EQ(widths[0], 22);
    EXPECT_EQ(widths[2], 5);
    ASSERT_EQ(ParseSimpleWidths("22c6C10p", widths, policies, 8), 3);
    EXPECT_EQ(policies[1], XmVARIABLE);
    EXPECT_EQ(widths[2], 10);
    EXPECT_EQ(policies[2], XmCONSTANT);
}

TEST(GridSimpleWidthsTest, BrokenTextsAreRefused)
{
    int widths[8];
    unsigned char policies[8];
    // A unit apart from its number, a unit first, an unknown unit and a missing unit all give -1.
    // So do three items for a table of two. An empty text gives 0 items.
    EXPECT_EQ(ParseSimpleWidths("22 c", widths, policies, 8), -1);
    EXPECT_EQ(ParseSimpleWidths("c22", widths, policies, 8), -1);
    EXPECT_EQ(ParseSimpleWidths("22x", widths, policies, 8), -1);
    EXPECT_EQ(ParseSimpleWidths("22", widths, policies, 8), -1);
    EXPECT_EQ(ParseSimpleWidths("1c2c3c", widths, policies, 2), -1) << "no room past the table";
    EXPECT_EQ(ParseSimpleWidths("", widths, policies, 1), 0);
}

TEST(GridSimpleWidthsTest, NumbersPast16BitsAreRefused)
{
    int widths[2];
    unsigned char policies[2];
    // 65535 is the largest width taken. Both 65536 and a twenty-digit number give
    // kSimpleWidthTooLarge instead of a wrapped value.
    ASSERT_EQ(ParseSimpleWidths("65535c", widths, policies, 2), 1);
    EXPECT_EQ(widths[0], 65535);
    EXPECT_EQ(ParseSimpleWidths("65536c", widths, policies, 2), kSimpleWidthTooLarge)
        << "it would wrap to 0 and hide the column";
    EXPECT_EQ(ParseSimpleWidths("3c 99999999999999999999p", widths, policies, 2),
              kSimpleWidthTooLarge);
}

TEST_F(GridTest, SimpleWidthsSetTheFirstColumns)
{
    // The three widths set columns 0 to 2. A p width stays that many pixels wide. Columns 3 to 5
    // keep the default of 8.
    Arg args[2];
    XtSetArg(args[0], XmNcolumns, 6);
    XtSetArg(args[1], XmNsimpleWidths, "22c 6c 10p");
    grid(args, 2);
    EXPECT_EQ(GridColumn(g(), 0)->width, 22);
    EXPECT_EQ(GridColumn(g(), 1)->width, 6);
    EXPECT_EQ(GridColumn(g(), 2)->width, 10);
    EXPECT_EQ(GridColumn(g(), 2)->sizePolicy, XmCONSTANT);
    EXPECT_EQ(ColumnWidthInPixels(GridColumn(g(), 2)), 10);
    EXPECT_EQ(GridColumn(g(), 3)->width, 8) << "the rest keep their width";
    EXPECT_TRUE(sWarnings.empty());
}

TEST_F(GridTest, SimpleWidthsForMissingColumnsSetNothing)
{
    Arg args[1];
    XtSetArg(args[0], XmNcolumns, 1);
    grid(args, 1);
    // Two widths for one column set none of them, and so do the broken and oversized texts that
    // follow; column 0 stays 8 throughout. One width for the one column is taken.
    XtVaSetValues(mGrid, XmNsimpleWidths, "3c 4c", NULL);
    EXPECT_EQ(GridColumn(g(), 0)->width, 8);
    EXPECT_TRUE(warned("SetSimpleWidths() - widths given for non-existing columns"));
    XtVaSetValues(mGrid, XmNsimpleWidths, "3 c", NULL);
    EXPECT_TRUE(warned("SetSimpleWidths() - invalid widths string"));
    XtVaSetValues(mGrid, XmNsimpleWidths, "65536c", NULL);
    EXPECT_TRUE(warned("SetSimpleWidths() - widths must be below 65536"));
    EXPECT_EQ(GridColumn(g(), 0)->width, 8);
    XtVaSetValues(mGrid, XmNsimpleWidths, "5c", NULL);     // one for each column there is
    EXPECT_EQ(GridColumn(g(), 0)->width, 5);
}

TEST_F(GridTest, SimpleHeadingsFillTheFirstHeadingRow)
{
    Arg args[3];
    XtSetArg(args[0], XmNcolumns, 3);
    XtSetArg(args[1], XmNheadingRows, 1);
    // The text is split at each "|" into the heading row's cells. Four headings for three columns
    // are refused whole, so column 0 keeps its text.
    XtSetArg(args[2], XmNsimpleHeadings, "Server Name|Ping|T/O");
    grid(args, 3);
    EXPECT_EQ(text(0, 0), "Server Name");
    EXPECT_EQ(text(0, 2), "T/O");
    XtVaSetValues(mGrid, XmNsimpleHeadings, "a|b|c|d", NULL);
    EXPECT_TRUE(warned("SetSimpleHeadings() - headings given for non-existing columns"));
    EXPECT_EQ(text(0, 0), "Server Name");
}

TEST_F(GridTest, SimpleHeadingsNeedAHeadingRow)
{
    Arg args[1];
    XtSetArg(args[0], XmNcolumns, 2);
    grid(args, 1);
    // Without a heading row the headings bring exactly this one warning.
    XtVaSetValues(mGrid, XmNsimpleHeadings, "a|b", NULL);
    EXPECT_EQ(sWarnings, std::vector<std::string>{
                             warning("SetSimpleHeadings() - no heading row exists")});
}

// ---- Row and column records

TEST_F(GridTest, HiddenRowsMeasureNothing)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 1);
    grid(args, 2);
    XmLGridRow row = GridRow(g(), 0);
    // A height of 0 hides the row. RowHeightChanged drops the cached height, so the 0 is read, and
    // it stays 0 under a constant policy too.
    row->height = 0;
    RowHeightChanged(row);
    EXPECT_EQ(RowHeightInPixels(row), 0);
    row->sizePolicy = XmCONSTANT;
    EXPECT_EQ(RowHeightInPixels(row), 0);
}

TEST_F(GridTest, RowWithoutCellsUsesTheDefaultFont)
{
    Arg args[1];
    XtSetArg(args[0], XmNrows, 1);
    grid(args, 1);
    const XmLGridCellRefValues *d = part().defaultCellValues;
    ASSERT_GT(d->fontHeight, 0);
    // No columns means no cells, so the default font sets the size. A height of 2 gives 2 ×
    // fontHeight + 4.
    GridRow(g(), 0)->height = 2;
    RowHeightChanged(GridRow(g(), 0));
    EXPECT_EQ(RowHeightInPixels(GridRow(g(), 0)), 2 * d->fontHeight + 4);
}

// The font's height would cut the pixmap; the row takes the pixmap's with the cell's margins.
TEST_F(GridTest, APixmapCellTallerThanTheFontSetsTheRowsHeight)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 2);
    grid(args, 2);
    ASSERT_LT(part().defaultCellValues->fontHeight, 16);
    // The pixmap is 16 high, taller than the font. With top margin 3 and bottom margin 2 the row
    // becomes 3 + 16 + 4 + 2 = 25.
    Pixmap pixmap = XCreatePixmap(mDisplay, DefaultRootWindow(mDisplay), 12, 16, 24);
    XtVaSetValues(mGrid, XmNcolumn, 0, XmNcellType, XmPIXMAP_CELL, XmNcellPixmap, pixmap,
                  XmNcellMarginTop, 3, XmNcellMarginBottom, 2, NULL);
    EXPECT_EQ(RowHeightInPixels(GridRow(g(), 0)), 3 + 16 + 4 + 2);
    XFreePixmap(mDisplay, pixmap);
}

TEST_F(GridTest, RowHeightIsCachedUntilChanged)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 1);
    grid(args, 2);
    XmLGridRow row = GridRow(g(), 0);
    int fontHeight = part().defaultCellValues->fontHeight;
    EXPECT_EQ(RowHeightInPixels(row), fontHeight + 4);
    // A changed height is not seen until RowHeightChanged. Until then the old fontHeight + 4 is
    // returned.
    row->height = 3;
    EXPECT_EQ(RowHeightInPixels(row), fontHeight + 4) << "the cached value";
    RowHeightChanged(row);
    EXPECT_EQ(RowHeightInPixels(row), 3 * fontHeight + 4);
}

TEST_F(GridTest, ColumnWidthIsTheWidestCellOfAllRows)
{
    Arg args[3];
    XtSetArg(args[0], XmNrows, 2);
    XtSetArg(args[1], XmNheadingRows, 1);
    XtSetArg(args[2], XmNcolumns, 1);
    grid(args, 3);
    // The default width of 8 characters gives 8 × fontWidth + 4.
    int fontWidth = part().defaultCellValues->fontWidth;
    EXPECT_EQ(GetColWidth(g(), 0), 8 * fontWidth + 4);
    // A left margin of 10 on the heading cell widens the column by 10, from + 4 to + 14, so
    // heading rows count in the width.
    XtVaSetValues(mGrid, XmNrowType, XmHEADING, XmNcellMarginLeft, 10, NULL);
    EXPECT_EQ(GetColWidth(g(), 0), 8 * fontWidth + 14) << "the heading row counts too";
}

TEST_F(GridTest, HugeWidthsStayAtTheLargestSize)
{
    Arg args[2];
    XtSetArg(args[0], XmNrows, 1);
    XtSetArg(args[1], XmNcolumns, 1);
    grid(args, 2);
    // 60000 characters times the font width is more than 16 bits can hold. The width is held at
    // 65535 instead of wrapping.
    XtVaSetValues(mGrid, XmNcolumnWidth, 60000, NULL);
    EXPECT_EQ(GetColWidth(g(), 0), 65535) << "characters times width held, not wrapped";
}

}  // namespace
