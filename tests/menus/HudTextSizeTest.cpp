// The HUD's text size: the setting read and clamped (one log line for a bad value), the HUD canvas
// of the shipped gameplay scene drawn at it, and the settings panel's choice saved into the user's
// settings file beside what the player had there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/TextScale.h"
#include "menus/HudTextSize.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

TEST(HudTextSize, TheSettingIsClampedWithOneLogLine) {
    Harness h;
    struct Case {
        const char* value;
        float scale;
        bool logged;
    } cases[] = {{"", 1.0f, false},   {"1.2", 1.2f, false}, {"1.4", 1.4f, false}, {"3", 1.4f, true},
                 {"0.5", 1.0f, true}, {"big", 1.0f, true},  {"-1", 1.0f, true}};
    for (const Case& c : cases) {
        Log::ClearCapture();
        Settings::Set("hud.text_scale", c.value);
        EXPECT_FLOAT_EQ(HudTextSize::Current(), c.scale) << c.value;
        EXPECT_FLOAT_EQ(HudTextSize::Current(), c.scale) << c.value;
        EXPECT_EQ(Log::Count("hud.text_scale"), c.logged ? 1 : 0) << c.value;
    }
    Settings::Reset();
}

TEST(HudTextSize, TheGameplayHudTakesItAndThePanelSavesAChoice) {
    GameplayScene s;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    std::string saved = before ? before : "";
    std::string config = s.h.dataDir + "/config";
    std::filesystem::create_directories(config + "/junction-express");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::string file = config + "/junction-express/settings.json";
    std::ofstream(file) << R"({"store_host": "https://store.example", "hud": {"text_scale": 1.0}})";

    Settings::Set("hud.text_scale", "1.2");
    ASSERT_TRUE(s.Load(1)) << s.error;
    s.h.Step(2);
    EXPECT_FLOAT_EQ(GameObject::Find("GameplayCanvas")->GetComponent<TextScale>()->scale, 1.2f);
    // The objective lines over the driving view follow it.
    EXPECT_FLOAT_EQ(GameObject::Find("Screens/Objectives")->GetComponent<TextScale>()->scale, 1.2f);
    EXPECT_TRUE(Log::Contains("HUD text size: 120%"));

    // The settings panel's component, its three marks and its choice.
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* size = panel->AddComponent<HudTextSize>();
    for (int i = 0; i < 3; ++i) size->marks.push_back(GameObject::Create("Mark"));
    panel->SetActive(true);
    EXPECT_TRUE(size->marks[1]->activeSelf());
    EXPECT_FALSE(size->marks[0]->activeSelf());
    size->SetTextScale(1.4f);
    EXPECT_TRUE(size->marks[2]->activeSelf());
    EXPECT_FALSE(size->marks[1]->activeSelf());
    EXPECT_FLOAT_EQ(HudTextSize::Current(), 1.4f);
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(doc.value("store_host", ""), "https://store.example");
    EXPECT_EQ(doc["hud"].value("text_scale", ""), "1.40") << doc.dump();
    ASSERT_TRUE(Settings::Load(JX_SOURCE_DIR "/config"));
    EXPECT_FLOAT_EQ(HudTextSize::Current(), 1.4f) << "read back from the user file";

    // A user file that is not settings is left alone, and the choice still acts for this run.
    std::ofstream(file) << "not json";
    size->SetTextScale(1.0f);
    EXPECT_FLOAT_EQ(HudTextSize::Current(), 1.0f);
    std::ifstream again(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "not json");
    EXPECT_TRUE(Log::Contains("not saved there"));

    Settings::Reset();
    if (before)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
