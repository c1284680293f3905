// VkDesktopFocus.cpp - the keyboard focus by the desktop's rules (ICCCM 4.1.7, EWMH
// _NET_WM_USER_TIME): the player's input followed, dialogs focused only in answer to it,
// the focus given back when a dialog goes.
#include "framework/VkDesktop.h"

#include "framework/VkDesktopP.h"

#include <Xm/BulletinB.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <map>
#include <vector>

namespace VkDesktop {

namespace {

using detail::ErrorTrap;
using detail::atom;
using detail::viewable;

// The player's key or button being dispatched, while it is.
struct Input {
    bool present = false;
    Time time = CurrentTime;
};
Input sInput;
Time  sLatestInput = CurrentTime;      // of the player's last key or button

struct Dispatcher {
    Display            *display;
    int                 type;
    XtEventDispatchProc previous;
};
std::vector<Dispatcher> sDispatchers;

// What a dialog shell's focus depends on, from its popup to its popdown.
struct DialogFocus {
    bool byInput = false;       // opened in answer to the player's input
    Time time = CurrentTime;    // of that input
    bool mapping = false;       // opened in answer to input, not mapped yet
    bool holds = false;         // it has the keyboard
    unsigned long order = 0;    // of its popup among all
};
unsigned long sPopups = 0;
std::map<Widget, DialogFocus> sDialogs;
std::vector<Widget> sWindows;          // the top-level windows, the first one the main

// The focus was passed on to a modal dialog since the player's last key or button, or since
// the keyboard last left the program: a manager that takes it back at once is not fought.
bool sPassedOn = false;

// ---- The player's input

XtEventDispatchProc previousDispatcher(const XEvent *event)
{
    for (const Dispatcher &d : sDispatchers) {
        if (d.display == event->xany.display && d.type == event->type)
            return d.previous;
    }
    return nullptr;
}

Boolean sInputDispatcher(XEvent *event)
{
    XtEventDispatchProc previous = previousDispatcher(event);
    Input outer = sInput;
    sInput = {true, event->xkey.time};      // key and button events keep the time alike
    sLatestInput = event->xkey.time;
    if (event->type == KeyPress || event->type == ButtonPress)
        sPassedOn = false;
    Boolean dispatched = previous(event);
    sInput = outer;
    return dispatched;
}

void watchInput(Display *display)
{
    for (const Dispatcher &d : sDispatchers) {
        if (d.display == display)
            return;
    }
    for (int type : {KeyPress, KeyRelease, ButtonPress, ButtonRelease})
        sDispatchers.push_back({display, type,
                                XtSetEventDispatcher(display, type, &sInputDispatcher)});
}

// ---- Attention

// EWMH: 0 asks the manager not to focus the window when it maps; the property absent (an
// input with no time, as only a program's own events have) leaves the manager its rule.
void setUserTime(Widget shell, bool byInput, Time time)
{
    Display *display = XtDisplay(shell);
    Atom userTime = atom(display, "_NET_WM_USER_TIME");
    if (byInput && time == CurrentTime) {
        XDeleteProperty(display, XtWindow(shell), userTime);
        return;
    }
    long value = byInput ? (long)time : 0;
    XChangeProperty(display, XtWindow(shell), userTime, XA_CARDINAL, 32, PropModeReplace,
                    (const unsigned char *)&value, 1);
}

void askAttention(Widget shell, bool ask)
{
    Boolean asked = False;
    XtVaGetValues(shell, XtNurgency, &asked, nullptr);
    if (asked != (ask ? True : False))
        XtVaSetValues(shell, XtNurgency, ask ? True : False, nullptr);
}

// ---- The focus given back

Widget mainWindow()
{
    for (Widget w : sWindows) {
        if (viewable(w))
            return w;
    }
    return nullptr;
}

// The window the dialog was opened over, its transient-for, while that is up.
Widget openedOver(Widget dialog)
{
    for (Widget w = XtParent(dialog); w; w = XtParent(w)) {
        if (XtIsShell(w) && viewable(w))
            return w;
    }
    return mainWindow();
}

bool focusUnowned(Display *display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(display);
}

// A dialog the player's input opened that has yet to map, and takes the keyboard then.
bool anotherTakesFocus(Widget dialog)
{
    for (const auto &d : sDialogs) {
        if (d.first != dialog && d.second.mapping)
            return true;
    }
    return false;
}

// Only a dialog that held the keyboard gives it on, or one that left it to no one: another
// program's focus is the player's.
void focusBackAfter(Widget dialog, bool held)
{
    Widget target = openedOver(dialog);
    if (!target || (!held && !focusUnowned(XtDisplay(dialog))) || anotherTakesFocus(dialog))
        return;
    focusOnInput(target, sLatestInput);
}

// The keyboard is on one of the program's windows.
bool focusInProgram(Display *display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus != None && focus != PointerRoot && XtWindowToWidget(display, focus);
}

bool isModal(Widget dialogShell)
{
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(dialogShell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    unsigned char style = XmDIALOG_MODELESS;
    if (count > 0 && XmIsBulletinBoard(children[0]))
        XtVaGetValues(children[0], XmNdialogStyle, &style, nullptr);
    return style == XmDIALOG_FULL_APPLICATION_MODAL || style == XmDIALOG_PRIMARY_APPLICATION_MODAL;
}

Widget newestModal()
{
    Widget newest = nullptr;
    unsigned long order = 0;
    for (const auto &d : sDialogs) {
        if (d.second.order > order && isModal(d.first) && viewable(d.first)) {
            newest = d.first;
            order = d.second.order;
        }
    }
    return newest;
}

// While a modal dialog is up, the program's other windows answer no key: the player who
// comes back to the program (a click on its main window, the manager's window switch) types
// into the dialog, as managers that attach dialogs to their windows (mutter) arrange. So
// does a manager that gives the main window the focus when a dialog over another goes
// (xfwm4): the one below gets it back.
void passOnToModal(Widget reached)
{
    Widget modal = newestModal();
    if (!modal || modal == reached || sPassedOn)
        return;
    sPassedOn = true;
    focusOnInput(modal, CurrentTime);
}

void forgetShell(Widget shell)
{
    sDialogs.erase(shell);
    sWindows.erase(std::remove(sWindows.begin(), sWindows.end(), shell), sWindows.end());
}

// ---- Handlers

void sShellDestroyedCB(Widget shell, XtPointer, XtPointer)
{
    forgetShell(shell);
}

// Real changes of the focus to or from the shell itself or its frame. A keyboard grab (a
// menu's) and moves between the shell and its inner windows leave the keyboard where it was;
// one made while a grab holds the keyboard is no one coming back to the program.
void sFocusEH(Widget shell, XtPointer, XEvent *event, Boolean *)
{
    const XFocusChangeEvent &change = event->xfocus;
    if (change.detail == NotifyInferior || change.detail == NotifyPointer ||
        change.mode == NotifyGrab || change.mode == NotifyUngrab)
        return;
    auto dialog = sDialogs.find(shell);
    bool in = event->type == FocusIn;
    if (dialog != sDialogs.end()) {
        dialog->second.holds = in;
        if (in)
            askAttention(shell, false);
    }
    if (in && change.mode == NotifyNormal)
        passOnToModal(shell);
    else if (!in && !focusInProgram(XtDisplay(shell)))
        sPassedOn = false;          // he left: coming back is his doing again
}

void sDialogPopupCB(Widget shell, XtPointer, XtPointer)
{
    setWindowType(shell, Dialog);
    char *title = nullptr, *iconName = nullptr;
    XtVaGetValues(shell, XmNtitle, &title, XmNiconName, &iconName, nullptr);
    setNames(shell, title, iconName);
    DialogFocus &focus = sDialogs[shell];
    focus.byInput = sInput.present;
    focus.time = sInput.time;
    focus.mapping = focus.byInput;
    focus.order = ++sPopups;
    setUserTime(shell, focus.byInput, focus.time);
    askAttention(shell, !focus.byInput);
}

void sDialogMapEH(Widget shell, XtPointer, XEvent *event, Boolean *)
{
    DialogFocus &focus = sDialogs[shell];
    if (event->type == MapNotify && focus.byInput) {
        focus.mapping = false;
        focusOnInput(shell, focus.time);
    } else if (event->type == UnmapNotify) {
        bool held = focus.holds;
        focus = DialogFocus();      // no longer up: neither the newest modal nor mapping
        focusBackAfter(shell, held);
    }
}

void followFocus(Widget shell)
{
    watchInput(XtDisplay(shell));
    XtAddEventHandler(shell, FocusChangeMask, False, &sFocusEH, nullptr);
    XtAddCallback(shell, XtNdestroyCallback, &sShellDestroyedCB, nullptr);
}

} // namespace

// ---- Windows and dialogs

void takeAsWindow(Widget shell)
{
    setWindowType(shell, Normal);
    if (std::find(sWindows.begin(), sWindows.end(), shell) != sWindows.end())
        return;
    sWindows.push_back(shell);
    followFocus(shell);
}

void takeAsDialog(Widget shell)
{
    XtAddCallback(shell, XmNpopupCallback, &sDialogPopupCB, nullptr);
    XtAddEventHandler(shell, StructureNotifyMask, False, &sDialogMapEH, nullptr);
    followFocus(shell);
}

// ---- Focus

void forgetInput()
{
    sInput = Input();
}

void resumeInput()
{
    sInput = {true, sLatestInput};
}

void focusOnInput(Widget shell, Time time, const std::function<void()> &checked)
{
    Display *display = XtDisplay(shell);
    ErrorTrap trap(display, None);
    if (!viewable(shell))
        return;
    if (checked)
        checked();
    XSetInputFocus(display, XtWindow(shell), RevertToParent, time);
}

} // namespace VkDesktop
