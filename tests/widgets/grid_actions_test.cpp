// grid_actions_test.cpp - XmLGrid mouse and keyboard actions: selection, activation, resizing,
// traversal and typing into cells.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include "grid_fixture.h"

#include <X11/keysym.h>
#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>

namespace {

// Adds helpers that drive the grid's actions directly through XtCallActionProc, not through the X
// server. They give each action a hand-built event with only the fields it reads.
class GridActionsTest : public GridTest {
protected:
    // A heading row and rows x 3 content cells of 20 by 40 pixels.
    void make(unsigned char policy, int rows = 5)
    {
        // The grid has one heading row and rows content rows. autoSelect is off, so only the
        // tests' clicks and keys select.
        Arg args[7];
        Cardinal n = 0;
        XtSetArg(args[n], XmNrows, rows), n++;
        XtSetArg(args[n], XmNcolumns, 3), n++;
        XtSetArg(args[n], XmNheadingRows, 1), n++;
        XtSetArg(args[n], XmNselectionPolicy, policy), n++;
        XtSetArg(args[n], XmNautoSelect, False), n++;
        XtSetArg(args[n], XmNwidth, 300), n++;
        XtSetArg(args[n], XmNheight, 200), n++;
        grid(args, n);
        // The height is set on all row types in the range 0 to rows. A constant 20-pixel height
        // makes the arithmetic in click() hold.
        XtVaSetValues(mGrid, XmNrowType, XmALL_TYPES, XmNrowRangeStart, 0, XmNrowRangeEnd,
                      rows, XmNrowHeight, 20, XmNrowSizePolicy, XmCONSTANT, NULL);
        // Columns are fixed at 40 pixels, so column c spans x = 2 + 40c to 2 + 40c + 39.
        XtVaSetValues(mGrid, XmNcolumnWidth, 40, XmNcolumnSizePolicy, XmCONSTANT, NULL);
        // The grid must be realized before the helpers run, because they take XtWindow(mGrid).
        show();
    }
    // The event is zeroed, then given type, window, position, time and state. Time matters because
    // the tests space separate clicks 1000 or more apart, while the double-click test puts its
    // second click only 100 after the first.
    void button(int type, int x, int y, Time time, const char *param, unsigned state = 0)
    {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xbutton.type = type;
        e.xbutton.display = mDisplay;
        e.xbutton.window = XtWindow(mGrid);
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.time = time;
        e.xbutton.state = state;
        String params[1] = {(char *)param};
        // Press and release both go through XmLGridSelect; the param tells the action which phase
        // this is.
        XtCallActionProc(mGrid, (char *)"XmLGridSelect", &e, params, 1);
    }
    // The motion event carries only a position; XmLGridButtonMotion drives resizing and
    // drag-scrolling from it.
    void motion(int x, int y)
    {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xmotion.type = MotionNotify;
        e.xmotion.display = mDisplay;
        e.xmotion.window = XtWindow(mGrid);
        e.xmotion.x = x;
        e.xmotion.y = y;
        XtCallActionProc(mGrid, (char *)"XmLGridButtonMotion", &e, nullptr, 0);
    }
    // A click at the middle of content cell (row, column).
    void click(int row, int col, Time time, const char *param = "BEGIN")
    {
        // There are 2 pixels of frame, then 40 per column, and the 20-pixel heading row before the
        // content rows. For example, row 1, column 0 gives (22, 52).
        int x = 2 + col * 40 + 20, y = 2 + 20 + row * 20 + 10;
        button(ButtonPress, x, y, time, param);
        button(ButtonRelease, x, y, time, "END");
    }
    void key(const char *action, const char *param)
    {
        // Traversal and edit actions are called on the text child. The key event carries no
        // keysym, so the action acts only on its param.
        XEvent e = keyPress(NoSymbol);
        String params[1] = {(char *)param};
        // With a null param the action gets no params at all, not a null string.
        XtCallActionProc(part().textWidget, (char *)action, &e, params, param ? 1 : 0);
    }
    // self-insert types the keysym into the text child, which is how a typed letter can start an
    // edit.
    void type(KeySym sym)
    {
        XEvent e = keyPress(sym);
        XtCallActionProc(part().textWidget, (char *)"self-insert", &e, nullptr, 0);
    }
};

// The click at 1000 selects row 1. The one at 1100 on the same cell activates it and changes no
// selection. The callback reports content row 1, column 0. At 1200 on row 2 the cell differs, so
// no second activation comes.
TEST_F(GridActionsTest, ADoubleClickActivatesWithoutChangingTheSelection)
{
    make(XmSELECT_MULTIPLE_ROW);
    record(XmNactivateCallback);
    click(1, 0, 1000);
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 1);
    click(1, 0, 1100);
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 1) << "the second click selects nothing";
    EXPECT_EQ(mCalls, (std::vector<GridCall>{{XmCR_ACTIVATE, XmCONTENT, 1, XmCONTENT, 0}}));
    click(2, 0, 1200);
    EXPECT_EQ(mCalls.size(), 1u) << "another cell is a new click";
}

