// Arbitrary bytes as the remote-config document; every member that parses is read as each type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/sdk/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, RemoteValue> values;
    std::string error = HttpRemoteConfig::ParseDocument(std::string(reinterpret_cast<const char*>(data), size), values);
    if (!error.empty() && !values.empty()) std::abort();  // a rejected document sets nothing
    for (const auto& [key, value] : values) {
        value.StringValue();
        value.LongValue();
        value.DoubleValue();
        value.BooleanValue();
    }
    return 0;
}
