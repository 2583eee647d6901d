#pragma once
// A front end kept in a shared module, loaded when a run first needs it: a headless run never
// loads the module nor the display libraries it links. The module exports
// `extern "C" FrontEnd* jx_front_end()`, a front end that lives as long as the process.
#include <string>
#include <vector>

#include "app/runner/FrontEnd.h"

class ModuleFrontEnd : public FrontEnd {
public:
    // The first of the paths that loads is used.
    explicit ModuleFrontEnd(std::vector<std::string> paths);
    // NoDisplay, with the loader's reason on the log, when no path gives a front end.
    ExitCode Run(GameRun& run) override;

private:
    std::vector<std::string> paths_;
    FrontEnd* loaded_ = nullptr;
};
