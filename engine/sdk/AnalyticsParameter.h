#pragma once
// One named value of an analytics event. Events keep their parameters in the order given.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;
