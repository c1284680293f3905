// test_desktop.cpp - the main window and its dialogs under the managers players run, played
// by the suite's own: frames with invisible borders, with no extents told, inside a desktop
// larger than the screen; a manager that never gives the focus; a tiler that refuses without
// a word. And what every manager reads: the windows' types and names.
#include <gtest/gtest.h>

#include "browser/app.h"
#include "browser/mainwin.h"
#include "framework/VkDesktop.h"
#include "framework/VkErrorDialog.h"
#include "framework/VkFileSelectionDialog.h"
#include "tests/browser/desktop_fixture.h"
#include "tests/framework/fwtest.h"
#include "widgets/Grid.h"

#include <Xm/FileSB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Where the window's own corner stands on the screen.
void placeOnScreen(Widget shell, int *x, int *y)
{
    Window child = None;
    XTranslateCoordinates(XtDisplay(shell), XtWindow(shell), DefaultRootWindow(XtDisplay(shell)),
                          0, 0, x, y, &child);
}

std::string textProperty(Widget shell, const char *name, const char *type)
{
    Display *display = XtDisplay(shell);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, XtWindow(shell), XInternAtom(display, name, False), 0, 1024,
                       False, XInternAtom(display, type, False), &actual, &format, &count,
                       &after, &data);
    std::string text = data ? std::string((char *)data, count) : "";
    XFree(data);
    return text;
}

std::string windowType(Widget shell)
{
    Display *display = XtDisplay(shell);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, XtWindow(shell),
                       XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 0, 8, False, XA_ATOM,
                       &actual, &format, &count, &after, &data);
    std::string type;
    if (data && format == 32 && count > 0) {
        char *name = XGetAtomName(display, ((Atom *)data)[0]);
        type = name;
        XFree(name);
    }
    XFree(data);
    return type;
}

bool viewable(Widget w)
{
    XWindowAttributes attributes;
    return w && XtIsRealized(w) && XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) &&
           attributes.map_state == IsViewable;
}

bool focusedIn(Widget shell)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(XtDisplay(shell), &focus, &revert);
    for (Widget w = XtWindowToWidget(XtDisplay(shell), focus); w; w = XtParent(w)) {
        if (w == shell)
            return true;
    }
    return false;
}

// A key as the keyboard gives it, through the server, with its modifier held.
void typeKey(Display *display, KeySym key, KeySym modifier = NoSymbol)
{
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XFlush(display);
}

// A click of the first button at the middle of w, as the mouse gives it.
void click(Widget w)
{
    Display *display = XtDisplay(w);
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, XtWindow(w), DefaultRootWindow(display), width / 2,
                          height / 2, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
}

void typeText(Display *display, const char *text)
{
    for (const char *c = text; *c; c++)
        typeKey(display, *c == '.' ? XK_period : XStringToKeysym(std::string(1, *c).c_str()));
}

// The shell of the program's dialog whose form is named name, or null before its first show.
Widget dialogShell(Widget top, const char *name)
{
    Widget form = XtNameToWidget(top, name);
    return form ? XtParent(form) : nullptr;
}

// The window's _NET_WM_USER_TIME, -1 when it has none.
long userTime(Widget shell)
{
    Display *display = XtDisplay(shell);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, XtWindow(shell), XInternAtom(display, "_NET_WM_USER_TIME", False),
                       0, 1, False, XA_CARDINAL, &actual, &format, &count, &after, &data);
    long time = data && format == 32 && count == 1 ? ((long *)data)[0] : -1;
    XFree(data);
    return time;
}

bool asksAttention(Widget shell)
{
    XWMHints *hints = XGetWMHints(XtDisplay(shell), XtWindow(shell));
    bool asks = hints && (hints->flags & XUrgencyHint);
    XFree(hints);
    return asks;
}

Window inputFocus(Display *display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Another program on the same desktop, in whose window the player types.
class OtherProgram {
public:
    OtherProgram()
    {
        mDisplay = XOpenDisplay(nullptr);
        if (!mDisplay)
            return;
        mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 900, 600, 200, 100,
                                      0, 0, 0xffffff);
        XSelectInput(mDisplay, mWindow, KeyPressMask);
        XMapWindow(mDisplay, mWindow);
        XSync(mDisplay, False);
    }
    ~OtherProgram()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    Window window() const { return mWindow; }
    // The key presses that reached its window so far.
    int keysTyped()
    {
        while (XPending(mDisplay)) {
            XEvent event;
            XNextEvent(mDisplay, &event);
            if (event.type == KeyPress)
                mKeys++;
        }
        return mKeys;
    }

private:
    Display *mDisplay = nullptr;
    Window   mWindow = None;
    int      mKeys = 0;
};

