#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/runner/Runner.h"
#ifdef JX_HAVE_DESKTOP
#include "app/runner/ModuleFrontEnd.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef JX_HAVE_DESKTOP
    // The SDL front end, beside a build-tree executable or where the install rules put it.
    std::error_code ec;
    std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    ModuleFrontEnd desktop(
        {(bin / "junction_desktop.so").string(), (bin / JX_INSTALL_MODULE_FROM_BIN / "junction_desktop.so").string()});
    return static_cast<int>(Runner::Run(args, &desktop));
#else
    return static_cast<int>(Runner::Run(args, nullptr));
#endif
}
