// VkDesktop.cpp - what the program tells and asks the window manager, by the desktop's
// conventions (ICCCM, EWMH).
#include "framework/VkDesktop.h"

#include "framework/VkDesktopP.h"

#include <Xm/Xm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace VkDesktop {

namespace {

// A frame adds a title bar, borders and perhaps shadows, far less than this on any side;
// an ancestor larger still is the desktop that frames stand in.
const int FrameSlack = 256;

using detail::ErrorTrap;
using detail::atom;
using detail::readLongs;

} // namespace

// ---- What VkDesktop's files share

namespace detail {

// The one trap in force, or null. A trap made while another is set leaves this pointer alone, so
// the inner trap does nothing and the outer one keeps deciding.
ErrorTrap *ErrorTrap::sTrap = nullptr;

ErrorTrap::ErrorTrap(Display *display, Window own)
{
    // A nested trap returns here with its members left at their defaults. Its destructor then
    // returns at once, because sTrap is not it.
    if (sTrap)
        return;
    sTrap = this;
    mDisplay = display;
    mOwn = own;
    // Only requests from the serial of the next request onward come under the trap. Errors of
    // requests made earlier, even if they are still buffered, still go to the previous handler.
    mFirst = NextRequest(display);
    mPrevious = XSetErrorHandler(&ErrorTrap::sHandler);
}

ErrorTrap::~ErrorTrap()
{
    if (sTrap != this)
        return;
    // Without the sync, errors of requests still waiting in the output buffer would arrive after
    // the previous handler is back, and would reach it.
    XSync(mDisplay, False);     // the errors of the trap's own requests come under it
    XSetErrorHandler(mPrevious);
    sTrap = nullptr;
}

int ErrorTrap::sHandler(Display *display, XErrorEvent *error)
{
    ErrorTrap *trap = sTrap;
    // The error is swallowed when it is on this display, comes from a request made since the trap
    // was set, and is not about own. For example, with own set to the walked window, a BadWindow
    // on a vanished frame is dropped, but one on the window itself goes on.
    if (trap && display == trap->mDisplay && error->serial >= trap->mFirst &&
        (trap->mOwn == None || error->resourceid != trap->mOwn))
        return 0;
    // With no previous handler to hand it to, the error is dropped and 0 is returned.
    XErrorHandler previous = trap ? trap->mPrevious : nullptr;
    return previous ? previous(display, error) : 0;
}

Atom atom(Display *display, const char *name)
{
    // With only_if_exists False the atom is created when missing. Each call is a round trip to the
    // server.
    return XInternAtom(display, name, False);
}

bool readLongs(Display *display, Window window, Atom property, Atom type, long *items,
               unsigned long count, unsigned long *got)
{
    Atom actual = None;
    int format = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    *got = 0;
    // Reads from offset 0, count 32-bit units at most, and deletes nothing. A property of another
    // type yields actual set to that type and no items.
    if (XGetWindowProperty(display, window, property, 0, (long)count, False, type, &actual,
                           &format, got, &after, &data) != Success)
        return false;
    // A property of the wrong type or format counts as absent, and got is set back to 0, so
    // callers that test got == n see nothing.
    bool read = data && actual == type && format == 32;
    // Xlib hands format-32 data back as an array of long, whatever the size of long, so each item
    // is copied as one long.
    for (unsigned long i = 0; read && i < *got && i < count; i++)
        items[i] = ((long *)data)[i];
    if (!read)
        *got = 0;
    XFree(data);
    return read;
}

bool viewable(Widget w)
{
    XWindowAttributes attributes;
    // IsViewable needs the window and every ancestor mapped. An unrealized widget is not viewable
    // and makes no request.
    return w && XtIsRealized(w) &&
           XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) &&
           attributes.map_state == IsViewable;
}

} // namespace detail

namespace {

bool isVirtualRoot(Display *display, Window window)
{
    long root = 0;
    unsigned long got = 0;
    // Any window that carries one window-typed __SWM_VROOT item is taken as a virtual root,
    // whatever window the item names.
    return readLongs(display, window, atom(display, "__SWM_VROOT"), XA_WINDOW, &root, 1, &got) &&
           got == 1;
}

bool outerSize(Display *display, Window window, int *width, int *height)
{
    Window root = None;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // The returned size adds the border on both sides. For example, 400x300 with a border of 1
    // gives 402x302.
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    *width = (int)(w + 2 * border);
    *height = (int)(h + 2 * border);
    return true;
}

// The window's outer box on the root, where it stands now.
bool ownBox(Display *display, Window window, Box *box)
{
    Window root = None;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // The x and y from XGetGeometry are relative to the parent, so they are replaced by the inside
    // corner on the root. Subtracting the border then gives the outer corner: an inside corner at
    // (100,50) with a border of 2 gives (98,48).
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth) ||
        !placeOnRoot(display, window, &x, &y))
        return false;
    *box = {x - (int)border, y - (int)border, (int)(w + 2 * border), (int)(h + 2 * border)};
    return true;
}