// From the event loop: once the error dialog posted next is up with the keys, notes its shell
// in *error and answers it by Return, as the keyboard would. One that never gets the keys is
// answered OK after three seconds, so that its wait ends and the case fails.
void answerErrorByKey(Display *display, Widget *error, int tries = 0)
{
    fwtest::later(20, [display, error, tries] {
        Widget posted = gErrorDialog->lastPostedDialog();
        if (posted && viewable(XtParent(posted)) && focusedIn(XtParent(posted))) {
            *error = XtParent(posted);
            typeKey(display, XK_Return);
        } else if (tries >= 150 && posted) {
            fwtest::press(posted, fwtest::OK);
        } else {
            answerErrorByKey(display, error, tries + 1);
        }
    });
}

// Notes in the bool given as client data that the focus came to the window.
void sNoteFocusIn(Widget, XtPointer clientData, XEvent *event, Boolean *)
{
    if (event->type == FocusIn && event->xfocus.mode == NotifyNormal &&
        event->xfocus.detail != NotifyInferior && event->xfocus.detail != NotifyPointer)
        *static_cast<bool *>(clientData) = true;
}

// Sets a property of 16-bit items, which a reader of 32-bit ones must refuse.
void setShorts(Display *display, Window window, const char *name, Atom type,
               std::vector<short> items)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, 16,
                    PropModeReplace, (unsigned char *)items.data(), (int)items.size());
}

} // namespace

// mutter's frame window carries invisible resize borders beyond the frame the player sees,
// and weston's its shadows without telling any extents: the frame window's corner was saved,
// and the window crept up and left at every start, until it stuck in the screen's corner.
TEST_F(DesktopTest, TheWindowDoesNotCreepUnderFramesLargerThanTheySeem)
{
    useDesktop(PrivateDesktop::Bare);
    const std::vector<std::vector<std::string>> managers = {
        {"title=37", "border=0", "invisible=10", "extents=1"},     // mutter
        {"title=30", "border=0", "invisible=32", "extents=0"},     // weston's Xwayland
    };
    for (const std::vector<std::string> &manager : managers) {
        SCOPED_TRACE(manager[2] + " " + manager[3]);
        ASSERT_TRUE(mDesktop->frameWindows(manager));
        mHome.writeSettings("mainwin 820x600+100+100\nfilter all\n");
        for (int session = 1; session <= 4; session++) {
            SCOPED_TRACE("session " + std::to_string(session));
            restart();
            int x = 0, y = 0;
            placeOnScreen(mWin->baseWidget(), &x, &y);
            EXPECT_EQ(x, 100);          // the visible frame's corner, where it was asked
            EXPECT_EQ(y, 100 + std::stoi(manager[0].substr(6)));
            EXPECT_EQ(saved(), "820x600+100+100");
        }
    }
}

// A manager that keeps its frames in a desktop window larger than the screen: that desktop
// was taken for the frame, and the window was made smaller by what it "added", past zero
// into a 16-bit size (63616 wide), or for nothing; or its corner was saved for the window's.
TEST_F(DesktopTest, ADesktopLargerThanTheScreenIsNoFrame)
{
    useDesktop(PrivateDesktop::Bare);
    struct Case {
        const char *desktop, *vroot, *size;
    };
    for (const Case &c : {Case{"desktop=3840x3072", "vroot=1", "700x450"},
                          Case{"desktop=1400x700", "vroot=0", "700x450"},
                          Case{"desktop=1280x1024", "vroot=1", "1100x800"}}) {
        SCOPED_TRACE(c.desktop);
        ASSERT_TRUE(mDesktop->frameWindows({"extents=0", c.desktop, c.vroot}));
        mHome.writeSettings(std::string("mainwin ") + c.size + "+100+100\nfilter all\n");
        restart();
        restart();
        EXPECT_EQ(saved(), c.size + std::string("+100+100"));
        XMoveWindow(XtDisplay(mWin->baseWidget()), XtWindow(mWin->baseWidget()), 150, 120);
        quiet();
        EXPECT_EQ(saved(), c.size + std::string("+150+120")) << "moved by the player";
    }
}

