#pragma once
// The driving options of the executable: which level, mode and train to play, and who drives
// (a player, the autopilot or a control script). Prints the driving timeline and adds the
// driving figures to the summary.
#include <string>

class CommandLine;

class GameSession {
public:
    static void AddFlags();
    // After parsing: --level without --scene plays the gameplay scene. False with error for bad values.
    static bool Configure(CommandLine& cl, std::string& error);
    // Before the first scene loads (the preference store is open): stores level, mode and train,
    // loads the script, joins the frame loop.
    static bool Begin(const CommandLine& cl, std::string& error);
};
