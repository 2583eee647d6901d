#pragma once
// Downloaded JSON is untrusted: the reader copes with any depth, but freeing or re-serialising a
// deep document recurses, so a hostile one could exhaust the stack. Checked on the raw text first.
#include <string_view>

// True when objects and arrays (outside strings) nest deeper than maxDepth.
bool JsonNestedDeeperThan(std::string_view text, int maxDepth);