// A place saved on a larger screen was moved onto this one by the window's own size: the
// frame, taller by its title bar, left the status line below the screen's foot.
TEST_F(DesktopTest, APlaceMovedOntoTheScreenBringsTheWholeFrameOnIt)
{
    useDesktop(PrivateDesktop::Openbox);
    mHome.writeSettings("mainwin 820x600+2500+1800\nfilter all\n");
    restart();
    expectFrameWholeOnTheScreen();
    EXPECT_EQ(sizeText(), "820x600");
}

// xfwm4 and i3 leave the focus where the menu gave it back, on the main window: About opened
// by Alt+H A was up, modal, and answered no key until the player clicked into it.
TEST_F(DesktopTest, ADialogOpenedFromTheMenuByTheKeyboardHasTheFocus)
{
    startFramed({});
    focusMainWindow();
    Display *display = XtDisplay(mWin->baseWidget());
    typeKey(display, XK_h, XK_Alt_L);
    Widget help = nullptr;      // the pull-down of the Help cascade
    XtVaGetValues(child("*helpMenu"), XmNsubMenuId, &help, nullptr);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return viewable(help) && XmGetFocusWidget(help) != nullptr; },
                          3000)) << "the Help menu never took the keys";
    typeKey(display, XK_Return);      // its one item, About
    Widget about = nullptr;
    EXPECT_TRUE(pumpUntil([&] {
        Widget form = child("*AboutDialog");
        about = form ? XtParent(form) : nullptr;
        return viewable(about) && focusedIn(about);
    }, 3000)) << "About " << (viewable(about) ? "is up without the focus" : "never came up");
    typeKey(display, XK_Escape);
    EXPECT_TRUE(pumpUntil([&] { return !viewable(about); }, 3000)) << "Escape left About up";
}

// A slot opened while the player typed in another program: the question took the keyboard
// as it mapped, under every manager, and the Return typed for the other program started
// the game. A manager that focuses new windows (mutter, xfwm4) leaves it where it is when
// the window says so; the player who comes back to the program answers it.
TEST_F(DesktopTest, TheRedialQuestionLeavesTheKeysWithTheProgramThePlayerTypesIn)
{
    useDesktop(PrivateDesktop::Bare);
    ASSERT_TRUE(mDesktop->frameWindows({"focus=new"}));
    ASSERT_EQ(mkdir((mHome.path() + "/id1").c_str(), 0755), 0);
    mHome.writeSettings("mainwin 820x600+100+100\nfilter all\noption quakePath " +
                        mHome.path() + "\noption quakeCmd quake\n");
    restart();
    FakeFleet fleet;
    FakeGameServer *full = fleet.add(mWin, fullUntil(1));
    selectServer(mWin, serverAt(mWin, full->HostText()));
    OtherProgram other;
    Display *display = XtDisplay(mWin->baseWidget());
    ASSERT_TRUE(pumpUntil([&] { return inputFocus(display) == other.window(); }, 3000));

    mWin->redialSelected();
    Widget question = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        question = dialogShell(mWin->baseWidget(), "*RedialDialog");
        return viewable(question);
    }, 5000)) << "no slot was offered";
    quiet();
    EXPECT_EQ(inputFocus(display), other.window()) << "the question took the keyboard";
    EXPECT_TRUE(asksAttention(question));
    typeKey(display, XK_x);
    typeKey(display, XK_Return);
    EXPECT_TRUE(pumpUntil([&] { return other.keysTyped() == 2; }, 3000));
    quiet();
    EXPECT_TRUE(viewable(question)) << "a Return meant for the other program answered it";
    EXPECT_TRUE(mWin->commands.empty()) << "the game started";

    // Back in the program, as a click on its window gives it the focus, he answers it.
    XSetInputFocus(display, XtWindow(mWin->baseWidget()), RevertToParent, CurrentTime);
    EXPECT_TRUE(pumpUntil([&] { return focusedIn(question); }, 3000));
    EXPECT_TRUE(pumpUntil([&] { return !asksAttention(question); }, 3000));
    typeKey(display, XK_Return);
    EXPECT_TRUE(pumpUntil([&] { return mWin->commands.size() == 1; }, 3000));
}

