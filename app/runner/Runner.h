#pragma once
// The executable from its arguments to its exit code: the run plan, then help, a headless run or
// the front end's. Nothing else decides what a run does.
#include <string>
#include <vector>

#include "app/runner/ExitCode.h"

class FrontEnd;

class Runner {
public:
    // args without the program name; desktop is null in a build without a front end.
    static ExitCode Run(const std::vector<std::string>& args, FrontEnd* desktop);
};
