#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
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
    uint64_t seenResult = 0;         // the writer's last result already acted on
    std::set<std::string> mistyped;  // keys already reported as read with another type
};

Store& S() {
    static Store s;
    return s;
}

// Writes and syncs documents on a thread of its own, so a frame never waits for the disk. Only the
// newest document waiting is kept: an older one it replaces would be overwritten at once anyway.
// Never destroyed: a thread still waiting at exit must not find it gone.
struct Writer {
    std::mutex m;
    std::condition_variable cv;
    std::thread thread;
    std::string path;
    std::optional<std::string> pending;
    uint64_t pendingCovers = 0;  // saves the pending document stands for (it replaced the others)
    uint64_t queued = 0;         // documents handed over
    uint64_t finished = 0;       // the last one written or failed (later ones replace earlier ones)
    uint64_t lastOk = 0, lastFailed = 0;
    std::string error;
    uint64_t writes = 0;  // saves on disk, counting those a later document replaced
    bool stop = false;

    void Loop() {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return stop || pending; });
            if (!pending) return;
            std::string doc = std::move(*pending);
            pending.reset();
            const uint64_t covers = std::exchange(pendingCovers, 0);
            const uint64_t seq = queued;
            const std::string target = path;
            lock.unlock();
            std::string why;
            bool ok = SafeFile::WriteAtomic(target, doc, why);
            lock.lock();
            finished = seq;
            if (ok) {
                lastOk = seq;
                writes += covers;
            } else {
                lastFailed = seq;
                error = why;
            }
            cv.notify_all();
        }
    }
};

Writer& W() {
    static auto* w = new Writer;
    return *w;
}

void Hand(const std::string& path, std::string doc) {
    Writer& w = W();
    std::lock_guard lock(w.m);
    if (!w.thread.joinable()) {
        w.stop = false;
        w.thread = std::thread([&w] { w.Loop(); });
    }
    w.path = path;
    w.pending = std::move(doc);
    ++w.pendingCovers;
    ++w.queued;
    w.cv.notify_all();
}

void WaitForWriter() {
    Writer& w = W();
    std::unique_lock lock(w.m);
    w.cv.wait(lock, [&] { return !w.pending && w.finished == w.queued; });
}

void StopWriter() {
    Writer& w = W();
    WaitForWriter();
    {
        std::lock_guard lock(w.m);
        w.stop = true;
        w.cv.notify_all();
    }
    if (w.thread.joinable()) w.thread.join();
}

// Acts on what the writer has finished since last time: a failure is logged once and the store
// stays dirty, so the next frame (after a pause) or Save tries again.
void Collect() {
    Store& s = S();
    Writer& w = W();
    uint64_t ok, failed, writes;
    std::string error;
    {
        std::lock_guard lock(w.m);
        ok = w.lastOk, failed = w.lastFailed, writes = w.writes, error = w.error;
    }
    s.writes = writes;
    uint64_t latest = std::max(ok, failed);
    if (latest == s.seenResult) return;
    s.seenResult = latest;
    if (failed > ok) {
        if (!s.failing) Debug::LogError("PlayerPrefs: could not save " + s.path + " (" + error + "); will retry");
        s.failing = true;
        s.dirty = true;
        s.retryAt = Clock::now() + kRetryDelay;
    } else if (s.failing) {
        Debug::Log("PlayerPrefs: saved " + s.path + " again");
        s.failing = false;
    }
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

const char* TypeName(size_t index) { return index == 0 ? "an int" : index == 1 ? "a float" : "a string"; }

// A value stored with another type reads as the default, with one line per key.
template <typename T>
const T* Find(const std::string& key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    const T* v = std::get_if<T>(&it->second);
    if (!v && s.mistyped.insert(key).second)
        Debug::LogWarning("PlayerPrefs: \"" + key + "\" holds " + TypeName(it->second.index()) + ", read as " +
                          TypeName(PrefValue(T{}).index()) + "; using the default");
    return v;
}

void Queue() {
    Store& s = S();
    if (s.path.empty() || !s.dirty) return;
    Hand(s.path, PrefsFile::Serialize(s.values));
    s.dirty = false;
}

// Queues what changed and waits until it is on disk (or failed).
void Flush() {
    Collect();
    Queue();
    WaitForWriter();
    Collect();
}

}  // namespace

void PlayerPrefs::Open(const std::string& dataFolder) {
    Close();
    Store& s = S();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) Debug::LogError("PlayerPrefs: cannot create data folder " + dataFolder + " (" + ec.message() + ")");
    s.path = (std::filesystem::path(dataFolder) / kFileName).string();
    // Left behind by writes that were interrupted; the real file is intact.
    SafeFile::RemoveStaleTemps(s.path);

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
    StopWriter();
    Store& s = S();
    uint64_t writes = s.writes, seen = s.seenResult;
    s = Store{};
    s.writes = writes;
    s.seenResult = seen;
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
    Collect();
    Store& s = S();
    if (!s.dirty || s.path.empty()) return;
    if (s.failing && Clock::now() < s.retryAt) return;
    Queue();
}

std::string PlayerPrefs::FilePath() { return S().path; }

uint64_t PlayerPrefs::WriteCount() {
    WaitForWriter();
    Collect();
    return S().writes;
}
