#include "app/DesktopEntry.h"

int RunDesktop(const std::vector<std::string>&) { return 0; }
