/*
 * Passes the command-line arguments after the program name to Runner, with a desktop if built in,
 * and returns its result.
 */
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#ifdef JX_HAVE_DESKTOP
#include "app/desktop/DesktopApp.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef JX_HAVE_DESKTOP
    DesktopApp desktop;
    return static_cast<int>(Runner::Run(args, &desktop));
#else
    return static_cast<int>(Runner::Run(args, nullptr));
#endif
}
