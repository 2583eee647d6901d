#pragma once
// `junction --headless`: loads the start scene and steps it with a fixed frame time, printing the
// log; writes the summary and dumps at the end. The desktop front end shares Prepare, LoadStartScene
// and Finish.
#include <functional>
#include <string>

class CommandLine;

class HeadlessRunner {
public:
    // A clean engine, the data folder and its log file, settings, every system and component, the
    // scene loader with the build list. False with error.
    static bool Prepare(const CommandLine& cl, std::string& error);
    // --scene NAME, or build index 0.
    static bool LoadStartScene(const CommandLine& cl, std::string& error);
    // Quit callbacks and flushes, then --summary-json, --dump-scene and --dump-prefs. False when a file
    // could not be written.
    static bool Finish(const CommandLine& cl, int framesRun);
    // The whole run; the process exit code.
    static int Run(const CommandLine& cl);

    // The exit code of a run that loaded and finished (0 unless a later rule says otherwise, e.g. a
    // level that was not completed).
    static inline std::function<int()> exitCodeRule;
    // Runs before the start scene loads, with the preference store open (the driving options).
    static inline std::function<bool(const CommandLine&, std::string&)> beforeStartScene;
    static std::string assetRoot(const CommandLine& cl);
    static std::string configDir(const CommandLine& cl);
};
