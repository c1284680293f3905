// place.cpp - MainWin's size and place on the screen: the one given on the command line,
// the one saved at quit, and the one it had before the window manager maximized it.
#include "browser/mainwin.h"

#include "browser/geometry.h"
#include "browser/settings.h"
#include "framework/VkApp.h"
#include "framework/VkDesktop.h"

#include <Xm/Xm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cassert>
#include <cstring>

// The manager sets a maximized window's size and its state one after the other; the window
// is looked at once both have come.
static const unsigned long PlaceSettleMs = 120;

// ---- The size and place given

// -geometry, as App takes it from the command line: a resource of the application that no
// shell reads, so that only the main window sees it, checked.
const char *MainWin::givenGeometry()
{
    String geometry = nullptr;
    XtResource resource = {(char *)"givenGeometry", (char *)"GivenGeometry", XtRString,
                           sizeof(String), 0, XtRString, nullptr};
    XtGetApplicationResources(gApplication->baseWidget(), &geometry, &resource, 1, nullptr, 0);
    return geometry && *geometry ? geometry : nullptr;
}

// ---- The size and place now

// The corner of the frame as the player sees it. A place "+x+y" given at start puts that
// corner there, as the default gravity asks: so it is the place saved, and each session
// comes back where the last one ended. A manager that publishes its frame's extents says
// where that corner is; for one that does not, the frame window's own corner stands in, less
// what the manager was seen to add around the place asked at start (mFrameShift).
bool MainWin::frameCorner(int *x, int *y)
{
    Widget shell = baseWidget();
    VkDesktop::Box box;
    bool published = false;
    auto walked = [this](Window window) { walkedTo(window); };
    if (!XtIsRealized(shell) ||
        !VkDesktop::frameBox(XtDisplay(shell), XtWindow(shell), &box, &published, walked))
        return false;
    *x = box.x + (published ? 0 : mFrameShift.first);
    *y = box.y + (published ? 0 : mFrameShift.second);
    return true;
}

std::string MainWin::geometryNow()
{
    Dimension width = 0, height = 0;
    Position shellX = 0, shellY = 0;
    XtVaGetValues(baseWidget(), XmNwidth, &width, XmNheight, &height, XmNx, &shellX,
                  XmNy, &shellY, nullptr);
    int x = shellX, y = shellY;
    frameCorner(&x, &y);
    return formatGeometry(width, height, x, y);
}

// A maximized or full-screen window has the manager's size, not the user's.
bool MainWin::sizedByManager()
{
    Widget shell = baseWidget();
    return XtIsRealized(shell) && VkDesktop::sizedByManager(XtDisplay(shell), XtWindow(shell));
}

// The size and place to save: the window's own, or, while the manager has maximized it (or
// the display is gone), the one noted before, which the next start gives back.
std::string MainWin::geometryToSave()
{
    if (mDisplayGone)
        return mOwnGeometry;
    return sizedByManager() ? mOwnGeometry : geometryNow();
}

// ---- Following the window

void MainWin::watchPlace()
{
    mOwnGeometry = mGeometry;
    mFitFrame = true;
    XtAddEventHandler(baseWidget(), StructureNotifyMask, False, &MainWin::sPlaceEH, this);
}

void MainWin::sPlaceEH(Widget, XtPointer clientData, XEvent *event, Boolean *)
{
    static_cast<MainWin *>(clientData)->placeChanged(event);
}

void MainWin::placeChanged(const XEvent *event)
{
    if (event->type != ConfigureNotify && event->type != MapNotify &&
        event->type != ReparentNotify)
        return;
    if (mPlaceTimer)
        XtRemoveTimeOut(mPlaceTimer);
    mPlaceTimer = XtAppAddTimeOut(gApplication->appContext(), PlaceSettleMs,
                                  &MainWin::sPlaceTimerCB, this);
}

void MainWin::sPlaceTimerCB(XtPointer clientData, XtIntervalId *)
{
    MainWin *win = static_cast<MainWin *>(clientData);
    win->mPlaceTimer = 0;
    win->notePlace();
}

void MainWin::notePlace()
{
    if (mFitFrame)
        fitFrame();
    if (!sizedByManager())
        mOwnGeometry = geometryNow();
}

// The first time the manager frames the window: what it adds around the place asked, where
// it does not say so itself, and the frame fitted to the screen.
void MainWin::fitFrame()
{
    Widget shell = baseWidget();
    Display *display = XtDisplay(shell);
    XWindowAttributes attributes;
    if (!XtIsRealized(shell) || !XGetWindowAttributes(display, XtWindow(shell), &attributes) ||
        attributes.map_state != IsViewable)
        return;
    mFitFrame = false;
    VkDesktop::Box frame;
    bool published = false;
    if (!VkDesktop::frameBox(display, XtWindow(shell), &frame, &published))
        return;
    if (!published)
        measureFrameShift(frame);
    fitFrameToScreen(frame);
}

// A manager that publishes no extents may still put the corner the player sees, not its
// frame window's, at the place asked: weston's frame window carries its shadows around it.
// What it added is taken off every place saved after, so the next start asks the same
// place again. A place the manager did not keep (one it moved onto the screen) tells
// nothing, nor does one counted from the far edges.
void MainWin::measureFrameShift(const VkDesktop::Box &frame)
{
    WindowGeometry asked;
    std::string why;
    if (!readGeometry(mShellGeometry.c_str(), &asked, &why) ||
        (asked.mask & (XValue | YValue)) != (XValue | YValue) ||
        (asked.mask & (XNegative | YNegative)))
        return;
    Widget shell = baseWidget();
    int x = 0, y = 0;
    if (!VkDesktop::placeOnRoot(XtDisplay(shell), XtWindow(shell), &x, &y))
        return;
    if (frame.x <= asked.x && asked.x <= x && frame.y <= asked.y && asked.y <= y)
        mFrameShift = {asked.x - frame.x, asked.y - frame.y};
}

// A frame that reached past the screen's edges hid the title bar's buttons or the status
// line: one larger than the screen makes the window smaller by what it adds (never below
// the least, never larger), one that stands off the screen moves the window onto it. Later
// sizes and places are the player's. The requests go straight to the server: a manager that
// refuses them may say nothing, and the window must not wait for it.
void MainWin::fitFrameToScreen(const VkDesktop::Box &frame)
{
    Widget shell = baseWidget();
    int screenWidth = WidthOfScreen(XtScreen(shell)), screenHeight = HeightOfScreen(XtScreen(shell));
    Dimension width = 0, height = 0;
    XtVaGetValues(shell, XmNwidth, &width, XmNheight, &height, nullptr);
    int overWidth = frame.width - screenWidth, overHeight = frame.height - screenHeight;
    int fitWidth = overWidth > 0 ? std::max(mLeastWidth, width - overWidth) : width;
    int fitHeight = overHeight > 0 ? std::max(mLeastHeight, height - overHeight) : height;
    fitWidth = std::min(fitWidth, (int)width);
    fitHeight = std::min(fitHeight, (int)height);
    if (fitWidth != width || fitHeight != height)
        VkDesktop::askSize(shell, fitWidth, fitHeight);
    int frameWidth = frame.width - (width - fitWidth);
    int frameHeight = frame.height - (height - fitHeight);
    int x = std::max(0, std::min(frame.x, screenWidth - frameWidth));
    int y = std::max(0, std::min(frame.y, screenHeight - frameHeight));
    int cornerX = 0, cornerY = 0;
    if ((x != frame.x || y != frame.y) && frameCorner(&cornerX, &cornerY))
        VkDesktop::askPlace(shell, cornerX + x - frame.x, cornerY + y - frame.y);
}
