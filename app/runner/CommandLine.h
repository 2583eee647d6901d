#pragma once
// The executable's flags, one fixed table: "--flag value" and "--flag=value". Parse only splits
// and checks the words; RunPlan gives them their meaning.
#include <map>
#include <string>
#include <vector>

class CommandLine {
public:
    // The --help text: every flag, the exit codes and the control-script format.
    static std::string Usage();

    // False with error for an unknown flag, a missing value or a value given to a switch.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    bool Has(const std::string& flag) const;
    std::string Value(const std::string& flag, const std::string& fallback = "") const;  // the last one
    std::vector<std::string> Values(const std::string& flag) const;                      // every occurrence

private:
    std::multimap<std::string, std::string> values_;
};
