#pragma once
// One promoted game of a catalogue. A key missing from the download leaves its string empty.
#include <string>

struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;  // store package identifier
};
