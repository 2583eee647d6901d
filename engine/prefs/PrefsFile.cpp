/*
 * Turns a map of typed values into one JSON text and back, and carries that text to and from disk
 * with POSIX calls. Serialize and Parse mirror each other: each entry holds a type tag "t" and a
 * value "v", so an int 1 and a float 1 stay distinct. Load reads the bytes and passes them to
 * Parse, which accepts or rejects the document as a whole. WriteAtomic writes under a name from
 * TempPath, and RemoveStaleTemps later recognises such names by their layout, so those two must
 * change together.
 */
#include "engine/prefs/PrefsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Anything this large is not a preference file we wrote; refuse it rather than read it all.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// Reads errno, so call it before close, unlink or anything else that may overwrite the failure's
// code.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The result is never empty, so it can be opened as it is: "a.json" gives ".", "/a.json" gives
// "/", "/x/a.json" gives "/x".
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// `path` names the file, but its parent is synced, because a rename changes the folder's entries
// and not the file.
bool SyncFolder(const std::string& path, std::string& error) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open folder");
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot sync folder");
    ::close(fd);
    return ok;
}

// NaN and infinities have no JSON number form; they are kept as their bit pattern so that every
// float comes back bit-for-bit.
json FloatToJson(float f) {
    // Every float fits a double exactly, so the cast back in FloatFromJson restores the same
    // value.
    if (std::isfinite(f)) return static_cast<double>(f);
    char buf[16];
    // Infinity becomes "0x7f800000": always ten characters with lowercase digits, the only string
    // form FloatFromJson accepts.
    std::snprintf(buf, sizeof buf, "0x%08x", std::bit_cast<uint32_t>(f));
    return buf;
}

bool FloatFromJson(const json& v, float& out) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Checked before the cast, since converting a double beyond float's range is undefined;
        // 1e39 is refused here.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() != 10 || s[0] != '0' || s[1] != 'x') return false;
    uint32_t bits = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        char c = s[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        // Eight digits of four bits each fill the 32 bits exactly, so nothing is shifted out.
        bits = bits << 4 | static_cast<uint32_t>(digit);
    }
    out = std::bit_cast<float>(bits);
    return true;
}

bool IntFromJson(const json& v, int32_t& out) {
    // Must come before the signed branch: is_number_integer is also true for unsigned numbers, and
    // 18446744073709551615 read as int64_t would become -1 and pass the range check. A number
    // written as 3.0 matches neither branch and is refused.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    return false;
}

}  // namespace

std::string PrefsFile::Serialize(const PrefMap& values) {
    json doc = json::object();
    doc["version"] = kVersion;
    json& out = doc["values"] = json::object();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        if (auto* i = std::get_if<int32_t>(&value)) {
            entry["t"] = "i";
            entry["v"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            entry["t"] = "f";
            entry["v"] = FloatToJson(*f);
        } else {
            entry["t"] = "s";
            entry["v"] = std::get<std::string>(value);
        }
        out[key] = std::move(entry);
    }
    // Strings are stored as UTF-8; stray bytes that are not become U+FFFD instead of failing the save.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PrefsFile::Parse(const std::string& text, PrefMap& out, std::string& error) {
    // The last argument turns exceptions off, so malformed text yields a discarded value to test
    // for.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "top level is not an object";
        return false;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        error = "no \"version\" number";
        return false;
    }
    // Older and newer versions are both refused and there is no conversion, so raising kVersion
    // makes PlayerPrefs::Open treat existing files as corrupt.
    if (*version != kVersion) {
        error = "unknown version " + version->dump();
        return false;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        error = "no \"values\" object";
        return false;
    }
    // Filled separately so that one bad entry rejects the document and leaves `out` untouched.
    PrefMap result;
    result.reserve(values->size());
    for (auto it = values->begin(); it != values->end(); ++it) {
        const json& entry = it.value();
        auto bad = [&](const char* why) {
            error = "value \"" + it.key() + "\": " + why;
            return false;
        };
        if (!entry.is_object()) return bad("not an object");
        auto t = entry.find("t");
        auto v = entry.find("v");
        if (t == entry.end() || !t->is_string() || v == entry.end()) return bad("needs \"t\" and \"v\"");
        const std::string& type = t->get_ref<const std::string&>();
        if (type == "i") {
            int32_t i = 0;
            if (!IntFromJson(*v, i)) return bad("not a 32-bit integer");
            result.emplace(it.key(), i);
        } else if (type == "f") {
            float f = 0.0f;
            if (!FloatFromJson(*v, f)) return bad("not a 32-bit float");
            result.emplace(it.key(), f);
        } else if (type == "s") {
            if (!v->is_string()) return bad("not a string");
            result.emplace(it.key(), v->get<std::string>());
        } else {
            return bad("unknown type");
        }
    }
    out = std::move(result);
    return true;
}