// The length of the UTF-8 sequence text starts with; 0 where none starts: overlong forms,
// surrogates and code points past U+10FFFF are no UTF-8. Bytes are read in order and the
// first that does not fit ends the look, so a terminating NUL is never passed.
int sequenceLength(const unsigned char *text)
{
    unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    // Lead bytes 0xc0, 0xc1 and 0xf5 and above can only start overlong forms or code points past
    // U+10FFFF, so they give 0.
    int length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
               : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
    // The second byte's range carries the rest of the rule. After 0xe0 or 0xf0 it must be high
    // enough not to be overlong. After 0xed it must stay below the surrogates, and after 0xf4
    // below U+110000. For example, "\xed\xa0\x80" fails, since 0xa0 > 0x9f.
    unsigned char low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    if (length == 0 || text[1] < low || text[1] > high)
        return 0;
    // Bytes after the second need only the 10xxxxxx pattern.
    for (int i = 2; i < length; i++) {
        if ((text[i] & 0xc0) != 0x80)
            return 0;
    }
    return length;
}

bool isUtf8(const char *text)
{
    // An empty string counts as UTF-8.
    for (const unsigned char *p = (const unsigned char *)text; *p;) {
        int length = sequenceLength(p);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

void setUtf8(Widget shell, const char *property, const char *text)
{
    Display *display = XtDisplay(shell);
    // Written with format 8 as UTF8_STRING, its length taken from the string, with no terminating
    // NUL.
    std::string value = utf8(text);
    XChangeProperty(display, XtWindow(shell), atom(display, property),
                    atom(display, "UTF8_STRING"), 8, PropModeReplace,
                    (const unsigned char *)value.data(), (int)value.size());
}

} // namespace

// ---- Names

// Text as UTF-8: kept when it is UTF-8 already, read as Latin-1 otherwise.
std::string utf8(const char *text)
{
    if (isUtf8(text))
        return text;
    std::string out;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        if (*p < 0x80) {
            out += (char)*p;
        } else {
            // A Latin-1 byte is the code point of the same value, written as two bytes. For
            // example, 0xe9 gives 0xc3 0xa9.
            out += (char)(0xc0 | (*p >> 6));
            out += (char)(0x80 | (*p & 0x3f));
        }
    }
    return out;
}

// ---- What the window is

void setWindowType(Widget shell, WindowType type)
{
    // The property needs a window, so realizing here creates one to set it on.
    if (!XtIsRealized(shell))
        XtRealizeWidget(shell);
    Display *display = XtDisplay(shell);
    // Any type but Dialog is written as NORMAL.
    Atom value = atom(display, type == Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                              : "_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(display, XtWindow(shell), atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM,
                    32, PropModeReplace, (const unsigned char *)&value, 1);
}

void setNames(Widget shell, const char *title, const char *iconName)
{
    // Unlike setWindowType, an unrealized shell is left unnamed, and nothing is kept for later.
    if (!XtIsRealized(shell))
        return;
    if (title)
        setUtf8(shell, "_NET_WM_NAME", title);
    if (iconName)
        setUtf8(shell, "_NET_WM_ICON_NAME", iconName);
}

// ---- Requests

// A shell without a window yet takes them as its first size and place, which waits for no one.
void askSize(Widget shell, int width, int height)
{
    // Sizes that are zero or negative are ignored; X window sizes must be positive.
    if (width <= 0 || height <= 0)
        return;
    // A realized shell gets a direct server request. An unrealized one gets resources the shell
    // takes on creation.
    if (XtIsRealized(shell))
        XResizeWindow(XtDisplay(shell), XtWindow(shell), (unsigned)width, (unsigned)height);
    else
        XtVaSetValues(shell, XmNwidth, (Dimension)width, XmNheight, (Dimension)height, nullptr);
}

void askPlace(Widget shell, int x, int y)
{
    if (XtIsRealized(shell))
        XMoveWindow(XtDisplay(shell), XtWindow(shell), x, y);
    else
        XtVaSetValues(shell, XmNx, (Position)x, XmNy, (Position)y, nullptr);
}

// ---- The frame

Window frameWindow(Display *display, Window window, const std::function<void(Window)> &walked)
{
    // Errors on ancestors that vanish mid-walk are swallowed, while those on window itself still
    // reach the previous handler.
    ErrorTrap trap(display, window);
    int ownWidth = 0, ownHeight = 0;
    if (!outerSize(display, window, &ownWidth, &ownHeight))
        return None;
    Window reached = window, root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    // Climbs one parent per round. A failed XQueryTree, meaning a window on the way went, ends the
    // walk with None.
    while (XQueryTree(display, reached, &root, &parent, &children, &count)) {
        XFree(children);
        // A parent that is the root, or a virtual root, makes reached the top-level window: the
        // frame, or window itself when it is unframed.
        if (parent == root || parent == None || isVirtualRoot(display, parent))
            return reached;
        int width = 0, height = 0;
        if (!outerSize(display, parent, &width, &height))
            return None;
        // For a 400x300 window, a 420x330 parent is taken as frame, while a 1920x1080 one stops
        // the walk at reached.
        if (width > ownWidth + FrameSlack || height > ownHeight + FrameSlack)
            return reached;
        reached = parent;
        // walked sees each ancestor that passed the size test, never window itself.
        if (walked)
            walked(reached);
    }
    return None;
}

