#pragma once
// A scene, prefab or level file that cannot be loaded: where (file and JSON path) and what was expected.
#include <stdexcept>
#include <string>

class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& pointer, const std::string& message)
        : std::runtime_error(file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message),
          file(file),
          pointer(pointer) {}
    std::string file;
    std::string pointer;
};