// The first click selects row 0, and the TOGGLE click adds row 2. focusRow counts the heading row,
// so content row 2 is focus position 3.
TEST_F(GridActionsTest, ClicksFollowTheSelectionPolicy)
{
    make(XmSELECT_MULTIPLE_ROW);
    click(0, 0, 1000);
    click(2, 0, 5000, "TOGGLE");
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 2);
    click(2, 0, 9000);
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0) << "a click on the only selected row";
    EXPECT_EQ(part().focusRow, 3);
}

// What is drawn is what is clicked: a press on the first or the last pixel row drawn for a
// row is a press on it, not on the row above or below. Without a shadow the first row
// begins on the very pixel row where the headings end.
TEST_F(GridActionsTest, APressOnARowsFirstOrLastPixelRowSelectsThatRow)
{
    // Each case runs with and without a shadow, for content rows 0 and 2, at the drawn rectangle's
    // first and last pixel rows. Before each press, a click on another row (3 or 0) moves the
    // selection away, so the press has to bring it back. Each step adds 1000 to the time so that
    // no two clicks pair up as a double-click.
    make(XmSELECT_BROWSE_ROW);
    Time time = 1000;
    for (int shadow : {2, 0}) {
        XtVaSetValues(mGrid, XmNshadowThickness, shadow, NULL);
        for (int row : {0, 2}) {
            XRectangle drawn;
            ASSERT_EQ(XmLGridRowColumnToXY(mGrid, XmCONTENT, row, XmCONTENT, 1, False, &drawn),
                      0);
            ASSERT_EQ(drawn.height, 20);
            for (int y : {(int)drawn.y, drawn.y + drawn.height - 1}) {
                click(row == 0 ? 3 : 0, 0, time += 1000);
                button(ButtonPress, drawn.x + 5, y, time += 1000, "BEGIN");
                button(ButtonRelease, drawn.x + 5, y, time, "END");
                EXPECT_EQ(XmLGridGetSelectedRow(mGrid), row) << "shadow " << shadow << " y " << y;
            }
        }
    }
}

TEST_F(GridActionsTest, HeadingClicksReachTheSelectCallback)
{
    make(XmSELECT_BROWSE_ROW);
    record(XmNselectCallback);
    // x = 62 is the middle of column 1 (2 + 40 + 20), and y = 10 is in the heading row. The
    // callback reports heading row 0, content column 1, and no content row is selected.
    button(ButtonPress, 2 + 60, 10, 1000, "BEGIN");
    button(ButtonRelease, 2 + 60, 10, 1000, "END");
    EXPECT_EQ(mCalls, (std::vector<GridCall>{{XmCR_SELECT_CELL, XmHEADING, 0, XmCONTENT, 1}}));
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0);
}

TEST_F(GridActionsTest, MultipleRowGridsHearHeadingClicksToo)
{
    make(XmSELECT_MULTIPLE_ROW);
    record(XmNselectCallback);
    // x = 102 is the middle of column 2 (2 + 80 + 20).
    button(ButtonPress, 2 + 100, 10, 1000, "BEGIN");
    button(ButtonRelease, 2 + 100, 10, 1000, "END");
    EXPECT_EQ(mCalls, (std::vector<GridCall>{{XmCR_SELECT_CELL, XmHEADING, 0, XmCONTENT, 2}}));
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0);
}