// xfwm4 gives the focus to the main window when a dialog goes, and fluxbox does for some:
// the bad host's error closed by Return left Add Server up, modal, answering no key. Where
// the manager leaves it to the program, the keys go straight to the dialog below.
TEST_F(DesktopTest, ClosingADialogGivesTheKeysBackToTheDialogItWasOpenedOver)
{
    useDesktop(PrivateDesktop::Bare);
    mHome.writeSettings("mainwin 820x600+100+100\nfilter all\n");
    for (bool xfwm : {true, false}) {
        SCOPED_TRACE(xfwm ? "the manager focuses the main window" : "the manager leaves it");
        ASSERT_TRUE(mDesktop->frameWindows(xfwm ? std::vector<std::string>{"focus=new",
                                                                           "focusback=top"}
                                                : std::vector<std::string>{}));
        restart();
        focusMainWindow();
        Widget shell = mWin->baseWidget();
        Display *display = XtDisplay(shell);
        click(child("*add"));
        Widget add = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            add = dialogShell(shell, "*AddDialog");
            return viewable(add) && focusedIn(add);
        }, 3000)) << "Add Server did not take the keys";
        bool mainFocused = false;
        XtAddEventHandler(shell, FocusChangeMask, False, &sNoteFocusIn, &mainFocused);
        typeText(display, "0.0.0.1");
        for (int round = 1; round <= 2; round++) {
            SCOPED_TRACE("round " + std::to_string(round));
            Widget error = nullptr;
            answerErrorByKey(display, &error);
            typeKey(display, XK_Return);    // OK: the error comes, and waits for its answer
            ASSERT_TRUE(pumpUntil([&] { return error && !viewable(error); }, 5000))
                << "the error never had the keys";
            quiet();                        // the manager has had its say
            EXPECT_TRUE(focusedIn(add)) << "Add Server did not get the keys back";
        }
        XtRemoveEventHandler(shell, FocusChangeMask, False, &sNoteFocusIn, &mainFocused);
        EXPECT_TRUE(xfwm || !mainFocused) << "the keys went by the main window";
        typeKey(display, XK_Escape);
        EXPECT_TRUE(pumpUntil([&] { return !viewable(add); }, 3000)) << "Escape left Add up";
    }
}

// The rule over any run of the player's doings, under a manager like xfwm4's and one that
// leaves the focus to the programs: what opens on its own never moves the keyboard; while
// another program has it, the keys typed reach that program and close nothing of Vireo's;
// the dialog his click opens has it; coming back to Vireo, he types into its modal dialog.
TEST_F(DesktopTest, OverAnyRunOfStepsOnlyThePlayerMovesTheKeyboard)
{
    useDesktop(PrivateDesktop::Bare);
    mHome.writeSettings("mainwin 820x600+100+100\nfilter all\n");
    const std::vector<std::vector<std::string>> managers = {{"focus=new", "focusback=top"}, {}};
    for (unsigned seed = 1; seed <= 2; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(mDesktop->frameWindows(managers[seed - 1]));
        restart();
        OtherProgram other;
        Widget shell = mWin->baseWidget();
        Display *display = XtDisplay(shell);
        auto up = [&](const char *name) { return viewable(dialogShell(shell, name)); };
        auto modalUp = [&] { return up("*AboutDialog") || up("*AddDialog"); };
        ASSERT_TRUE(pumpUntil([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(display, other.window(), &a) && a.map_state == IsViewable;
        }, 3000));
        std::mt19937 random(seed);
        for (int step = 0; step < 20; step++) {
            Window before = inputFocus(display);
            bool elsewhere = before == other.window();
            int keys = other.keysTyped();
            int action = (int)(random() % 5);
            SCOPED_TRACE("step " + std::to_string(step) + " action " + std::to_string(action));
            switch (action) {
            case 0:             // the player clicks into the other program
                XSetInputFocus(display, other.window(), RevertToParent, CurrentTime);
                break;
            case 1:             // ... or back into Vireo's main window
                XSetInputFocus(display, XtWindow(shell), RevertToParent, CurrentTime);
                break;
            case 2:             // a dialog opens on its own
                MainWin::aboutCB(nullptr, mWin, nullptr);
                break;
            case 3:             // the player clicks the Add tool, where Vireo has the keys
                if (focusedIn(shell) && !modalUp())
                    click(child("*add"));
                break;
            default:
                typeKey(display, XK_Escape);
                break;
            }
            quiet();
            Window after = inputFocus(display);
            if (action == 2 || (elsewhere && action != 1)) {
                EXPECT_EQ(after, before) << "the keyboard moved";
            }
            if (elsewhere && action == 4) {
                EXPECT_EQ(other.keysTyped(), keys + 1);
            }
            if (action == 3 && up("*AddDialog") && !up("*AboutDialog")) {
                EXPECT_TRUE(focusedIn(dialogShell(shell, "*AddDialog")));
            }
            if (action == 1 && elsewhere && modalUp()) {
                const char *modal = up("*AboutDialog") ? "*AboutDialog" : "*AddDialog";
                EXPECT_TRUE(focusedIn(dialogShell(shell, modal))) << "back, he types into it";
            }
        }
    }
}

