#pragma once
// The UI module's place in the frame loop.
class UI {
public:
    // Registers the system that counts the toast down in real time; idempotent. Showing a toast
    // installs it too.
    static void Install();
};