TEST_F(GridActionsTest, DraggingAColumnBorderResizesIt)
{
    make(XmSELECT_BROWSE_ROW);
    XtVaSetValues(mGrid, XmNallowColumnResize, True, NULL);
    record(XmNresizeCallback);
    // x = 41 is the last pixel of column 0 in the heading row. A press there begins a resize
    // instead of a selection.
    button(ButtonPress, 2 + 40 - 1, 10, 1000, "BEGIN");
    EXPECT_EQ(part().dragMode, DragResize);
    EXPECT_EQ(part().cursorType, CursorHResize);
    // Dragging to x = 5 would leave the column 3 pixels wide, but it is held at 6.
    motion(2 + 3, 10);
    button(ButtonRelease, 2 + 3, 10, 1000, "END");
    EXPECT_EQ(GridColumn(g(), 0)->width, 6) << "held at the smallest width";
    EXPECT_EQ(part().dragMode, DragNone);
    EXPECT_EQ(part().cursorType, CursorNone);
    EXPECT_EQ(mCalls, (std::vector<GridCall>{{XmCR_RESIZE_COLUMN, XmHEADING, 0, XmCONTENT, 0}}));
    // Once hiding is allowed, the press on the last pixel of the now 6-wide column, dragged to x =
    // 1, takes the width to 0 and counts one hidden column.
    XtVaSetValues(mGrid, XmNallowColumnHide, True, NULL);
    button(ButtonPress, 2 + 6 - 1, 10, 2000, "BEGIN");
    motion(1, 10);
    button(ButtonRelease, 1, 10, 2000, "END");
    EXPECT_EQ(GridColumn(g(), 0)->width, 0) << "hidden";
    EXPECT_EQ(part().hiddenColumns, 1);
}

TEST_F(GridActionsTest, TheResizeLineSurvivesARedraw)
{
    make(XmSELECT_BROWSE_ROW);
    XtVaSetValues(mGrid, XmNallowColumnResize, True, NULL);
    settle();
    Pixel before;
    {
        Snapshot shot(mGrid);
        // This samples a pixel where the resize line will be drawn, since the motion below moves
        // the border to x = 200.
        before = shot.at(200, 150);
    }
    button(ButtonPress, 2 + 40 - 1, 10, 1000, "BEGIN");
    motion(200, 10);
    // A full redraw paints the cells over the line; the snapshot after it shows whether the line
    // is drawn again.
    XmLGridRedrawAll(mGrid);
    settle();
    {
        Snapshot shot(mGrid);
        EXPECT_NE(shot.at(200, 150), before) << "the line is there after the redraw";
    }
    button(ButtonRelease, 200, 10, 1000, "END");
    settle();
    Snapshot shot(mGrid);
    EXPECT_EQ(shot.at(200, 150), before) << "and gone after the drag";
}

TEST_F(GridActionsTest, ArrowKeysMoveTheFocusAndTheBrowseSelection)
{
    make(XmSELECT_BROWSE_ROW);
    // Content cell (0, 0) is focus position 1. DOWN then RIGHT leave focus at (2, 1), and the
    // browse selection follows to content row 1.
    ASSERT_EQ(XmLGridSetFocus(mGrid, 0, 0), 0);
    key("XmLGridTraverse", "DOWN");
    key("XmLGridTraverse", "RIGHT");
    EXPECT_EQ(part().focusRow, 2);
    EXPECT_EQ(part().focusColumn, 1);
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 1);
    key("XmLGridTraverse", "TO_BOTTOM_RIGHT");
    // Position 5 is the last content row (4) plus the heading row.
    EXPECT_EQ(part().focusRow, 5);
    EXPECT_EQ(part().focusColumn, 2);
    key("XmLGridTraverse", "EXTEND_UP");
    EXPECT_EQ(part().focusRow, 5) << "no extension under browse selection";
}

TEST_F(GridActionsTest, PageDownMovesFourRowsAndScrollsThemToTheTop)
{
    make(XmSELECT_BROWSE_ROW, 50);
    // last is the last row position that reg[4] covers.
    int last = part().reg[4].row + part().reg[4].nrow - 1;
    ASSERT_EQ(XmLGridSetFocus(mGrid, last - 1, 0), 0);
    key("XmLGridTraverse", "PAGE_DOWN");
    // The focus lands on last + 4, and scrollRowPos is moved to it as well.
    EXPECT_EQ(part().focusRow, last + 4);
    EXPECT_EQ(part().scrollRowPos, last + 4);
}

TEST_F(GridActionsTest, PageUpMovesToTheRowAboveThePageAndShowsItAsTheLast)
{
    make(XmSELECT_BROWSE_ROW, 60);
    // The height is 2 + 20 + 16 × 20 + 2 = 344, which fits the heading and exactly 16 content
    // rows; the two asserts below check this.
    XtVaSetValues(mGrid, XmNheight, 2 + 20 + 16 * 20 + 2, NULL);
    XtVaSetValues(mGrid, XmNscrollRow, 29, NULL);
    // Scrolling to content row 29 puts position 30 first, one past the heading row.
    ASSERT_EQ(part().reg[4].row, 30);
    ASSERT_EQ(part().reg[4].nrow, 16);
    // SetFocus takes a row position, so 40 here is content row 39.
    ASSERT_EQ(SetFocus(g(), 40, 0, 0, 0), 0);
    // The focus goes to 29, and the page scrolls so that 29 is the last row it shows.
    key("XmLGridTraverse", "PAGE_UP");
    EXPECT_EQ(part().focusRow, 29);
    EXPECT_EQ(part().reg[4].row + part().reg[4].nrow - 1, 29);
}

