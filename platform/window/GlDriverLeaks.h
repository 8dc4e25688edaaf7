#pragma once
// Mesa's GL drivers keep allocations for the life of the process and are unloaded when SDL
// closes its video system, so LeakSanitizer would report them from unknown modules. A program
// that makes GL contexts (the game, tests that draw) keeps the driver libraries loaded after its
// first window (KeepGlDriversLoaded) and puts EVO_GL_DRIVER_LEAK_SUPPRESSIONS() in one of its
// source files, so those allocations are named and suppressed while every leak of our own still
// fails the run. Both do nothing in a build without AddressSanitizer.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define EVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EVO_ADDRESS_SANITIZER 1
#endif
#endif

namespace platform {

// Pins every library loaded so far (the drivers and what they pulled in).
inline void KeepGlDriversLoaded() {
#ifdef EVO_ADDRESS_SANITIZER
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace platform

#ifdef EVO_ADDRESS_SANITIZER
#define EVO_GL_DRIVER_LEAK_SUPPRESSIONS()                                                                   \
    extern "C" const char* __lsan_default_suppressions() {                                                  \
        return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\nleak:libgallium\n" \
               "leak:libd3d12.so\nleak:libEGL.so\nleak:libexpat.so\nleak:libwayland\nleak:libdrm\n"         \
               "leak:libgbm.so\nleak:libX11\nleak:libxcb\nleak:libdbus\n";                                  \
    }
#else
#define EVO_GL_DRIVER_LEAK_SUPPRESSIONS()
#endif
