#pragma once
// The clips scene files and game code refer to by name. Clips live for the whole process and
// keep their address: registering a name again updates that clip in place, so sources holding it
// stay valid.
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

class AudioClips {
public:
    // Stores the clip under name (the clip's own name is set to it) and returns the stored clip.
    static AudioClip* Register(const std::string& name, AudioClip clip);
    // nullptr when no clip has that name.
    static AudioClip* Find(std::string_view name);
    static std::vector<std::string> Names();
};