// Only the player's key or button, while the program answers it, opens a dialog that takes
// the keyboard: not one answered before a timer fires, nor one whose callback waits on a
// dialog meanwhile.
TEST_F(DesktopTest, OnlyThePlayersInputBeingAnsweredOpensADialogThatTakesTheKeys)
{
    startFramed({});
    Widget shell = mWin->baseWidget();
    auto aboutsUserTime = [&] {
        MainWin::aboutCB(nullptr, mWin, nullptr);
        Widget about = dialogShell(shell, "*AboutDialog");
        long time = userTime(about);
        XtUnmanageChild(child("*AboutDialog"));
        return time;
    };
    click(mWin->serverGrid());
    quiet();
    EXPECT_EQ(aboutsUserTime(), 0) << "after a click";

    long during = -1;
    std::function<void()> aboutDuringTheWait = [&] {
        Widget posted = gErrorDialog->lastPostedDialog();
        if (!posted || !viewable(XtParent(posted))) {
            fwtest::later(20, aboutDuringTheWait);
            return;
        }
        during = aboutsUserTime();
        fwtest::press(posted, fwtest::OK);
    };
    fwtest::later(20, aboutDuringTheWait);
    click(child("*find"));          // "Unimplemented feature.", waited on
    ASSERT_TRUE(pumpUntil([&] { return during != -1; }, 5000));
    EXPECT_EQ(during, 0) << "while a dialog the click opened waits";
}

// The error about the file chosen comes once the file dialog's wait is over: it answers the
// player's OK as much as the file dialog answered his click.
TEST_F(DesktopTest, AnErrorAfterAWaitThePlayerEndedTakesTheKeys)
{
    startFramed({"focus=new"});
    focusMainWindow();
    Display *display = XtDisplay(mWin->baseWidget());
    Widget error = nullptr;
    std::function<void()> chooseFile = [&] {
        Widget box = gFileSelectionDialog->lastPostedDialog();
        if (!box || !viewable(XtParent(box)) || !focusedIn(XtParent(box))) {
            fwtest::later(20, chooseFile);
            return;
        }
        XmTextFieldSetString(XmFileSelectionBoxGetChild(box, XmDIALOG_TEXT),
                             (char *)"/nonexistent/servers.txt");
        answerErrorByKey(display, &error);
        typeKey(display, XK_Return);
    };
    fwtest::later(20, chooseFile);
    click(child("*load"));
    ASSERT_TRUE(pumpUntil([&] { return error && !viewable(error); }, 8000))
        << "the error never had the keys";
    EXPECT_NE(userTime(error), 0) << "mapped as if it opened on its own";
}

// Another client unmapped the dialog between the check that it was up and the focus request:
// the BadMatch that came back ended the program.
TEST_F(DesktopTest, AFocusRequestThatMeetsADialogTakenDownIsDropped)
{
    useDesktop(PrivateDesktop::Bare);
    restart();
    MainWin::aboutCB(nullptr, mWin, nullptr);
    Widget about = dialogShell(mWin->baseWidget(), "*AboutDialog");
    ASSERT_TRUE(pumpUntil([&] { return viewable(about); }, 3000));
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    VkDesktop::focusOnInput(about, CurrentTime, [&] {
        XUnmapWindow(other, XtWindow(about));
        XSync(other, False);
    });
    XCloseDisplay(other);
    EXPECT_FALSE(focusedIn(about));
}

