#pragma once
// A small animation state machine driven by integer parameters: each state names the parameter
// value that selects it and a procedural clip played on the object's children (legs and arms of a
// walking figure, a waving arm, a spinning part). The first state whose condition holds plays;
// with none, the first state. A disabled animator stops updating, so the figure freezes in its
// pose. Runs on scaled time.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
// Scene files read these records; the registrar is declared here so this folder needs no
// serialization library.
template <class S>
class RecordRegistrar;

class Transform;

enum class AnimClip { Stand, Walk, Run, Wave, Spin };

struct AnimatorState {
    std::string name;
    std::string param;  // empty: matches whatever the parameters say
    int value = 0;
    AnimClip clip = AnimClip::Stand;
    float speed = 1.0f;
    static void Fields(RecordRegistrar<AnimatorState>& r);
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;  // 0 for a parameter never set
    // Index of the state that plays now, -1 without states.
    int currentState() const;
    const std::string& currentStateName() const;
    float clipTime() const { return time_; }

    void Update() override;

private:
    void Pose(const AnimatorState& s);
    std::vector<std::pair<std::string, int>> params_;
    int last_ = -1;
    float time_ = 0;
    std::vector<std::pair<Transform*, Quaternion>> rest_;  // children's rest rotations
};
