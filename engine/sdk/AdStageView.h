#pragma once
// Draws the ad stage as UI: a canvas "AdLayer" above every other one, kept across scene loads,
// with the banner (top centre), the MREC (bottom left), each moved along the window's edges to
// where it covers no control and no text of the screens below (hidden while there is no such
// place), and the full-screen card (the creative,
// its title, the countdown and the close or skip button "AdLayer/FullScreen/Close", which a
// control script can click). The card covers the window, so pointer presses reach nothing below.
class AdStageView {
public:
    // Brings the objects in line with the stage; creates them when missing (once per frame).
    static void Sync();
    // The objects went with the scenes (engine reset): make new ones next time.
    static void Forget();
};
