#pragma once
// The executable's flags. The runner's own are built in; later modules add theirs with AddFlag
// (before parsing) and read them with Has / Value.
#include <map>
#include <string>
#include <utility>
#include <vector>

class CommandLine {
public:
    static void AddFlag(const std::string& name, bool takesValue, const std::string& help);
    static std::string Usage();

    // "--flag value" and "--flag=value". False with error for an unknown flag or a bad value.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    bool Has(const std::string& flag) const;
    std::string Value(const std::string& flag, const std::string& fallback = "") const;
    std::vector<std::string> Values(const std::string& flag) const;  // every occurrence

    bool headless = false;
    bool help = false;
    std::string scene;  // empty: build index 0
    int frames = 600;
    float dt = 1.0f / 60.0f;
    std::string dataDir;
    std::string summaryJson, dumpScene, dumpPrefs;
    std::vector<std::pair<std::string, std::string>> sets;  // --set key=value
    std::vector<std::string> args;                          // as given, for the desktop front end

private:
    std::multimap<std::string, std::string> values_;
};
