#pragma once
// A front end that shows a run: a window, or a screenshot drawn off-screen (app/desktop). It
// calls the run's Start, Step, Over and Finish around its own loop.
#include "app/runner/ExitCode.h"

class GameRun;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // NoDisplay when no window could be opened (the run has not started then).
    virtual ExitCode Run(GameRun& run) = 0;
};