// Rows and columns fixed at the end can take the focus, but a page down or right from the last
// page stops at the last scrolling row or column, short of the fixed band after it.
TEST_F(GridActionsTest, PagingAtTheEndStopsBeforeTheRowsAndColumnsFixedThere)
{
    make(XmSELECT_CELL, 30);
    XtVaSetValues(mGrid, XmNcolumns, 12, NULL);
    XtVaSetValues(mGrid, XmNbottomFixedCount, 2, XmNrightFixedCount, 2, NULL);
    // Scrolling to 1000 reaches the last page in both directions.
    XtVaSetValues(mGrid, XmNscrollRow, 1000, XmNscrollColumn, 1000, NULL);
    // Each last scrolling index is the count less the two fixed rows or columns, less one.
    int lastRow = RowCount(g()) - 2 - 1, lastColumn = ColCount(g()) - 2 - 1;
    ASSERT_LT(part().reg[4].row, lastRow) << "the rows scroll";
    ASSERT_LT(part().reg[4].col, lastColumn) << "the columns scroll";
    ASSERT_EQ(SetFocus(g(), part().reg[4].row, part().reg[4].col, 0, 0), 0);
    key("XmLGridTraverse", "PAGE_DOWN");
    EXPECT_EQ(part().focusRow, lastRow);
    key("XmLGridTraverse", "PAGE_RIGHT");
    EXPECT_EQ(part().focusColumn, lastColumn);
}

TEST_F(GridActionsTest, ExtendingSelectsARangeOfRows)
{
    make(XmSELECT_MULTIPLE_ROW);
    // The click selects content row 1. Two extensions reach row 3, and one back leaves two rows.
    click(1, 0, 1000);
    key("XmLGridTraverse", "EXTEND_DOWN");
    key("XmLGridTraverse", "EXTEND_DOWN");
    int rows[3];
    ASSERT_EQ(XmLGridGetSelectedRows(mGrid, rows, 3), 0);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[2], 3);
    key("XmLGridTraverse", "EXTEND_UP");
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 2);
    // Three more extensions reach row 4, the last, and press against it. The range is then rows 1
    // to 4, which is four rows.
    for (int i = 0; i < 3; i++)
        key("XmLGridTraverse", "EXTEND_DOWN");      // to the last row and against it
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 4);
}

TEST_F(GridActionsTest, TypingStartsAnEditOnlyInEditableCells)
{
    make(XmSELECT_BROWSE_ROW);
    ASSERT_EQ(XmLGridSetFocus(mGrid, 0, 0), 0);
    // The cell is not editable, so the letter neither starts an edit nor reaches the text child.
    type(XK_a);
    EXPECT_FALSE(part().inEdit);
    char *s = XmTextGetString(part().textWidget);
    EXPECT_STREQ(s, "") << "the letter was refused";
    XtFree(s);
    XtVaSetValues(mGrid, XmNcellEditable, True, NULL);
    type(XK_b);
    EXPECT_TRUE(part().inEdit);
    s = XmTextGetString(part().textWidget);
    EXPECT_STREQ(s, "b");
    XtFree(s);
    // Completing the edit stores the text in focus position 1 (content row 0) and moves the focus
    // down to position 2.
    key("XmLGridEditComplete", "DOWN");
    EXPECT_EQ(text(1, 0), "b");
    EXPECT_EQ(part().focusRow, 2);
}

TEST_F(GridActionsTest, DraggingPastTheBottomScrollsWhileSelecting)
{
    make(XmSELECT_BROWSE_ROW, 50);
    click(0, 0, 1000);
    // y = 30 lies inside content row 0 (22 to 41). The motion to y = 500 is far below the
    // 200-pixel grid, which starts the drag-scroll timer.
    button(ButtonPress, 10, 30, 5000, "BEGIN");
    motion(10, 500);
    EXPECT_EQ(part().dragScrollFlags, 8);
    int before = part().scrollRowPos;
    // Each pass runs one timer event, up to 30 of them, until the rows have scrolled.
    for (int i = 0; i < 30 && part().scrollRowPos == before; i++) {
        XtAppProcessEvent(mApp, XtIMTimer);
    }
    EXPECT_GT(part().scrollRowPos, before);
    button(ButtonRelease, 10, 500, 6000, "END");
    // Releasing the button stops the timer. The browse selection still holds just one row.
    EXPECT_EQ(part().dragScrollFlags, 0) << "the timer stops";
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 1);
}

