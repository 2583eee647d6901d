#pragma once
// The audio module's place in the frame loop.
class Audio {
public:
    // Registers the system that moves every source on by the real frame time at the start of each
    // frame; idempotent. Playing a sound installs it too.
    static void Install();
};
