// The entry point of the front-end module the executable loads for a window or a screenshot.
#include "app/desktop/DesktopApp.h"

extern "C" __attribute__((visibility("default"))) FrontEnd* jx_front_end() {
    static DesktopApp app;
    return &app;
}
