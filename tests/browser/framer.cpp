// framer.cpp - a reparenting window manager for the tests, playing the parts of the managers
// whose frames are not what they seem: a frame window with invisible resize borders around
// the frame the player sees (mutter's), told or not in _NET_FRAME_EXTENTS (weston's Xwayland
// tells nothing), and frames kept inside a desktop window larger than the screen (a virtual
// root). It puts the visible frame's corner where a window asks to stand, as the default
// gravity asks. By itself it never sets the focus: a new window, a dialog after a menu too,
// keeps none until the program gives it. With focus=new it focuses a window it maps unless
// the window's _NET_WM_USER_TIME is 0 (mutter, kwin, xfwm4); with focusback=top it gives
// the focus to the top-level window at the end of a transient's WM_TRANSIENT_FOR chain
// when the transient goes (xfwm4, and fluxbox for some dialogs).
// usage: framer DISPLAY [title=N] [border=N] [invisible=N] [extents=0|1]
//                       [desktop=WxH] [vroot=0|1] [focus=new] [focusback=top]
// prints "framing" once it manages the display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

int sTitle = 20, sBorder = 1, sInvisible = 0;
bool sExtents = true, sVirtualRoot = false, sFocusNew = false, sFocusBackTop = false;
int sDesktopWidth = 0, sDesktopHeight = 0;
Window sParent = None;                  // where frames stand: the root or the desktop
std::map<Window, Window> sFrames;       // client -> frame

// What the frame window adds on each side: the visible frame and the invisible borders.
int left() { return sInvisible + sBorder; }
int top() { return sInvisible + sTitle; }
int across() { return 2 * (sInvisible + sBorder); }
int down() { return 2 * sInvisible + sTitle + sBorder; }

void tell(Display *display, Window client, Window frame)
{
    Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), left(), top(), &x, &y,
                          &child);
    XWindowAttributes a;
    XGetWindowAttributes(display, client, &a);
    XEvent told = {};
    told.xconfigure.type = ConfigureNotify;
    told.xconfigure.event = client;
    told.xconfigure.window = client;
    told.xconfigure.x = x;
    told.xconfigure.y = y;
    told.xconfigure.width = a.width;
    told.xconfigure.height = a.height;
    told.xconfigure.above = None;
    XSendEvent(display, client, False, StructureNotifyMask, &told);
}

// The visible frame's corner at (x, y) on the root.
void place(Display *display, Window frame, int x, int y, int width, int height)
{
    int originX = 0, originY = 0;
    Window child = None;
    XTranslateCoordinates(display, sParent, DefaultRootWindow(display), 0, 0, &originX,
                          &originY, &child);
    XMoveResizeWindow(display, frame, x - sInvisible - originX, y - sInvisible - originY,
                      (unsigned)(width + across()), (unsigned)(height + down()));
}

void frame(Display *display, Window client)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, client, &a) || a.override_redirect)
        return;
    Window frame = XCreateSimpleWindow(display, sParent, 0, 0, 1, 1, 0, 0, 0x808080);
    XSelectInput(display, frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XAddToSaveSet(display, client);
    XSetWindowBorderWidth(display, client, 0);
    XReparentWindow(display, client, frame, left(), top());
    place(display, frame, a.x, a.y, a.width, a.height);
    sFrames[client] = frame;
    if (sExtents) {
        long sides[4] = {sBorder, sBorder, sTitle, sBorder};
        XChangeProperty(display, client, XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                        XA_CARDINAL, 32, PropModeReplace, (unsigned char *)sides, 4);
    }
}

// EWMH: a user time of 0 asks the manager to leave the focus where it is.
bool wantsFocus(Display *display, Window client)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, client, XInternAtom(display, "_NET_WM_USER_TIME", False), 0, 1,
                       False, XA_CARDINAL, &actual, &format, &count, &after, &data);
    bool zero = data && format == 32 && count == 1 && ((long *)data)[0] == 0;
    XFree(data);
    return !zero;
}

void focusTop(Display *display, Window transient)
{
    Window top = transient, above = None;
    for (int hops = 0; hops < 8 && XGetTransientForHint(display, top, &above) && above; hops++)
        top = above;
    XWindowAttributes a;
    if (top != transient && XGetWindowAttributes(display, top, &a) && a.map_state == IsViewable)
        XSetInputFocus(display, top, RevertToParent, CurrentTime);
}

