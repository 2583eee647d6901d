/*
 * Dumps the document to the path plus ".part", then renames that over the target; on failure it
 * removes the temporary, fills in error and returns false.
 */
#include "engine/serialization/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

bool JsonFile::Write(const std::string& path, const nlohmann::json& doc, std::string& error, int indent) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 is replaced, because dump would otherwise throw.
        out << doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.flush()) {
            error = "cannot write " + path;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The block above has closed the stream, so the data is on file before the rename.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + " (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
