#pragma once
// Component types that exercise every kind of registered field, registered once per test program.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/serialization/RecordFwd.h"

enum class Mode { Slow, Fast, Express };

struct Stop {
    std::string name;
    float at = 0;
    Ref<GameObject> marker;
    std::vector<int> platforms;
    static void Fields(RecordRegistrar<Stop>& r);
};

class Target : public Component {
public:
    int hits = 0;
    int level = 0;
    float lastValue = 0;
    std::string lastText;
    bool flag = false;
    void Hit() { ++hits; }
    void SetLevel(int l) { level = l; }
    void SetValue(float v) { lastValue = v; }
    void SetText(const std::string& t) { lastText = t; }
    void SetFlag(bool b) { flag = b; }
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class AllTypes : public Component {
public:
    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Quaternion q;
    Color c;
    Mode mode = Mode::Slow;
    std::vector<int> ints;
    std::vector<std::string> strs;
    std::vector<Vector3> points;
    std::vector<std::vector<float>> grid;
    Stop stop;
    std::vector<Stop> stops;
    Ref<GameObject> go;
    Ref<Transform> tr;
    Ref<Target> target;
    std::vector<Ref<GameObject>> gos;
    Event<> clicked;
    Event<float> changed;

    float clamped() const { return clamped_; }
    void SetClamped(float v) { clamped_ = Mathf::Clamp(v, 0.0f, 10.0f); }

    static inline int awakes = 0;
    void Awake() override { ++awakes; }

private:
    float clamped_ = 0;
};

void RegisterTestComponents();
