/*
 * Keeps a set of integer preferences and the idle-sleep state of the desktop host behind one
 * mutex. The preference and initializer objects are thin handles that own a shared pointer to the
 * host, so handles made by separate calls see the same state and keep the host alive. Puts gather
 * in a pending map until apply merges them into the committed map and writes that map as JSON,
 * which the constructor reads back at the next start. The host must itself be owned by a
 * shared_ptr, because handing out a handle uses shared_from_this.
 */
#include "engine/sdk/LocalHost.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

class LocalHost::Preferences : public IHostPreferences {
public:
    explicit Preferences(std::shared_ptr<LocalHost> host) : host_(std::move(host)) {}
    int getInt(const std::string& key, int defaultValue) override {
        std::lock_guard lock(host_->mutex_);
        // Pending values win, so a caller reads back its own put before apply: with 3 committed
        // and 5 put, this returns 5 while StoredValues still reports 3.
        if (auto it = host_->pending_.find(key); it != host_->pending_.end()) return it->second;
        auto it = host_->committed_.find(key);
        return it == host_->committed_.end() ? defaultValue : it->second;
    }
    void putInt(const std::string& key, int value) override {
        std::lock_guard lock(host_->mutex_);
        host_->pending_[key] = value;
    }
    // Merging, clearing and writing happen under one lock, so a put from another thread lands
    // either wholly before this commit or in the next one.
    void apply() override {
        std::lock_guard lock(host_->mutex_);
        for (auto& [k, v] : host_->pending_) host_->committed_[k] = v;
        host_->pending_.clear();
        host_->Write();
    }

private:
    std::shared_ptr<LocalHost> host_;
};

class LocalHost::Initializer : public IHostInitializer {
public:
    explicit Initializer(std::shared_ptr<LocalHost> host) : host_(std::move(host)) {}
    void CurrentLoadedScene(const std::string&, const std::string& scene, const std::string&,
                            const std::string&) override {
        // The callback is copied under the lock but called after it is released: a callback that
        // asks for shownScene() would otherwise lock the same non-recursive mutex twice.
        std::function<void(const std::string&)> shown;
        {
            std::lock_guard lock(host_->mutex_);
            host_->scene_ = scene;
            shown = host_->sceneShown;
        }
        Debug::Log("Host: CurrentLoadedScene " + scene);
        if (shown) shown(scene);
    }
    void updateWaitTime(std::int64_t waitTime) override {
        std::lock_guard lock(host_->mutex_);
        host_->waitTime_ = waitTime;
    }
    void SetHandler(const std::string&) override {
        std::lock_guard lock(host_->mutex_);
        host_->handlerSet_ = true;
    }

private:
    std::shared_ptr<LocalHost> host_;
};

// With an empty folder path_ stays empty, and both Load and Write then return at once.
LocalHost::LocalHost(std::string dataFolder) {
    if (!dataFolder.empty()) path_ = dataFolder + "/" + kFileName;
    Load();
}

std::shared_ptr<IHostPreferences> LocalHost::GetPreferences(const std::string&, const std::string&) {
    return std::make_shared<Preferences>(shared_from_this());
}

std::shared_ptr<IHostInitializer> LocalHost::GetInitializer(const std::string&, const std::string&) {
    return std::make_shared<Initializer>(shared_from_this());
}

std::string LocalHost::shownScene() const {
    std::lock_guard lock(mutex_);
    return scene_;
}

std::int64_t LocalHost::waitTime() const {
    std::lock_guard lock(mutex_);
    return waitTime_;
}

bool LocalHost::handlerSet() const {
    std::lock_guard lock(mutex_);
    return handlerSet_;
}

// Sleep needs both the handler and a positive wait time: with a wait of 30, 29.9 idle seconds give
// false and 30.0 give true, while a wait of 0 always gives false.
bool LocalHost::MaySleep(double idleSeconds) const {
    std::lock_guard lock(mutex_);
    return handlerSet_ && waitTime_ > 0 && idleSeconds >= static_cast<double>(waitTime_);
}

std::map<std::string, int> LocalHost::StoredValues() const {
    std::lock_guard lock(mutex_);
    return committed_;
}

void LocalHost::Load() {
    if (path_.empty()) return;
    // Left behind by writes that were interrupted; the real file is intact.
    SafeFile::RemoveStaleTemps(path_);
    std::string text, why;
    switch (SafeFile::ReadRegular(path_, 1 << 20, text, why)) {
        case SafeFile::ReadStatus::Missing:
            return;
        case SafeFile::ReadStatus::Refused:
            Debug::LogWarning("Host: cannot read " + path_ + " (" + why + "); the host preferences start empty");
            return;
        case SafeFile::ReadStatus::Ok:
            break;
    }
    // The false argument turns off parse exceptions; broken text yields a discarded value, which
    // the object test below rejects.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Debug::LogWarning("Host: " + path_ + " is not a JSON object; the host preferences start empty");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // The library counts unsigned numbers as integers too, and its parser stores non-negative
        // ones as unsigned. So -5 takes this branch and 7 the next; 2147483648 and 1.5 fit neither
        // and reach the warning.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const auto v = value.get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                committed_[key] = static_cast<int>(v);
                continue;
            }
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT32_MAX) {
            committed_[key] = static_cast<int>(value.get<std::uint64_t>());
            continue;
        }
        Debug::LogWarning("Host: " + path_ + ": \"" + key + "\" is not a 32-bit integer; ignored");
    }
}

// The caller holds mutex_. A failed write is only logged: the values stay committed in memory, and
// the next apply writes the whole map again.
void LocalHost::Write() {
    if (path_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : committed_) doc[k] = v;
    // Written whole to a side file and renamed, so a crash mid-write leaves the old file.
    std::string error;
    if (!SafeFile::WriteAtomic(path_, doc.dump(2) + "\n", error))
        Debug::LogError("Host: could not write " + path_ + " (" + error + ")");
}
