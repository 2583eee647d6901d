// Application requests: opening addresses, pause and resume, quality level.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/engine/core/Probe.h"

namespace {

using ApplicationTest = CoreTest;

TEST_F(ApplicationTest, OpenURLPassesOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // The lambda holds a reference to a local vector, so it has to be replaced before this test
    // returns.
    Application::urlOpener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // The scheme is matched without regard to case and must begin at the first character, so a
    // leading space is enough for a refusal.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://127.0.0.1:8080/a?b=c&d", true},
        {"mailto:support@example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"Http://example.org", true},
        {"MailTo:support@example.org", true},
        {"FILE:///etc/passwd", false},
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
        // A refused address must not reach the opener at all; a false return alone would not show
        // that.
        EXPECT_EQ(opened, allowed ? Seq{url} : Seq{});
    }
    EXPECT_TRUE(Log::Contains("OpenURL refused an address that is not http, https or mailto"));

    Application::urlOpener = [](const std::string&) { return false; };
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_TRUE(Log::Contains("OpenURL could not open https://example.org"));
    // The failure message may name the address but must leave out the query's value, which can be
    // private.
    EXPECT_FALSE(Application::OpenURL("https://example.org/reset?token=s3cr3t"));
    EXPECT_FALSE(Log::Contains("s3cr3t"));
}

// The handler's processes, as this process's children still listed by the kernel (zombies included).
int ChildCount() {
    int n = 0;
    // Linux lists children per thread, so the lists of all threads are added up to find a child
    // whichever thread started it.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (std::string pid; in >> pid;) ++n;
    }
    return n;
}

TEST_F(ApplicationTest, EveryHandlerProcessIsReaped) {
    // With no opener set, OpenURL starts the handler program; "true" exits at once with success
    // and opens nothing.
    Application::urlOpener = nullptr;
    Application::urlHandler = "true";
    int before = ChildCount();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Application::OpenURL("https://example.org/" + std::to_string(i)));
    // The handler exits at once; its reaper needs a moment of real time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polling ends as soon as the children are gone, and the deadline turns an unreaped child into
    // a failed check instead of a hang.
    while (ChildCount() > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChildCount(), before);
    Application::urlHandler = "xdg-open";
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
    // This component is added to an inactive object, so it has not woken, while the one on "off"
    // has woken but is disabled.
    auto* asleep = sleeping->AddComponent<PauseListener>();
    Application::SetPaused(true);
    // Repeating the current state sends nothing, which is why the listener sees one true and one
    // false.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(on->got, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->got.empty());
    EXPECT_TRUE(asleep->got.empty());
}

TEST_F(ApplicationTest, QualityLevelOutOfRangeIsRefused) {
    int before = QualitySettings::GetQualityLevel();
    // The size is one past the last valid index and -1 is one below the first; each attempt logs
    // once and leaves the level alone.
    QualitySettings::SetQualityLevel(static_cast<int>(QualitySettings::names.size()));
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), before);
    EXPECT_EQ(Log::Count("is out of range"), 2);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // The level is static, so it is put back for whatever runs next.
    QualitySettings::SetQualityLevel(before);
}

}  // namespace
