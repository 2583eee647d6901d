#pragma once
// One copy of the game per data folder: an exclusive lock on "<folder>/lock" for as long as the
// run holds this object. A second copy is told which process has the folder and does not start,
// so two writers never share a save. The kernel lets go of the lock when a process dies.
#include <string>

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "lock";
    // False with a message for the player when another process holds it or it cannot be taken.
    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
