#pragma once
// An analytics event as a local service recorded it: the fields and the exact JSON line written.
#include <string>

#include "engine/sdk/AnalyticsParameter.h"

struct AnalyticsRecord {
    std::string service;
    std::string name;
    AnalyticsParameters params;
    double time = 0;   // seconds since the Unix epoch
    std::string line;  // the JSON line, without its newline
};
