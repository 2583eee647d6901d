#pragma once
// Every object tag the game compares. Tags are set on scene objects in the scene files and are
// case-sensitive; compare against these constants, never against a literal.
#include <string_view>

class Tags {
public:
    static constexpr std::string_view Finish = "Finish";                    // station stop zone
    static constexpr std::string_view Failed = "Failed";                    // fail zone
    static constexpr std::string_view Coin = "coin";                        // coin pick-up
    static constexpr std::string_view Hardel = "Hardel";                    // hurdle on the track
    static constexpr std::string_view ChangeTrack = "ChangeTrack";          // start of a junction zone
    static constexpr std::string_view EndTrackChange = "EndTrackChange";    // end of a junction zone
    static constexpr std::string_view TPointRight = "TPointRight";          // tutorial: right arrow
    static constexpr std::string_view TPoint1 = "TPoint1";                  // tutorial: the arrows
    static constexpr std::string_view TPoint2 = "TPoint2";                  // tutorial: brake and its chain
    static constexpr std::string_view BrakeTrigger = "BrakeTrigger";        // tutorial: brake
    static constexpr std::string_view SpeedLimit = "SpeedLimit";            // speed-limit board
    static constexpr std::string_view SignalNext = "SignalNext";            // approach to a signal
    static constexpr std::string_view MakeSignalGreen = "MakeSignalGreen";  // barrier release point
    static constexpr std::string_view HardleNext = "HardleNext";            // approach to a barrier
    static constexpr std::string_view SignalEnd = "SignalEnd";              // a signal's stop line
    static constexpr std::string_view ChangeHeight = "ChangeHeight";        // camera-height board
    static constexpr std::string_view NormalCamera = "NormalCamera";        // end of a top-view stretch
    static constexpr std::string_view Player = "Player";                    // the chosen train
    static constexpr std::string_view FlyingVehicle = "FlyingVehicle";
    static constexpr std::string_view CinematicCam = "CinematicCam";
    static constexpr std::string_view SoundManager = "SoundManager";  // the sound player's object
    static constexpr std::string_view MainCanvas = "MainCanvas";      // the main on-screen controls
    // Chase scenes: actors and pick-ups.
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view PlayerPoint = "PlayerPoint";
    static constexpr std::string_view Proof = "Proof";
    static constexpr std::string_view Police = "Police";
    static constexpr std::string_view BlueNos = "blueNos";
    static constexpr std::string_view YellowNos = "yellowNos";
    static constexpr std::string_view Park = "park";  // forklift parking zone
};
