// Application requests: opening addresses, pause and resume, quality level.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/engine/core/Probe.h"

namespace {

using ApplicationTest = CoreTest;

TEST_F(ApplicationTest, OpenURLPassesOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Application::urlOpener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://127.0.0.1:8080/a?b=c&d", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"", false},
        {" https://example.org", false},
        {"--help", false},
    };
    for (auto [url, allowed] : cases) {
        SCOPED_TRACE(url);
        opened.clear();
        EXPECT_EQ(Application::OpenURL(url), allowed);
        EXPECT_EQ(opened, allowed ? Seq{url} : Seq{});
    }
    EXPECT_TRUE(Log::Contains("OpenURL refused an address that is not http, https or mailto"));

    Application::urlOpener = [](const std::string&) { return false; };
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_TRUE(Log::Contains("OpenURL could not open https://example.org"));
}

class PauseListener : public Component {
public:
    std::vector<bool> got;
    void OnApplicationPause(bool paused) override { got.push_back(paused); }
};

TEST_F(ApplicationTest, PauseAndResumeReachAwakeEnabledComponentsOnce) {
    auto* on = GameObject::Create("on")->AddComponent<PauseListener>();
    auto* off = GameObject::Create("off")->AddComponent<PauseListener>();
    off->SetEnabled(false);
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    auto* asleep = sleeping->AddComponent<PauseListener>();
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(on->got, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->got.empty());
    EXPECT_TRUE(asleep->got.empty());
}

TEST_F(ApplicationTest, QualityLevelOutOfRangeIsRefused) {
    int before = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(static_cast<int>(QualitySettings::names.size()));
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), before);
    EXPECT_EQ(Log::Count("is out of range"), 2);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(before);
}

}  // namespace
