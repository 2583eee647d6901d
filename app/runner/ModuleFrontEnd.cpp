/*
 * Tries the module paths in order until one yields a front end, then hands it the run. The pointer
 * is kept in loaded_, so a later Run skips the loading.
 */
#include "app/runner/ModuleFrontEnd.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

ModuleFrontEnd::ModuleFrontEnd(std::vector<std::string> paths) : paths_(std::move(paths)) {}

ExitCode ModuleFrontEnd::Run(GameRun& run) {
    std::string reasons;
    for (size_t i = 0; !loaded_ && i < paths_.size(); ++i) {
        // Never closed: the front end and what it registered stay until the process ends.
        void* module = dlopen(paths_[i].c_str(), RTLD_NOW | RTLD_LOCAL);
        auto make = module ? reinterpret_cast<FrontEnd* (*)()>(dlsym(module, "jx_front_end")) : nullptr;
        if (make) {
            loaded_ = make();
        } else {
            // dlerror clears its message as it returns it, so it is called once per failure and
            // kept.
            const char* why = dlerror();
            reasons += std::string("; ") + (why ? why : paths_[i] + ": no front end");
        }
    }
    if (!loaded_) {
        Debug::LogError("No front end could be loaded" + reasons);
        return ExitCode::NoDisplay;
    }
    return loaded_->Run(run);
}