// With no manager running, another client set frame extents on the window: the window moved
// itself by them and saved a place off by as much.
TEST_F(DesktopTest, FrameExtentsCountOnlyWhileAManagerRuns)
{
    useDesktop(PrivateDesktop::Bare);
    mHome.writeSettings("mainwin 820x600+300+300\nfilter all\n");
    restart();
    Display *display = XtDisplay(mWin->baseWidget());
    Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, DefaultRootWindow(display), supporting, XA_WINDOW, 32,
                    PropModeReplace, (unsigned char *)&gone, 1);
    XChangeProperty(display, gone, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&gone, 1);
    XDestroyWindow(display, gone);      // a manager that went left its name behind
    long sides[4] = {256, 256, 256, 256};
    XChangeProperty(display, XtWindow(mWin->baseWidget()),
                    XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, (unsigned char *)sides, 4);
    quiet();
    EXPECT_EQ(saved(), "820x600+300+300");
    // A live window of some client's, named on the root, that names another.
    Window someone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Window root = DefaultRootWindow(display);
    XChangeProperty(display, root, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&someone, 1);
    XChangeProperty(display, someone, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&root, 1);
    EXPECT_EQ(saved(), "820x600+300+300") << "a window that does not name itself";
}

// Properties of the right type in 16-bit items were read as longs, past their end.
TEST_F(DesktopTest, DesktopPropertiesOfShortItemsAreNotRead)
{
    startFramed({"extents=0"});
    Widget shell = mWin->baseWidget();
    Display *display = XtDisplay(shell);
    std::string walked = saved();
    setShorts(display, XtWindow(shell), "_NET_FRAME_EXTENTS", XA_CARDINAL, {40, 40, 40, 40});
    setShorts(display, frameOf(display, XtWindow(shell)), "__SWM_VROOT", XA_WINDOW, {1});
    setShorts(display, XtWindow(shell), "_NET_WM_STATE", XA_ATOM,
              {(short)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
               (short)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)});
    EXPECT_EQ(saved(), walked);
    VkDesktop::askSize(shell, 700, 500);
    quiet();
    EXPECT_EQ(saved(), "700x500" + walked.substr(walked.find('+'))) << "taken as maximized";
}

// Counted from the right edge, the place has no frame shift measured; under a manager that
// tells no extents, the frame the player sees is where the window stands.
TEST_F(DesktopTest, APlaceFromTheRightEdgeIsSavedWhereTheFrameShows)
{
    useDesktop(PrivateDesktop::Bare);
    ASSERT_TRUE(mDesktop->frameWindows({"extents=0"}));
    static char program[] = "vireo", option[] = "-geometry", value[] = "640x400-318+100";
    static char *argv[] = {program, option, value, nullptr};
    static int argc = 3;
    new App("Vireo", &argc, argv);
    mHome.writeSettings("mainwin 820x600+100+100\nfilter all\n");
    restart();
    int x = 0, y = 0, width = 0, height = 0;
    frame(&x, &y, &width, &height);
    EXPECT_EQ(saved(), sizeText() + "+" + std::to_string(x) + "+" + std::to_string(y));
    restart();
    int againX = 0, againY = 0;
    frame(&againX, &againY, &width, &height);
    EXPECT_EQ(againX, x);
    EXPECT_EQ(againY, y);
}

// Window names from resources and servers: a Latin-1 title whose last byte starts a UTF-8
// sequence was read past its end; overlong forms and surrogates passed as UTF-8.
TEST(WindowNameTest, OnlyValidUtf8IsKeptAndTheRestIsReadAsLatin1)
{
    std::unique_ptr<char, decltype(&free)> cafe(strdup("Caf\xe9"), &free);
    EXPECT_EQ(VkDesktop::utf8(cafe.get()), "Caf\xc3\xa9");
    EXPECT_EQ(VkDesktop::utf8("\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xae"), "\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xae");
    EXPECT_EQ(VkDesktop::utf8("\xc0\xaf"), "\xc3\x80\xc2\xaf");              // overlong "/"
    EXPECT_EQ(VkDesktop::utf8("\xed\xa0\x80"), "\xc3\xad\xc2\xa0\xc2\x80");   // a surrogate
    EXPECT_EQ(VkDesktop::utf8("\xf4\x90\x80\x80"), "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80");
    EXPECT_EQ(VkDesktop::utf8("\xf5\x80\x80\x80"), "\xc3\xb5\xc2\x80\xc2\x80\xc2\x80");
    EXPECT_EQ(VkDesktop::utf8("\xe2\x82"), "\xc3\xa2\xc2\x82");     // cut short at the end
}

