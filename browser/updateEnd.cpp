// updateEnd.cpp - MainWin's list update while it waits for its sources: it still answers
// the ways a player ends it (Stop, Esc, the manager's close, a signal, a display gone).
#include "browser/mainwin.h"

#include "browser/app.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>

namespace {

bool readable(int fd)
{
    struct pollfd p = {fd, POLLIN, 0};
    return fd >= 0 && poll(&p, 1, 0) > 0;
}

} // namespace

// The update reads its sources inside one callback, so the event loop is away meanwhile:
// the waits watch what the loop would have.
FetchWatch MainWin::updateWatch()
{
    FetchWatch watch;
    if (App::quitSignalFd() >= 0)
        watch.wakeFds.push_back(App::quitSignalFd());
    if (baseWidget() && XtIsRealized(baseWidget())) {
        mCloseAtoms = VkDesktop::closeProtocols(XtDisplay(baseWidget()));
        watch.wakeFds.push_back(ConnectionNumber(XtDisplay(baseWidget())));
    }
    watch.askedToEnd = [this] { return updateAskedToEnd(); };
    return watch;
}

// A signal's byte stays in the pipe: the event loop quits on it once the update is over,
// as it would at any other time.
bool MainWin::updateAskedToEnd()
{
    if (mUpdateEnd == End_None && readable(App::quitSignalFd()))
        mUpdateEnd = End_Quit;
    if (mUpdateEnd == End_None && baseWidget() && XtIsRealized(baseWidget()))
        takeUpdateEvents();
    return mUpdateEnd != End_None;
}

// Reading the connection is also what finds the display gone: Xlib then calls the handler
// that saves the settings and ends the program (displayLost.cpp). Every event is taken, so
// that nothing piles up in the queue while the update holds the loop, however much other
// clients send; only those there now, so that a flood cannot hold the update itself. What
// follows the event that ends the update is left for the loop.
void MainWin::takeUpdateEvents()
{
    Display *display = XtDisplay(baseWidget());
    if (XQLength(display) == 0 && !readable(ConnectionNumber(display)))
        return;
    for (int n = XEventsQueued(display, QueuedAfterReading); n > 0 && mUpdateEnd == End_None;
         n--) {
        XEvent event;
        XNextEvent(display, &event);
        takeUpdateEvent(&event);
    }
}

// The player's input is dropped, but for what ends the update: a click or a key kept for
// later would run its command after the update, on a window the player saw frozen when he
// gave it. The rest goes where the loop would send it: the window is drawn, follows its
// manager and answers other clients while it waits.
void MainWin::takeUpdateEvent(XEvent *event)
{
    switch (event->type) {
    case KeyPress:
        if (XLookupKeysym(&event->xkey, 0) == XK_Escape)
            mUpdateEnd = End_Stop;
        break;
    case ButtonPress:
        if (isStopPress(event))
            mUpdateEnd = End_Stop;
        break;
    case KeyRelease:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
        break;
    case ClientMessage:
        if (VkDesktop::isCloseRequest(event, XtWindow(baseWidget()), mCloseAtoms)) {
            mUpdateClose = *event;
            mUpdateEnd = End_Quit;
            break;
        }
        XtDispatchEvent(event);
        break;
    default:
        XtDispatchEvent(event);
        break;
    }
}

// The close that ended the update goes to the event loop, which closes the window as it
// does at any other time.
void MainWin::handOnUpdateClose()
{
    if (mUpdateClose.type == ClientMessage)
        XPutBackEvent(XtDisplay(baseWidget()), &mUpdateClose);
    mUpdateClose = XEvent();
    mUpdateEnd = End_None;
}
