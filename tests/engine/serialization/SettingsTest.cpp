#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/serialization/Settings.h"
#include "tests/support/Harness.h"

namespace {
void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = h.dataDir + "/config";
        xdg = h.dataDir + "/xdg";
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
        WriteFile(config + "/settings.json",
                  R"({"sdk_key": "", "store_host": "", "ping_host": "", "remote_config_url": "",
                      "ads": {"banner_unit_id": ""}, "developer_id": "dev-default"})");
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("JX_PING_HOST");
        unsetenv("JX_SDK_KEY");
        unsetenv("JX_ADS_BANNER_UNIT_ID");
        Settings::Reset();
    }
    Harness h;
    std::string config, xdg;
};
}  // namespace

TEST_F(SettingsTest, LaterLayersWinDefaultsThenUserFileThenEnvironmentThenFlags) {
    WriteFile(xdg + "/junction-express/settings.json",
              R"({"store_host": "user.example", "ping_host": "user-ping", "developer_id": "me", "extra": 3})");
    setenv("JX_PING_HOST", "127.0.0.1", 1);
    setenv("JX_ADS_BANNER_UNIT_ID", "banner-env", 1);
    ASSERT_TRUE(Settings::Load(config, {{"developer_id", "flag-dev"}}));
    EXPECT_EQ(Settings::Get("remote_config_url"), "");
    EXPECT_EQ(Settings::SourceOf("remote_config_url"), "defaults");
    EXPECT_EQ(Settings::Get("store_host"), "user.example");
    EXPECT_EQ(Settings::SourceOf("store_host"), "user file");
    EXPECT_EQ(Settings::Get("ping_host"), "127.0.0.1");
    EXPECT_EQ(Settings::SourceOf("ping_host"), "environment");
    EXPECT_EQ(Settings::Get("ads.banner_unit_id"), "banner-env");
    EXPECT_EQ(Settings::Get("developer_id"), "flag-dev");
    EXPECT_EQ(Settings::SourceOf("developer_id"), "command line");
    EXPECT_EQ(Settings::GetInt("extra"), 3);
    EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, SecretsAreNeverDescribed) {
    setenv("JX_SDK_KEY", "s3cr3t-value", 1);
    ASSERT_TRUE(Settings::Load(config, {{"analytics_api_key", "another-s3cr3t"}}));
    EXPECT_EQ(Settings::Get("sdk_key"), "s3cr3t-value");  // code still reads it
    EXPECT_TRUE(Settings::IsSecret("analytics_api_key"));
    std::string described = Settings::Describe();
    EXPECT_EQ(described.find("s3cr3t"), std::string::npos) << described;
    EXPECT_NE(described.find("sdk_key = (set) (environment)"), std::string::npos) << described;
    EXPECT_NE(described.find("developer_id = \"dev-default\""), std::string::npos) << described;
    EXPECT_FALSE(Log::Contains("s3cr3t"));
}

TEST_F(SettingsTest, AddressesAreDescribedWithoutQueryStringsOrPasswords) {
    ASSERT_TRUE(Settings::Load(config, {{"remote_config_url", "https://bob:hunter2@cfg.example/v1/doc?token=abc#top"},
                                        {"privacy_url", "https://example.org/privacy"}}));
    std::string described = Settings::Describe();
    EXPECT_NE(described.find("remote_config_url = \"https://cfg.example/v1/doc?\u2026\""), std::string::npos)
        << described;
    EXPECT_NE(described.find("privacy_url = \"https://example.org/privacy\""), std::string::npos) << described;
    for (const char* hidden : {"token", "abc", "hunter2", "bob", "#top"})
        EXPECT_EQ(described.find(hidden), std::string::npos) << hidden;
}

TEST_F(SettingsTest, AFileNestedTwentyThousandDeepKeepsItsShallowValues) {
    std::string deep = R"({"store_host": "user.example", "g": )";
    for (int i = 0; i < 20000; ++i) deep += R"({"a": )";
    deep += "1";
    for (int i = 0; i < 20000; ++i) deep += "}";
    WriteFile(xdg + "/junction-express/settings.json", deep + "}");
    EXPECT_FALSE(Settings::Load(config));
    EXPECT_EQ(Settings::Get("store_host"), "user.example");
    EXPECT_EQ(Settings::Get("developer_id"), "dev-default");
    EXPECT_EQ(Log::Count("nests groups more than 16 deep"), 1);
}

TEST_F(SettingsTest, ABrokenUserFileIsSkippedWithOneError) {
    WriteFile(xdg + "/junction-express/settings.json", "{\"store_host\": ");
    EXPECT_FALSE(Settings::Load(config));
    EXPECT_EQ(Settings::Get("developer_id"), "dev-default");
    EXPECT_EQ(Log::Count("is not a JSON object of settings"), 1);
}

// A value that is set but cannot be read falls back with one line naming the key, the value and
// the value used instead (a secret's value stays out of the log); unset values fall back quietly.
TEST_F(SettingsTest, AnUnreadableValueFallsBackWithOneLogLine) {
    Settings::Set("ads.video_seconds", "abc");
    Settings::Set("ads.primary.fill", "maybe");
    Settings::Set("ads.count", "12x");
    Settings::Set("ads.api_key", "hunter2");
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(Settings::GetFloat("ads.video_seconds", 10.0f), 10.0f);
        EXPECT_TRUE(Settings::GetBool("ads.primary.fill", true));
        EXPECT_EQ(Settings::GetInt("ads.count", 3), 3);
        EXPECT_EQ(Settings::GetInt("ads.api_key", 1), 1);
        EXPECT_EQ(Settings::GetFloat("ads.unset", 2.0f), 2.0f);
    }
    EXPECT_EQ(Log::Count("Settings: ads.video_seconds = \"abc\" is not a number; using 10"), 1);
    EXPECT_EQ(Log::Count("Settings: ads.primary.fill = \"maybe\" is not true or false; using true"), 1);
    EXPECT_EQ(Log::Count("Settings: ads.count = \"12x\" is not a whole number; using 3"), 1);
    EXPECT_EQ(Log::Count("Settings: ads.api_key = \"...\""), 1);
    EXPECT_EQ(Log::Count("hunter2"), 0);
    EXPECT_EQ(Log::Count("ads.unset"), 0);
}

TEST(ShippedSettings, ContactNothingOutside) {
    ASSERT_TRUE(Settings::Load(JX_SOURCE_DIR "/config"));
    for (const std::string& key : Settings::Keys()) {
        if (Settings::SourceOf(key) == "defaults") {
            EXPECT_EQ(Settings::Get(key), "") << key;
        }
    }
    Settings::Reset();
}
