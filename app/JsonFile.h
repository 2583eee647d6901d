#pragma once
// Writes a JSON document to a file, pretty-printed, creating the folder if needed.
#include <string>

#include <nlohmann/json_fwd.hpp>

class JsonFile {
public:
    static bool Write(const std::string& path, const nlohmann::json& doc, std::string& error);
};
