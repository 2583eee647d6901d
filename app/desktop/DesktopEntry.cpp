#include "app/DesktopEntry.h"

#include "app/desktop/DesktopApp.h"

int RunDesktop(const DesktopRun& run) {
    DesktopApp app;
    return app.Run(run);
}

int RunDesktop(const std::vector<std::string>& args) {
    DesktopRun run;
    run.args = args;
    return RunDesktop(run);
}
