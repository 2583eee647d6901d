#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {
bool AllowedScheme(const std::string& url) {
    for (const char* s : {"http://", "https://", "mailto:"})
        if (url.rfind(s, 0) == 0) return true;
    return false;
}

bool SpawnOpener(const std::string& url) {
    // xdg-open gets the address as one argument; no shell ever sees it.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Reap it in the background of the OS: xdg-open returns quickly.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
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
    if (!ok) Debug::LogWarning("OpenURL could not open " + url);
    return ok;
}

void Application::SetPaused(bool paused) {
    if (paused == isPaused) return;
    isPaused = paused;
    for (GameObject* go : AllGameObjects())
        if (go->activeInHierarchy())
            for (const auto& c : go->components())
                if (c->awoken && c->enabled()) c->OnApplicationPause(paused);
}

void QualitySettings::SetQualityLevel(int level, bool) {
    if (level < 0 || level >= static_cast<int>(names.size())) {
        Debug::LogWarning("Quality level " + std::to_string(level) + " is out of range");
        return;
    }
    level_ = level;
}
