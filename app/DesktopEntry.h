#pragma once
// The desktop front end's entry point, defined only when the build has SDL (JX_HAVE_DESKTOP).
// args are the command line without the program name. Returns the process exit code.
#include <string>
#include <vector>

int RunDesktop(const std::vector<std::string>& args);
