#pragma once
// Writes a JSON document to a file through a temporary file of its own beside it (SafeFile), so a
// failed write never leaves half a file in its place and a link planted in the folder is not
// followed; creates the folder if needed. indent -1 writes one line.
#include <nlohmann/json_fwd.hpp>
#include <string>

class JsonFile {
public:
    static bool Write(const std::string& path, const nlohmann::json& doc, std::string& error, int indent = 2);
};
