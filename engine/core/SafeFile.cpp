/*
 * Reads, replaces and appends to files while guarding against special files, links and interrupted
 * writes. ReadRegular and OpenAppend check the opened descriptor, not the path, so the file tested
 * is the file used. WriteAtomic goes through a temporary sibling named by TempPath: write, sync,
 * close, rename, then SyncFolder. RemoveStaleTemps recognises leftovers by that same naming
 * pattern, so the two must change together. Failures come back as a status plus a text in error.
 */
#include "engine/core/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/", and "/x/a.txt" gives "/x".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

SafeFile::ReadStatus SafeFile::ReadRegular(const std::string& path, size_t maxBytes, std::string& out,
                                           std::string& error) {
    out.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary outcome with its own status, and error is left untouched.
        if (errno == ENOENT) return ReadStatus::Missing;
        error = ErrnoText("unreadable");
        return ReadStatus::Refused;
    }
    // Callers build the reason before this closes the descriptor, so errno is still the failed
    // call's. Clearing out means a refused read hands back no partial contents.
    auto refuse = [&](std::string why) {
        ::close(fd);
        out.clear();
        error = std::move(why);
        return ReadStatus::Refused;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(ErrnoText("unreadable"));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    // Checked before reserve, so an oversized file costs no memory.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return refuse("too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")");
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(ErrnoText("unreadable"));
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (out.size() + static_cast<size_t>(n) > maxBytes) return refuse("too large");
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool SafeFile::SyncFolder(const std::string& path, std::string& error) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open folder");
        return false;
    }
    // Syncing a file does not by itself store its directory entry; a rename needs the folder
    // synced too.
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot sync folder");
    ::close(fd);
    return ok;
}

std::string SafeFile::TempPath(const std::string& path) {
    // The pid separates processes and the atomic counter separates threads and successive calls
    // within one.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

int SafeFile::RemoveStaleTemps(const std::string& path) {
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
        // At least one character must follow the dash. In "a.tmp-812-3" strtol stops at the second
        // dash and yields 812.
        if (name.size() > prefix.size() + 1 && name[prefix.size()] == '-') {
            long pid = std::strtol(name.c_str() + prefix.size() + 1, nullptr, 10);
            // Signal 0 only probes for the process. ESRCH alone means it is gone; a permission
            // error means it exists, so its file stays. Values <= 0 are caught first, since kill
            // would treat them as process groups. This process's own files count as stale, so call
            // this when it has no write to the path under way.
            stale = pid <= 0 || pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        }
        if (stale && ::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool SafeFile::WriteAtomic(const std::string& path, std::string_view contents, std::string& error) {
    // A name of its own, created here and nowhere else: another writer on the same folder never
    // truncates or renames it, and a link planted at the name is refused.
    const std::string tmp = TempPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create temporary file");
        return false;
    }
    // The error text comes first, because close and unlink may overwrite errno.
    auto fail = [&](const char* what) {
        error = ErrnoText(what);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const char* p = contents.data();
    size_t left = contents.size();
    // write may accept fewer bytes than asked, so the loop advances by what was taken.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write temporary file");
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) return fail("cannot sync temporary file");
    // Handled apart from fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = ErrnoText("cannot close temporary file");
        ::unlink(tmp.c_str());
        return false;
    }
    // rename replaces a link at `path` itself rather than writing through it.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace file");
        ::unlink(tmp.c_str());
        return false;
    }
    // False here means the new contents are already in place but the rename may not survive a
    // power cut.
    return SyncFolder(path, error);
}

int SafeFile::OpenAppend(const std::string& path, long long& size, std::string& error) {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a FIFO without a reader fail
    // instead of waiting.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return -1;
    }
    // Appending starts from this length, which Log uses to decide when to rotate.
    size = st.st_size;
    return fd;
}

// With the signal ignored, write returns EFBIG and WriteAtomic takes its normal failure path.
void SafeFile::IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }
