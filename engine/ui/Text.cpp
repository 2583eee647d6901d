#include "engine/ui/Text.h"

// Labels default to the dark grey UI kits use, not white.
Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
