// desktop_fixture.h - the fixture of the tests of the main window on a desktop of their
// own, bare or under a window manager: starts from the saved file, the frame, what is saved.
// Include <gtest/gtest.h> before this header.
#ifndef VIREO_TESTS_BROWSER_DESKTOP_FIXTURE_H
#define VIREO_TESTS_BROWSER_DESKTOP_FIXTURE_H

#include "tests/browser/desktop.h"
#include "tests/browser/mainwin_harness.h"
#include "tests/framework/fwtest.h"

#include <Xm/Xm.h>

#include <memory>
#include <string>
#include <vector>

// The size and place a settings text saves ("820x600+100+100"); empty when none.
inline std::string savedGeometry(const std::string &settings)
{
    size_t at = settings.find("mainwin ");
    return at == std::string::npos ? "" : settings.substr(at + 8, settings.find('\n', at) - at - 8);
}

class DesktopTest : public ::testing::Test {
protected:
    Widget child(const char *name) { return XtNameToWidget(mWin->baseWidget(), name); }
    void useDesktop(harness::PrivateDesktop::Manager manager)
    {
        mDesktop = std::make_unique<harness::PrivateDesktop>(manager);
        ASSERT_TRUE(mDesktop->ready()) << "no private display (scripts/deps.sh installs "
                                          "Xvfb and openbox)";
    }
    // A new start from the saved file; the old window goes once the new one is up.
    void restart()
    {
        harness::TestWin *old = mWin;
        mWin = harness::showWindow();
        delete old;
        settle();
    }
    void quiet() { EXPECT_TRUE(harness::settle(mWin->baseWidget(), 250)); }
    // A start from "mainwin 820x600+100+100" under the suite's framing manager, as options
    // say ("focus=new", "extents=0"...).
    void startFramed(const std::vector<std::string> &manager)
    {
        useDesktop(harness::PrivateDesktop::Bare);
        ASSERT_TRUE(mDesktop->frameWindows(manager));
        mHome.writeSettings("mainwin 820x600+100+100\nfilter all\n");
        restart();
    }
    // The keyboard to the main window, as a manager gives it on a click there.
    void focusMainWindow()
    {
        Widget shell = mWin->baseWidget();
        XSetInputFocus(XtDisplay(shell), XtWindow(shell), RevertToParent, CurrentTime);
        quiet();
    }
    // The manager frames the window and tells it where it is: events until it has.
    void settle()
    {
        Display *display = XtDisplay(mWin->baseWidget());
        Window window = XtWindow(mWin->baseWidget());
        harness::pumpUntil([&] { return harness::frameOf(display, window) != window; }, 3000);
        quiet();
    }
    // The frame window's outer corner and size (the window's own without a manager).
    void frame(int *x, int *y, int *width, int *height)
    {
        harness::frameBox(XtDisplay(mWin->baseWidget()), XtWindow(mWin->baseWidget()), x, y,
                          width, height);
    }
    // The manager's frame comes to stand whole on the screen, soon.
    void expectFrameWholeOnTheScreen()
    {
        Screen *screen = XtScreen(mWin->baseWidget());
        int x = 0, y = 0, width = 0, height = 0;
        EXPECT_TRUE(harness::pumpUntil([&] {
            frame(&x, &y, &width, &height);
            return x >= 0 && y >= 0 && x + width <= WidthOfScreen(screen) &&
                   y + height <= HeightOfScreen(screen);
        }, 3000)) << width << "x" << height << "+" << x << "+" << y << " on the screen";
    }
    void size(Dimension *width, Dimension *height)
    {
        XtVaGetValues(mWin->baseWidget(), XmNwidth, width, XmNheight, height, nullptr);
    }
    std::string sizeText()
    {
        Dimension width = 0, height = 0;
        size(&width, &height);
        return std::to_string(width) + "x" + std::to_string(height);
    }
    std::string saved()
    {
        EXPECT_TRUE(mWin->writeSettings());
        return savedGeometry(mHome.readSettings());
    }

    fwtest::Watchdog                         mWatchdog{30};
    harness::TempHome                        mHome;
    harness::TestWin                        *mWin = nullptr;
    std::unique_ptr<harness::PrivateDesktop> mDesktop;
};

#endif // VIREO_TESTS_BROWSER_DESKTOP_FIXTURE_H
