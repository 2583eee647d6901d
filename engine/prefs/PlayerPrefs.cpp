#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <bit>
#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// After a failed write, EndFrame waits this long before trying again so that a full disk does not
// cost a write attempt (and a log line) every frame. Save() always tries.
constexpr auto kRetryDelay = std::chrono::seconds(1);

struct Store {
    PrefMap values;
    std::string path;  // empty: memory only
    bool dirty = false;
    bool failing = false;
    Clock::time_point retryAt{};
    uint64_t writes = 0;
};

Store& S() {
    static Store s;
    return s;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that -0.0 replacing 0.0 (or one NaN another) is still saved.
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

void Put(const std::string& key, PrefValue value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(key, std::move(value));
    } else if (SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

template <typename T>
const T* Find(const std::string& key) {
    Store& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Flush() {
    Store& s = S();
    if (s.path.empty() || !s.dirty) return;
    std::string error;
    if (PrefsFile::WriteAtomic(s.path, PrefsFile::Serialize(s.values), error)) {
        ++s.writes;
        s.dirty = false;
        if (s.failing) Debug::Log("PlayerPrefs: saved " + s.path + " again");
        s.failing = false;
        return;
    }
    if (!s.failing) Debug::LogError("PlayerPrefs: could not save " + s.path + " (" + error + "); will retry");
    s.failing = true;
    s.retryAt = Clock::now() + kRetryDelay;
}

}  // namespace

void PlayerPrefs::Open(const std::string& dataFolder) {
    Close();
    Store& s = S();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) Debug::LogError("PlayerPrefs: cannot create data folder " + dataFolder + " (" + ec.message() + ")");
    s.path = (std::filesystem::path(dataFolder) / kFileName).string();
    // Left behind by a write that was interrupted; the real file is intact.
    ::unlink(PrefsFile::TempPath(s.path).c_str());

    PrefsFile::LoadResult loaded = PrefsFile::Load(s.path);
    if (loaded.status == PrefsFile::LoadStatus::Ok) {
        s.values = std::move(loaded.values);
    } else if (loaded.status == PrefsFile::LoadStatus::Corrupt) {
        std::string error;
        std::string aside = PrefsFile::MoveAside(s.path, std::time(nullptr), error);
        if (!aside.empty())
            Debug::LogWarning("PlayerPrefs: " + s.path + " is corrupt (" + loaded.error + "); moved it to " + aside +
                              " and starting from defaults");
        else
            Debug::LogWarning("PlayerPrefs: " + s.path + " is corrupt (" + loaded.error +
                              ") and could not be moved aside (" + error + "); starting from defaults");
    }
}

void PlayerPrefs::Close() {
    Flush();
    Store& s = S();
    uint64_t writes = s.writes;
    s = Store{};
    s.writes = writes;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Put(key, value); }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().values.erase(key) > 0) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

void PlayerPrefs::Save() { Flush(); }

void PlayerPrefs::EndFrame() {
    Store& s = S();
    if (!s.dirty || s.path.empty()) return;
    if (s.failing && Clock::now() < s.retryAt) return;
    Flush();
}

std::string PlayerPrefs::FilePath() { return S().path; }

uint64_t PlayerPrefs::WriteCount() { return S().writes; }
