#pragma once
// Tests drive a headless world with a manual clock: step, then assert.
#include <string>
#include <vector>

class Harness {
public:
    explicit Harness(float frameTime = 1.0f / 60.0f);
    ~Harness();
    void Step(int frames = 1);
    void StepSeconds(float seconds);  // frames of frameTime until seconds have passed
    float frameTime;
    std::string dataDir;  // a fresh temporary folder, removed at the end
    // Fresh XDG_CONFIG_HOME and XDG_DATA_HOME for this test (so nothing one test saves there reaches
    // the next); the previous values come back at the end.
    std::string configHome, dataHome;

    // Loads a scene given as JSON text (or a file) the way the game does: through SceneManager and the
    // scene loader, with the engine's and the game's components registered. False on a load error,
    // which is then in lastError (and the scene is left empty).
    bool LoadScene(const std::string& json, const std::string& name = "TestScene");
    bool LoadSceneFile(const std::string& path);
    // Serves a prefab's text as assets/prefabs/<name>.json for this test.
    void SetPrefab(const std::string& name, const std::string& json);
    std::string lastError;

    // Runs `junction args...` in this process (no window: only headless runs play), returning its exit
    // code. The data folder defaults to this harness's.
    int RunJunction(std::vector<std::string> args);

private:
    std::string xdgRoot_;
    struct SavedVariable {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<SavedVariable> saved_;
};

// The error lines logged since the harness started capturing, one per line.
std::string CapturedErrors();
