#pragma once
// Writes a JSON document to a file, pretty-printed, creating the folder if needed.
#include <nlohmann/json_fwd.hpp>
#include <string>

class JsonFile {
public:
    static bool Write(const std::string& path, const nlohmann::json& doc, std::string& error);
};
