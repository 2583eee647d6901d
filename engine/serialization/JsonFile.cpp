/*
 * Serializes a document to text and hands it to SafeFile, turning a failed write into a message
 * that names the path.
 */
#include "engine/serialization/JsonFile.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/SafeFile.h"

bool JsonFile::Write(const std::string& path, const nlohmann::json& doc, std::string& error, int indent) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    // Invalid UTF-8 in a string is written as U+FFFD; dump's default handler would throw instead.
    if (SafeFile::WriteAtomic(path, doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", why))
        return true;
    error = "cannot write " + path + " (" + why + ")";
    return false;
}