// Held below (above) the rows, the drag goes on scrolling until the scroll bar is at its end:
// the last (first) row then shows whole, and the browse selection has followed it there.
TEST_F(GridActionsTest, ADragHeldBeyondTheRowsScrollsToTheEndAndSelectsTheRowThere)
{
    make(XmSELECT_BROWSE_ROW, 20);
    click(0, 0, 1000);
    button(ButtonPress, 10, 30, 5000, "BEGIN");
    auto bar = [this](const char *name) {
        int value = 0;
        XtVaGetValues(part().verticalScrollBar, name, &value, NULL);
        return value;
    };
    auto holdUntil = [&](int end) {
        // Up to 100 timer events run while the pointer is held beyond the rows, until the scroll
        // bar reaches end.
        for (int i = 0; i < 100 && bar(XmNvalue) != end; i++)
            XtAppProcessEvent(mApp, XtIMTimer);
        return bar(XmNvalue) == end;
    };
    motion(10, 500);
    // The scroll bar's largest value is maximum less slider size; that is where it stands once the
    // last row is shown.
    ASSERT_TRUE(holdUntil(bar(XmNmaximum) - bar(XmNsliderSize)));
    XRectangle rect;
    // Position 20 is the last content row, 19. Its rectangle is clipped to what shows, so a height
    // of 20 means it is not cut off.
    ASSERT_EQ(RowColToXY(g(), 20, 0, True, &rect), 0);
    EXPECT_EQ(rect.height, 20) << "the last row shows whole";
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 19);
    // Holding above the rows scrolls back to the minimum, and the browse selection follows to row
    // 0.
    motion(10, 5);
    ASSERT_TRUE(holdUntil(bar(XmNminimum)));
    EXPECT_EQ(XmLGridGetSelectedRow(mGrid), 0);
    button(ButtonRelease, 10, 5, 6000, "END");
}

// Xt finds the grid's actions from any widget inside it; only the grid and its text child
// can take them.
TEST_F(GridActionsTest, ActionsOnAWidgetDeeperInsideTheGridOnlyWarn)
{
    // A form with a push button is placed inside the grid, so the actions reach a widget that is
    // neither the grid nor its text child.
    make(XmSELECT_BROWSE_ROW);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, mGrid, XmNwidth, 60,
                                          XmNheight, 30, NULL);
    Widget button = XtVaCreateManagedWidget("button", xmPushButtonWidgetClass, form, NULL);
    settle();
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xbutton.type = ButtonPress;
    e.xbutton.display = mDisplay;
    e.xbutton.window = XtWindow(button);
    e.xbutton.x = e.xbutton.y = 5;
    e.xbutton.button = Button1;
    e.xbutton.time = 1000;
    // These pairs are each action name with its param, or null where it takes none.
    const char *actions[][2] = {
        {"XmLGridSelect", "BEGIN"},   {"XmLGridButtonMotion", nullptr},
        {"XmLGridCursorMotion", nullptr}, {"XmLGridEdit", nullptr},
        {"XmLGridEditCancel", nullptr}, {"XmLGridEditComplete", "DOWN"},
        {"XmLGridDragStart", nullptr}, {"XmLGridTraverse", "DOWN"},
    };
    // Each action, called directly on the button, must give exactly one warning.
    for (auto &a : actions) {
        sWarnings.clear();
        String params[1] = {(char *)a[1]};
        XtCallActionProc(button, (char *)a[0], &e, params, a[1] ? 1 : 0);
        EXPECT_EQ(sWarnings.size(), 1u) << a[0];
    }
    // The same action then comes from the button's own translation, driven by an event sent
    // through the server. It also warns once and selects nothing.
    XtOverrideTranslations(button, XtParseTranslationTable("<Btn1Down>: XmLGridSelect(BEGIN)"));
    sWarnings.clear();
    XSendEvent(mDisplay, XtWindow(button), True, ButtonPressMask, &e);
    settle();
    EXPECT_EQ(sWarnings.size(), 1u) << "a click through the server";
    EXPECT_EQ(XmLGridGetSelectedRowCount(mGrid), 0);
}

}  // namespace
