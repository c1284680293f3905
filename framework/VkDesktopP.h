// VkDesktopP.h - what VkDesktop's files share: the trap for errors other clients cause, and
// the reading of properties. Nothing outside VkDesktop includes it.
#ifndef VIREO_FRAMEWORK_VKDESKTOPP_H
#define VIREO_FRAMEWORK_VKDESKTOPP_H

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

namespace VkDesktop {
namespace detail {

// Windows not ours go at any moment: a manager that restarts or is replaced destroys its
// frames between two requests of a walk, and any client may unmap a window of ours between
// a check and the request that relies on it. Errors of the requests made while the trap is
// set are expected and swallowed, but those on own (None: none), which go where they went
// before. A trap set inside another is the outer one's.
class ErrorTrap {
public:
    ErrorTrap(Display *display, Window own);
    ~ErrorTrap();

private:
    static int sHandler(Display *display, XErrorEvent *error);

    static ErrorTrap *sTrap;
    Display      *mDisplay = nullptr;
    Window        mOwn = None;
    unsigned long mFirst = 0;
    XErrorHandler mPrevious = nullptr;
};

Atom atom(Display *display, const char *name);

// The 32-bit items of a property of that type, at most count of them; false when it is not
// there or not of 32-bit items.
bool readLongs(Display *display, Window window, Atom property, Atom type, long *items,
               unsigned long count, unsigned long *got);

bool viewable(Widget w);

} // namespace detail
} // namespace VkDesktop

#endif // VIREO_FRAMEWORK_VKDESKTOPP_H
