// VkDesktop.h - what the program tells and asks the window manager, by the desktop's
// conventions (ICCCM, EWMH): window types and names, the focus given on the player's input,
// the frame a manager puts around a window, and requests that must never wait for it.
// Windows and dialogs call these; nothing else interns the managers' atoms or walks frames.
#ifndef VIREO_FRAMEWORK_VKDESKTOP_H
#define VIREO_FRAMEWORK_VKDESKTOP_H

#include <X11/Intrinsic.h>

#include <functional>
#include <string>

namespace VkDesktop {

// A rectangle on the root window, outer edges included.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a manager's frame adds on each side, as _NET_FRAME_EXTENTS gives it.
struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// EWMH _NET_WM_WINDOW_TYPE. Tiling managers (sway, i3) float a dialog over its window and
// tile a normal one; without the type, sway tiles every window. Read by a manager when the
// window is mapped, so set before that; the shell is realized here if it is not yet.
enum WindowType { Normal, Dialog };
void setWindowType(Widget shell, WindowType type);

// A top-level window of the program's: typed normal, and where the focus goes back to when a
// dialog over it goes (focus below).
void takeAsWindow(Widget shell);

// EWMH _NET_WM_NAME and _NET_WM_ICON_NAME, in UTF-8, beside the ICCCM's WM_NAME and
// WM_ICON_NAME, which managers that know no EWMH still show. A text that is not UTF-8 is
// taken as Latin-1, the ICCCM's STRING. Null leaves that name as it is.
void setNames(Widget shell, const char *title, const char *iconName);
// Text as UTF-8: kept when it is valid UTF-8 (no overlong forms, no surrogates), read as
// Latin-1 otherwise.
std::string utf8(const char *text);

// The focus (VkDesktopFocus.cpp). ICCCM 4.1.7: a client sets the focus to its own window only
// in answer to the player's input, with that input's time; EWMH _NET_WM_USER_TIME tells the
// manager the same about a window it maps. A dialog opened while the player's key or button
// is being dispatched takes the focus once mapped, with that event's time: the server
// ignores the request when the player has moved the focus since. A dialog that opens on its
// own (from a timer, a work procedure, the end of a wait) is mapped with user time 0, which
// mutter, kwin, xfwm4 and i3 take as "leave the focus where it is", asks for attention with
// the urgency hint instead, and is never given the focus by the program: the player who
// was typing elsewhere goes on typing there. The program does not send
// _NET_ACTIVE_WINDOW: that asks the manager to raise and focus a window whatever the player
// is doing, which is what must not happen to him.
//
// A dialog shell of the program's, each time it pops up: typed a dialog, named as its title
// says, focused as above; when it goes while it held the keyboard, the focus goes back to
// the window it was opened over (its transient-for), or the main window when that has gone.
// While a modal dialog is up, a focus that reaches another of the program's windows (the
// player coming back, or a manager such as xfwm4 handing the main window the focus when a
// dialog goes) goes on to the newest modal dialog, once per key or button of the player's.
void takeAsDialog(Widget shell);

// The player's input being dispatched is spent: what opens from here on, until his next
// key or button, opens on its own. For waits inside a callback (a modal dialog's), during
// which the player may have gone to another program.
void forgetInput();
// A wait the player ended by his answer: what the callback opens next answers that key or
// button, as a dialog opened from it directly would.
void resumeInput();

// Gives shell the focus with time, when it is viewable; checked runs between the check and
// the request (the tests take the window away there). The errors the request can meet (the
// window unmapped or destroyed by another client meanwhile) are expected and dropped.
void focusOnInput(Widget shell, Time time, const std::function<void()> &checked = nullptr);

// Size and place asked of the window straight from the server, not through the toolkit's
// shell, which waits up to its wmTimeout (5 s) for an answer. ICCCM 4.1.5 lets a manager
// refuse a request by saying nothing (sway does); the answer, when one comes, reaches the
// shell as a ConfigureNotify, as a size the player gives does.
void askSize(Widget shell, int width, int height);
void askPlace(Widget shell, int x, int y);

// The manager's frame around window: its ancestor just below the root, or just below a
// virtual root (__SWM_VROOT), short of any ancestor far larger than the window, which is a
// desktop, not a frame. window itself without a frame; None when a window on the way went
// meanwhile. walked sees each ancestor the walk reaches (the tests take the frame away
// there). Errors on windows other than window are expected and swallowed.
Window frameWindow(Display *display, Window window,
                   const std::function<void(Window)> &walked = nullptr);

// Where the window's own corner stands on the root (its inside, borders left out).
bool placeOnRoot(Display *display, Window window, int *x, int *y);

// EWMH _NET_SUPPORTING_WM_CHECK: a manager runs, which names on the root a live window of
// its own that names itself. A name left by a manager that went names a window gone.
bool managerRuns(Display *display);

// EWMH _NET_FRAME_EXTENTS; false where the manager publishes none (twm, weston's Xwayland),
// and with no manager running, when they can only have been set by another client.
bool frameExtents(Display *display, Window window, Extents *extents);

// The frame around window as the player sees it, and whether the manager said so. With
// _NET_FRAME_EXTENTS: the window and the extents, which is also where a manager puts a
// window placed with the default gravity; a frame window may carry invisible resize borders
// beyond them (mutter's 10 px, metacity's shadows). Without: the frame window itself. The
// window's own box on the root when it has no frame or its frame went meanwhile.
bool frameBox(Display *display, Window window, Box *box, bool *published,
              const std::function<void(Window)> &walked = nullptr);

// EWMH _NET_WM_STATE: maximized or full screen, a size the manager chose, not the player.
bool sizedByManager(Display *display, Window window);

// ICCCM 4.2.8.1 WM_PROTOCOLS messages that end a window: WM_DELETE_WINDOW (the manager's
// close) or _WM_QUIT_APP (quit the application, which some managers still send). For a
// window that must tell them from other events while it cannot dispatch them yet, from
// inside a predicate of XCheckIfEvent, which may make no request: so the atoms are
// looked up beforehand.
struct CloseProtocols {
    Atom protocols = None, deleteWindow = None, quitApp = None;
};
CloseProtocols closeProtocols(Display *display);
bool isCloseRequest(const XEvent *event, Window window, const CloseProtocols &atoms);

} // namespace VkDesktop

#endif // VIREO_FRAMEWORK_VKDESKTOP_H
