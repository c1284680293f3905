// displayLost.cpp - MainWin when the display goes away under it (a logout, the X server
// ending), or an X error ends it: the settings are saved all the same.
#include "browser/mainwin.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

MainWin *MainWin::sSessionWindow = nullptr;

void MainWin::saveWhenDisplayLost()
{
    sSessionWindow = this;
    XSetIOErrorHandler(&MainWin::sDisplayLost);
    XSetErrorHandler(&MainWin::sFatalXError);
}

// Xlib ends the program once this returns, and every later request would come back here:
// so the settings are written from what the window holds, with no call to the display.
int MainWin::sDisplayLost(Display *display)
{
    static bool lost = false;
    if (!lost) {
        lost = true;
        fprintf(stderr, "Vireo: X connection to %s broken\n", DisplayString(display));
        if (sSessionWindow)
            sSessionWindow->saveWithoutDisplay();
    }
    fflush(nullptr);
    _exit(1);
}

// An X error that comes this far ends the program, as Xlib's own handler would: one on the
// window itself when another client took it away, say. The settings are saved first, from
// what the window holds: a handler must not call the display.
int MainWin::sFatalXError(Display *display, XErrorEvent *error)
{
    char what[128] = "", request[128] = "", code[16];
    XGetErrorText(display, error->error_code, what, sizeof what);
    snprintf(code, sizeof code, "%d", error->request_code);
    XGetErrorDatabaseText(display, "XRequest", code, code, request, sizeof request);
    fprintf(stderr, "Vireo: X error %s on 0x%lx (request %s)\n", what, error->resourceid,
            request);
    if (sSessionWindow)
        sSessionWindow->saveWithoutDisplay();
    fflush(nullptr);
    _exit(1);
}

void MainWin::saveWithoutDisplay()
{
    if (!mSettingsRead)
        return;             // writing what it holds now would lose the file
    mDisplayGone = true;
    writeSettings();
}