PrefsFile::LoadResult PrefsFile::Load(const std::string& path) {
    LoadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only an absent file keeps the initial Missing status; a permission error, for example,
        // is reported as Corrupt.
        if (errno == ENOENT) return r;
        r.status = LoadStatus::Corrupt;
        r.error = ErrnoText("unreadable");
        return r;
    }
    std::string text;
    struct stat st {};
    // Refuses an oversized file before reading it. The check in the loop still covers a failed
    // fstat or a file that grows meanwhile.
    if (::fstat(fd, &st) == 0 && st.st_size > kMaxFileSize) {
        ::close(fd);
        r.status = LoadStatus::Corrupt;
        r.error = "too large (" + std::to_string(st.st_size) + " bytes)";
        return r;
    }
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = LoadStatus::Corrupt;
            r.error = ErrnoText("unreadable");
            ::close(fd);
            return r;
        }
        // Zero means end of file. An empty file therefore reaches Parse as empty text and is
        // rejected as invalid JSON.
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (static_cast<off_t>(text.size()) > kMaxFileSize) {
            ::close(fd);
            r.status = LoadStatus::Corrupt;
            r.error = "too large";
            return r;
        }
    }
    ::close(fd);
    if (!Parse(text, r.values, r.error)) {
        r.status = LoadStatus::Corrupt;
        r.values.clear();
        return r;
    }
    r.status = LoadStatus::Ok;
    return r;
}

std::string PrefsFile::TempPath(const std::string& path) {
    // Atomic so that calls from different threads get different names; in process 42 the first
    // call for "p" gives "p.tmp-42-0".
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

int PrefsFile::RemoveStaleTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::string prefix = base + ".tmp";
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        // "<file>.tmp" (older builds) or "<file>.tmp-<pid>-<n>": stale unless that process still runs.
        bool stale = name == prefix;
        if (name.size() > prefix.size() + 1 && name[prefix.size()] == '-') {
            // strtol stops at the second dash, so "prefs.json.tmp-42-0" gives 42; without digits
            // it gives 0.
            long pid = std::strtol(name.c_str() + prefix.size() + 1, nullptr, 10);
            // Signal 0 only asks whether the process exists; failing with another error, such as
            // EPERM, means it does, so its file stays. Testing pid <= 0 first keeps kill from
            // addressing a process group. Our own files count as stale, so no write may be running
            // here: PlayerPrefs::Open calls Close first, which joins the writer thread.
            stale = pid <= 0 || pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        }
        if (stale && ::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool PrefsFile::WriteAtomic(const std::string& path, const std::string& contents, std::string& error) {
    // A name of its own: another writer on the same folder never truncates or renames it.
    const std::string tmp = TempPath(path);
    // O_EXCL makes the open fail if the name already exists, so no existing file is truncated.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create temporary file");
        return false;
    }
    auto fail = [&](const char* what) {
        // Taken first, while errno still belongs to the failed call.
        error = ErrnoText(what);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write temporary file");
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename, or a power cut could leave the real name
    // on an incomplete file.
    if (::fsync(fd) != 0) return fail("cannot sync temporary file");
    // Does not use fail(), which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = ErrnoText("cannot close temporary file");
        ::unlink(tmp.c_str());
        return false;
    }
    // The temporary file is in the same folder, so this replaces the old document in one step.
    // From here the new one is in place, even if the folder sync then makes the function return
    // false.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace file");
        ::unlink(tmp.c_str());
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    return SyncFolder(path, error);
}

std::string PrefsFile::MoveAside(const std::string& path, std::time_t now, std::string& error) {
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".corrupt-" + stamp;
    std::string target = base;
    struct stat st {};
    // rename would overwrite an existing target, so a free name is sought first. lstat also counts
    // a dangling symlink as taken. Each try starts from `base`, giving "-1" then "-2", not "-1-2".
    for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = ErrnoText("cannot rename");
        return "";
    }
    std::string ignored;
    // The file has already moved, so a failed sync does not change the result.
    SyncFolder(path, ignored);
    return target;
}
