/*
 * Saves a JSON document as indented text.
 */
#include "app/runner/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

bool JsonFile::Write(const std::string& path, const nlohmann::json& doc, std::string& error) {
    std::error_code ec;
    std::filesystem::path p(path);
    // ec goes unread: a folder that could not be made shows when the open fails.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Closing flushes the buffer, so late write errors reach the test below.
    out.close();
    if (!out) {
        error = path + ": write failed";
        return false;
    }
    return true;
}
