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
// that saves the settings and ends the program (displayLost.cpp).
void MainWin::takeUpdateEvents()
{
    Display *display = XtDisplay(baseWidget());
    if (XQLength(display) == 0 && !readable(ConnectionNumber(display)))
        return;
    XEvent event;
    while (mUpdateEnd == End_None
           && XCheckIfEvent(display, &event, &MainWin::sIsUpdateEvent, (XPointer)this))
        takeUpdateEvent(&event);
}

// The events the update looks at: the player's input, exposures, and the manager's close.
// Everything else waits in the queue for the event loop.
Bool MainWin::sIsUpdateEvent(Display *, XEvent *event, XPointer clientData)
{
    MainWin *win = reinterpret_cast<MainWin *>(clientData);
    switch (event->type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case Expose:
    case GraphicsExpose:
    case NoExpose:
        return True;
    case ClientMessage:
        return VkDesktop::isCloseRequest(event, XtWindow(win->baseWidget()), win->mCloseAtoms);
    default:
        return False;
    }
}

// Other input is dropped: a click or a key kept for later would run its command after the
// update, on a window the player saw frozen when he gave it.
void MainWin::takeUpdateEvent(XEvent *event)
{
    switch (event->type) {
    case Expose:
    case GraphicsExpose:
    case NoExpose:
        XtDispatchEvent(event);     // the window is drawn while it waits
        break;
    case ClientMessage:
        mUpdateClose = *event;
        mUpdateEnd = End_Quit;
        break;
    case KeyPress:
        if (XLookupKeysym(&event->xkey, 0) == XK_Escape)
            mUpdateEnd = End_Stop;
        break;
    default:
        if (isStopPress(event))
            mUpdateEnd = End_Stop;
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
