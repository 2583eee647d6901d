/*
 * Guards a data folder with a non-blocking flock on a file inside it. Acquire opens the file,
 * locks it and writes its process id there, which a refused process reads for its message. The
 * open descriptor carries the lock, so fd_ stays open until Release, which the destructor also
 * calls.
 */
#include "app/runner/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    Release();
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot lock the data folder " + folder + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since the calls below can overwrite errno.
        int why = errno;
        char holder[32] = {};
        ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : "";
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        ::close(fd);
        if (why == EWOULDBLOCK)
            error = "another copy of the game" + (pid.empty() ? "" : " (process " + pid + ")") +
                    " is using the data folder " + folder + "; close it first, or give this one another --data-dir";
        else
            error = "cannot lock the data folder " + folder + " (" + std::strerror(why) + ")";
        return false;
    }
    // Who holds it, for the message a second copy gives.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first so no digits of a longer old id remain. The id is informative: failing to
    // write it does not fail the lock.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}
