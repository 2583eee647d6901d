#pragma once
// Numbers in log lines and labels are written the shortest way that reads back the same
// ("1", "0.7", "12.5"), as the game's texts show them.
#include <string>

std::string FloatText(float value);
