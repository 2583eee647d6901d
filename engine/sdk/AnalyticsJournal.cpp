/*
 * Turns each analytics event into a JSON line, appends it to the journal file and keeps a copy in
 * memory. Record works in two stages: under the process-wide mutex it takes the time, builds the
 * line and appends it; under the journal's own mutex it then stores the record. The two locks are
 * not held together, so there is no lock order to respect. A failed write costs only the line in
 * the file.
 */
#include "engine/sdk/AnalyticsJournal.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace {
struct Shared {
    std::mutex mutex;  // also orders lines of different services in the file
    std::string folder;
    std::function<double()> clock;
    bool failureLogged = false;
};

Shared& Global() {
    static Shared s;
    return s;
}

double WallClock() {
    using namespace std::chrono;
    // Counted in milliseconds first, so the seconds keep three decimals.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

// Caller holds the shared mutex.
void Append(Shared& g, const std::string& line) {
    if (g.folder.empty()) return;
    std::error_code ec;
    // The error code is not read: if the folder is missing, opening the file fails and gives the
    // reason to log.
    std::filesystem::create_directories(g.folder, ec);
    std::string path = (std::filesystem::path(g.folder) / AnalyticsJournal::kFileName).string();
    // A link planted at the journal's name is refused, not followed.
    std::string why;
    long long size = 0;
    int fd = SafeFile::OpenAppend(path, size, why);
    bool written = false;
    if (fd >= 0) {
        const std::string text = line + "\n";
        // One write of the whole line: with O_APPEND it lands at the end in one piece.
        ssize_t n = ::write(fd, text.data(), text.size());
        written = n == static_cast<ssize_t>(text.size());
        if (!written) why = n < 0 ? std::strerror(errno) : "short write";
        // Closing can report a write error that came late, so it counts as a failure too; an
        // earlier reason is not overwritten.
        if (::close(fd) != 0 && written) {
            written = false;
            why = std::strerror(errno);
        }
    }
    if (written) {
        // A success arms the message again, so a later failure in the same folder is logged once
        // more.
        g.failureLogged = false;
        return;
    }
    // One line per failing folder, not one per event.
    if (!g.failureLogged) {
        g.failureLogged = true;
        Debug::LogError("Analytics: cannot write " + path + ": " + why + "; events are kept in memory only");
    }
}
}  // namespace

AnalyticsJournal::AnalyticsJournal(std::string service) : service_(std::move(service)) {}

void AnalyticsJournal::SetDataFolder(const std::string& path) {
    Shared& g = Global();
    std::lock_guard lock(g.mutex);
    g.folder = path;
    g.failureLogged = false;
}

std::string AnalyticsJournal::DataFolder() {
    Shared& g = Global();
    std::lock_guard lock(g.mutex);
    return g.folder;
}

void AnalyticsJournal::SetClock(std::function<double()> clock) {
    Shared& g = Global();
    std::lock_guard lock(g.mutex);
    g.clock = std::move(clock);
}

AnalyticsRecord AnalyticsJournal::Record(const std::string& name, const AnalyticsParameters& params) {
    AnalyticsRecord record{service_, name, params, 0, {}};
    Shared& g = Global();
    {
        std::lock_guard lock(g.mutex);
        // The clock runs with the shared mutex held, so an installed clock must not call back into
        // the journal. Taking the time here keeps lines in the order they were stamped.
        record.time = g.clock ? g.clock() : WallClock();
        nlohmann::ordered_json line;
        line["service"] = service_;
        line["name"] = name;
        // Set up front so that an event without parameters still writes an empty object.
        line["params"] = nlohmann::ordered_json::object();
        for (const auto& p : params) line["params"][p.name] = ToJson(p.value);
        line["time"] = record.time;
        // Texts come from ad networks and players' data; broken UTF-8 is replaced, never thrown.
        record.line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        Append(g, record.line);
    }
    std::lock_guard lock(mutex_);
    // Drops the oldest half at once, so the shifting is not paid on every event: at 10000 records
    // 5000 go, and 5001 remain after the push.
    if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    records_.push_back(record);
    return record;
}

std::vector<AnalyticsRecord> AnalyticsJournal::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

void AnalyticsJournal::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}