// A right-click as the mouse gives it, press and release a moment apart: the program's first
// pop-up was made and drawn while the button was down, and the release took it away again.
TEST_F(DesktopTest, TheFirstPopupStaysUpAfterAClick)
{
    useDesktop(PrivateDesktop::Bare);
    mHome.writeSettings("mainwin 820x600+100+100\nfilter all\nserver 127.0.0.1:26001 0\n"
                        "server 127.0.0.1:26002 0\n");
    restart();
    quiet();
    Widget grid = mWin->serverGrid();
    Display *display = XtDisplay(grid);
    XRectangle cell = {0, 0, 0, 0};
    ASSERT_EQ(XmLGridRowColumnToXY(grid, XmCONTENT, 1, XmCONTENT, 0, False, &cell), 0);
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, XtWindow(grid), DefaultRootWindow(display),
                          cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, Button3, True, CurrentTime);
    XFlush(display);
    Widget menu = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        menu = XtNameToWidget(mWin->baseWidget(), "*popupMenu");
        return menu && viewable(XtParent(menu));
    }, 3000)) << "the press posted no menu";
    XTestFakeButtonEvent(display, Button3, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(pumpUntil([&] { return !XtAppPending(XtWidgetToApplicationContext(menu)); },
                          3000));
    EXPECT_TRUE(viewable(XtParent(menu))) << "the click's release took the menu away";
    EXPECT_EQ(mWin->selectedCount(), 1);
    XtUnmanageChild(menu);
}

// sway refuses a size without a word: the raise to the least waited the toolkit's wmTimeout
// (5 s) for an answer, the window frozen and the bottom pane over the status line.
TEST_F(DesktopTest, ARaiseATilerLeavesUnansweredHoldsNothing)
{
    useDesktop(PrivateDesktop::Bare);
    ASSERT_TRUE(mDesktop->holdWindowsAt(1000, 200, 0, true));
    mHome.writeSettings("mainwin 820x600+100+100\nshowinfo true\nfilter all\n");
    Clock::time_point started = Clock::now();
    mWin = showWindow();
    EXPECT_TRUE(harness::settle(mWin->baseWidget(), 250));
    EXPECT_LT(msBetween(started, Clock::now()), 4000);
    Widget status = child("*statusForm");
    Position top = 0;
    Dimension height = 0, shellHeight = 0;
    XtVaGetValues(status, XmNy, &top, XmNheight, &height, nullptr);
    XtVaGetValues(mWin->baseWidget(), XmNheight, &shellHeight, nullptr);
    EXPECT_EQ(shellHeight, 200);
    Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(XtDisplay(status), XtWindow(status), XtWindow(mWin->baseWidget()), 0,
                          height, &x, &y, &child);
    EXPECT_LE(y, 200) << "the status line's foot is below the window's";
}

// sway tiles a window that says no type; it floats a dialog over its window.
TEST_F(DesktopTest, WindowsSayWhatTheyAreAndTheirNamesInUtf8)
{
    useDesktop(PrivateDesktop::Bare);
    mWin = showWindow();
    mWin->setTitle("Vireo 1.1 \xe9t\xe9");         // Latin-1, as WM_NAME's STRING is
    Widget shell = mWin->baseWidget();
    EXPECT_EQ(windowType(shell), "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(textProperty(shell, "_NET_WM_NAME", "UTF8_STRING"), "Vireo 1.1 \xc3\xa9t\xc3\xa9");
    EXPECT_FALSE(textProperty(shell, "_NET_WM_ICON_NAME", "UTF8_STRING").empty());

    MainWin::aboutCB(nullptr, mWin, nullptr);
    Widget about = XtParent(child("*AboutDialog"));
    ASSERT_TRUE(pumpUntil([&] { return viewable(about); }, 3000));
    EXPECT_EQ(windowType(about), "_NET_WM_WINDOW_TYPE_DIALOG");
    char *title = nullptr;
    XtVaGetValues(about, XmNtitle, &title, nullptr);
    EXPECT_EQ(textProperty(about, "_NET_WM_NAME", "UTF8_STRING"), title);

    Widget error = XtParent(gErrorDialog->post("Could not open specified file.", nullptr, nullptr,
                                               nullptr, nullptr, nullptr, mWin));
    ASSERT_TRUE(pumpUntil([&] { return viewable(error); }, 3000));
    EXPECT_EQ(windowType(error), "_NET_WM_WINDOW_TYPE_DIALOG");
}
