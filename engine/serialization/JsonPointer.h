#pragma once
// JSON pointers (RFC 6901) for error messages: /objects/3/components/1/fields/TrainSpeed.
#include <string>
#include <string_view>

namespace JsonPointer {
std::string Append(const std::string& base, std::string_view key);
std::string Append(const std::string& base, size_t index);
}  // namespace JsonPointer