void configure(Display *display, const XConfigureRequestEvent &asked)
{
    auto framed = sFrames.find(asked.window);
    if (framed == sFrames.end()) {
        XWindowChanges changes = {asked.x, asked.y, asked.width, asked.height, 0, None, 0};
        XConfigureWindow(display, asked.window,
                         asked.value_mask & (CWX | CWY | CWWidth | CWHeight), &changes);
        return;
    }
    XWindowAttributes a;
    XGetWindowAttributes(display, asked.window, &a);
    int width = asked.value_mask & CWWidth ? asked.width : a.width;
    int height = asked.value_mask & CWHeight ? asked.height : a.height;
    Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(display, framed->second, DefaultRootWindow(display), sInvisible,
                          sInvisible, &x, &y, &child);
    if (asked.value_mask & CWX)
        x = asked.x;
    if (asked.value_mask & CWY)
        y = asked.y;
    XResizeWindow(display, asked.window, (unsigned)width, (unsigned)height);
    place(display, framed->second, x, y, width, height);
    tell(display, asked.window, framed->second);
}

void forget(Display *display, Window client)
{
    auto framed = sFrames.find(client);
    if (framed == sFrames.end())
        return;
    XDestroyWindow(display, framed->second);
    sFrames.erase(framed);
}

void announce(Display *display)
{
    Window root = DefaultRootWindow(display);
    Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, root, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&check, 1);
    XChangeProperty(display, check, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&check, 1);
}

void makeDesktop(Display *display)
{
    Window root = DefaultRootWindow(display);
    sParent = root;
    if (sDesktopWidth <= 0 || sDesktopHeight <= 0)
        return;
    sParent = XCreateSimpleWindow(display, root, 0, 0, (unsigned)sDesktopWidth,
                                  (unsigned)sDesktopHeight, 0, 0, 0x406080);
    if (sVirtualRoot)
        XChangeProperty(display, sParent, XInternAtom(display, "__SWM_VROOT", False),
                        XA_WINDOW, 32, PropModeReplace, (unsigned char *)&sParent, 1);
    XMapWindow(display, sParent);
}

void readOptions(int argc, char **argv)
{
    for (int i = 2; i < argc; i++) {
        const char *value = strchr(argv[i], '=');
        if (!value)
            continue;
        value++;
        if (strncmp(argv[i], "title=", 6) == 0)
            sTitle = atoi(value);
        else if (strncmp(argv[i], "border=", 7) == 0)
            sBorder = atoi(value);
        else if (strncmp(argv[i], "invisible=", 10) == 0)
            sInvisible = atoi(value);
        else if (strncmp(argv[i], "extents=", 8) == 0)
            sExtents = atoi(value) != 0;
        else if (strncmp(argv[i], "vroot=", 6) == 0)
            sVirtualRoot = atoi(value) != 0;
        else if (strcmp(argv[i], "focus=new") == 0)
            sFocusNew = true;
        else if (strcmp(argv[i], "focusback=top") == 0)
            sFocusBackTop = true;
        else if (strncmp(argv[i], "desktop=", 8) == 0)
            sscanf(value, "%dx%d", &sDesktopWidth, &sDesktopHeight);
    }
}

// Windows go while the manager acts on them, as with any manager: it goes on.
int sIgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    readOptions(argc, argv);
    Display *display = XOpenDisplay(argv[1]);
    if (!display)
        return 1;
    XSelectInput(display, DefaultRootWindow(display),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);      // another manager makes this fail, and the program end
    XSetErrorHandler(&sIgnoreError);
    makeDesktop(display);
    announce(display);
    XSync(display, False);
    printf("framing\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            Window client = event.xmaprequest.window;
            if (!sFrames.count(client))
                frame(display, client);
            if (sFrames.count(client))
                XMapWindow(display, sFrames[client]);
            XMapWindow(display, client);
            if (sFrames.count(client))
                tell(display, client, sFrames[client]);
            if (sFocusNew && wantsFocus(display, client))
                XSetInputFocus(display, client, RevertToParent, CurrentTime);
        } else if (event.type == ConfigureRequest) {
            configure(display, event.xconfigurerequest);
        } else if (event.type == UnmapNotify && sFrames.count(event.xunmap.window) &&
                   event.xunmap.event != DefaultRootWindow(display)) {
            XUnmapWindow(display, sFrames[event.xunmap.window]);
            if (sFocusBackTop)
                focusTop(display, event.xunmap.window);
        } else if (event.type == DestroyNotify) {
            forget(display, event.xdestroywindow.window);
        }
        XFlush(display);
    }
}
