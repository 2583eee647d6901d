#include "engine/core/Application.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Redact.h"

extern char** environ;

namespace {
// Schemes are case-insensitive ("HTTPS://" is https).
bool AllowedScheme(const std::string& url) {
    for (const char* s : {"http://", "https://", "mailto:"})
        if (::strncasecmp(url.c_str(), s, std::char_traits<char>::length(s)) == 0) return true;
    return false;
}

bool SpawnOpener(const std::string& url) {
    // The handler gets the address as one argument; no shell ever sees it.
    pid_t pid;
    const std::string program = Application::urlHandler;
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Some handlers wait for the browser; a thread waits for it so the game does not, and no
    // finished handler is left behind as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
    openedURLs.push_back(url);
    if (!AllowedScheme(url)) {
        Debug::LogWarning("OpenURL refused an address that is not http, https or mailto");
        return false;
    }
    bool ok = urlOpener ? urlOpener(url) : SpawnOpener(url);
    if (!ok) Debug::LogWarning("OpenURL could not open " + Redact::Url(url));
    return ok;
}

void Application::SetPaused(bool paused) {
    if (paused == isPaused) return;
    isPaused = paused;
    for (GameObject* go : AllGameObjects())
        if (go->activeInHierarchy())
            for (const auto& c : go->components())
                if (c->awoken() && c->enabled()) c->OnApplicationPause(paused);
}

void QualitySettings::SetQualityLevel(int level, bool) {
    if (level < 0 || level >= static_cast<int>(names.size())) {
        Debug::LogWarning("Quality level " + std::to_string(level) + " is out of range");
        return;
    }
    level_ = level;
}
