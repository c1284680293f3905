// dialog.cpp - Dialog: the form dialog, its lazily built work area and its button row.
#include "browser/dialog.h"

#include "framework/VkDesktop.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cassert>

static const char *const sDialogResources[] = {
    "*verticalSpacing: 4",
    "*horizontalSpacing: 4",
    nullptr,
};

// Nothing is built here. The shell, the form and the buttons come at the first show, through
// build.
Dialog::Dialog(Widget parent, const char *name) : VkComponent(name), _parent(parent)
{
    assert(parent);
}

// The form's shell goes with it: destroying the form alone would leave an empty shell.
Dialog::~Dialog()
{
    // The destroy handler is taken away before the shell is destroyed, so that destroying it does
    // not call back into an object that is itself being destroyed.
    if (_baseWidget) {
        removeDestroyHandler();
        XtDestroyWidget(XtParent(_baseWidget));
        _baseWidget = nullptr;
    }
}

void Dialog::widgetDestroyed()
{
    VkComponent::widgetDestroyed();
    // With _workWidget cleared, the next build makes the contents again instead of using widgets
    // that are gone.
    _form = _workWidget = _apply = _ok = _cancel = nullptr;
}

Widget Dialog::button(int which) const
{
    // which is one Button_ flag. A button not asked for in _buttons, or not built yet, gives
    // nullptr.
    switch (which) {
    case Button_Apply:  return _apply;
    case Button_OK:     return _ok;
    case Button_Cancel: return _cancel;
    default:            return nullptr;
    }
}

// ---- Showing

void Dialog::show()
{
    build();
    VkComponent::show();
}

void Dialog::build()
{
    // There are two stages: the shell and form are made once, and the contents whenever
    // _workWidget is null, at the first build or after widgetDestroyed.
    if (!_baseWidget) {
        _baseWidget = createDialog(_parent);
        assert(_baseWidget);
        _form = _baseWidget;
        addDestroyHandler();
    }
    if (!_workWidget) {
        _workWidget = createContents(_form);
        assert(_workWidget);
        XtVaSetValues(_workWidget, XmNtopAttachment, XmATTACH_FORM,
                      XmNleftAttachment, XmATTACH_FORM,
                      XmNrightAttachment, XmATTACH_FORM, nullptr);
        // The work area is held to the top and sides. Its bottom goes to the button row when there
        // is an OK or a Cancel, and otherwise to the form's own bottom.
        if (_buttons & (Button_OK | Button_Cancel)) {
            Widget actions = createActionArea(_form);
            XtVaSetValues(_workWidget, XmNbottomAttachment, XmATTACH_WIDGET,
                          XmNbottomWidget, actions, nullptr);
            // Return presses OK and Escape Cancel (OK where there is none), wherever the
            // focus is in the dialog, a text field included.
            XtVaSetValues(_form, XmNdefaultButton, _ok,
                          XmNcancelButton, _cancel ? _cancel : _ok, nullptr);
        } else {
            XtVaSetValues(_workWidget, XmNbottomAttachment, XmATTACH_FORM, nullptr);
        }
        XtManageChild(_workWidget);
    }
}

Widget Dialog::createDialog(Widget parent)
{
    mergeDefaultResources(parent, sDialogResources);
    Arg args[5];
    Cardinal n = 0;
    // Full application modal unless Style_Modeless, and of fixed size unless Style_Resizable.
    // XmDO_NOTHING and autoUnmanage False leave every close to the virtual answers, so a close
    // from the window manager, as well as each button, goes through cancel or ok.
    XtSetArg(args[n], XmNnoResize, (_style & Style_Resizable) ? False : True); n++;
    XtSetArg(args[n], XmNdialogStyle, (_style & Style_Modeless)
             ? XmDIALOG_MODELESS : XmDIALOG_FULL_APPLICATION_MODAL); n++;
    XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING); n++;
    XtSetArg(args[n], XmNautoUnmanage, False); n++;
    XtSetArg(args[n], XmNresizePolicy, XmRESIZE_ANY); n++;
    Widget form = XmCreateFormDialog(parent, _name, args, n);
    // The window's close request cannot be registered yet. It is registered by the popup callback,
    // at the first popup.
    XtAddCallback(XtParent(form), XmNpopupCallback, &Dialog::sFirstPopupCB, this);
    VkDesktop::takeAsDialog(XtParent(form));
    return form;
}

// The close request is registered at the first popup, once.
void Dialog::sFirstPopupCB(Widget shell, XtPointer clientData, XtPointer)
{
    // Taking itself off first means the protocol callback is added only once, not again at each
    // later popup.
    XtRemoveCallback(shell, XmNpopupCallback, &Dialog::sFirstPopupCB, clientData);
    Atom deleteWindow = XmInternAtom(XtDisplay(shell), (char *)"WM_DELETE_WINDOW", False);
    XmAddWMProtocolCallback(shell, deleteWindow, &Dialog::sCancelCB, clientData);
}

// Buttons in equal cells in the bottom-right corner, in the order Apply, OK, Cancel.
Widget Dialog::createActionArea(Widget form)
{
    Widget row = XtVaCreateWidget("actionArea", xmRowColumnWidgetClass, form,
                                  XmNorientation, XmHORIZONTAL,
                                  XmNentryAlignment, XmALIGNMENT_CENTER,
                                  XmNpacking, XmPACK_COLUMN,
                                  XmNbottomAttachment, XmATTACH_FORM,
                                  XmNrightAttachment, XmATTACH_FORM, nullptr);
    // Each possible button is listed with its flag, name, callback and the member that keeps its
    // widget. Only the flags set in _buttons are made, in this order, left to right.
    struct { int flag; const char *name; XtCallbackProc cb; Widget *widget; } buttons[] = {
        {Button_Apply, "Apply", &Dialog::sApplyCB, &_apply},
        {Button_OK, "OK", &Dialog::sOkCB, &_ok},
        {Button_Cancel, "Cancel", &Dialog::sCancelCB, &_cancel},
    };
    for (auto &b : buttons) {
        if (!(_buttons & b.flag))
            continue;
        *b.widget = XtVaCreateManagedWidget(b.name, xmPushButtonWidgetClass, row, nullptr);
        XtAddCallback(*b.widget, XmNactivateCallback, b.cb, this);
    }
    XtManageChild(row);
    return row;
}

// ---- Answers

void Dialog::apply()
{
}

void Dialog::ok()
{
    // OK is Apply and then hide, so a subclass that overrides apply gets the same work from both
    // buttons.
    apply();
    hide();
}

void Dialog::cancel()
{
    hide();
}

// The client data is the Dialog that registered the callback, turned back to call its virtual
// answer.
void Dialog::sApplyCB(Widget, XtPointer clientData, XtPointer)
{ static_cast<Dialog *>(clientData)->apply(); }

void Dialog::sOkCB(Widget, XtPointer clientData, XtPointer)
{ static_cast<Dialog *>(clientData)->ok(); }

void Dialog::sCancelCB(Widget, XtPointer clientData, XtPointer)
{ static_cast<Dialog *>(clientData)->cancel(); }