bool placeOnRoot(Display *display, Window window, int *x, int *y)
{
    Window child = None;
    // Translating (0,0) of window gives its inside corner on the root.
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y,
                                 &child);
}

bool managerRuns(Display *display)
{
    // own None: every error of the check is swallowed, such as the named window being gone.
    ErrorTrap trap(display, None);
    Atom supporting = atom(display, "_NET_SUPPORTING_WM_CHECK");
    long named = 0, itself = 0;
    unsigned long got = 0;
    // The root must name a window that names itself. For example, root says 0x200001 and 0x200001
    // says 0x200001. A name left on a destroyed window fails the second read.
    return readLongs(display, DefaultRootWindow(display), supporting, XA_WINDOW, &named, 1,
                     &got) && got == 1 &&
           readLongs(display, (Window)named, supporting, XA_WINDOW, &itself, 1, &got) &&
           got == 1 && itself == named;
}

bool frameExtents(Display *display, Window window, Extents *extents)
{
    long sides[4] = {0, 0, 0, 0};
    unsigned long got = 0;
    // Checking that a manager runs comes first, so extents left by a manager that went are
    // ignored. The four items come in EWMH order: left, right, top, bottom.
    if (!managerRuns(display) || !readLongs(display, window, atom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, sides, 4,
                   &got) || got != 4)
        return false;
    for (long side : sides) {
        // One side that is negative or beyond FrameSlack (256) rejects all four.
        if (side < 0 || side > FrameSlack)
            return false;       // no frame a player could see
    }
    *extents = {(int)sides[0], (int)sides[1], (int)sides[2], (int)sides[3]};
    return true;
}

bool frameBox(Display *display, Window window, Box *box, bool *published,
              const std::function<void(Window)> &walked)
{
    // This trap is the outer one, so the traps inside managerRuns and frameWindow do nothing, and
    // errors on window still pass on.
    ErrorTrap trap(display, window);
    Box own;
    if (!ownBox(display, window, &own))
        return false;
    Extents extents;
    *published = frameExtents(display, window, &extents);
    // For example, own (100,80,400,300) with left 2, right 2, top 30, bottom 2 gives
    // (98,50,404,332).
    if (*published) {
        *box = {own.x - extents.left, own.y - extents.top,
                own.width + extents.left + extents.right,
                own.height + extents.top + extents.bottom};
        return true;
    }
    Window frame = frameWindow(display, window, walked);
    if (frame == window) {
        *box = own;
        return true;
    }
    // frame is None when the walk failed; then, as when the frame's geometry fails, the window's
    // own box is read again.
    if (frame != None && ownBox(display, frame, box))
        return true;
    return ownBox(display, window, box);        // the frame went: where the window is now
}

bool sizedByManager(Display *display, Window window)
{
    // At most 64 states are read; an atom past the 64th is not seen.
    long states[64];
    unsigned long got = 0;
    if (!readLongs(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM, states, 64, &got))
        return false;
    const Atom managed[] = {atom(display, "_NET_WM_STATE_MAXIMIZED_VERT"),
                            atom(display, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                            atom(display, "_NET_WM_STATE_FULLSCREEN")};
    // Any one of the three states makes the size the manager's; an absent property gives false.
    for (unsigned long i = 0; i < got; i++) {
        for (Atom state : managed) {
            if ((Atom)states[i] == state)
                return true;
        }
    }
    return false;
}

CloseProtocols closeProtocols(Display *display)
{
    // Each atom is interned now, one round trip each, and created when missing.
    CloseProtocols atoms;
    atoms.protocols = atom(display, "WM_PROTOCOLS");
    atoms.deleteWindow = atom(display, "WM_DELETE_WINDOW");
    atoms.quitApp = atom(display, "_WM_QUIT_APP");
    return atoms;
}

bool isCloseRequest(const XEvent *event, Window window, const CloseProtocols &atoms)
{
    // Only 32-bit WM_PROTOCOLS messages addressed to window count. Their first data item is the
    // protocol atom.
    if (event->type != ClientMessage || event->xclient.window != window
        || event->xclient.format != 32 || event->xclient.message_type != atoms.protocols)
        return false;
    Atom protocol = (Atom)event->xclient.data.l[0];
    return protocol == atoms.deleteWindow || protocol == atoms.quitApp;
}

} // namespace VkDesktop
