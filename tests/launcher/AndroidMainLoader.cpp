// Stands in for SDL's Android activity: loads libmain.so by path, looks up SDL_main by its unmangled
// name and calls it with the rest of the command line, as the activity does with its arguments.
// Exits with SDL_main's status, or 3 when the library or the symbol cannot be found.
#include <dlfcn.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY [game arguments...]\n", argv[0]);
        return 3;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "%s has no SDL_main: %s\n", argv[1], dlerror());
        return 3;
    }
    // The activity passes the library's name as argv[0], then its arguments.
    std::vector<char*> args(argv + 1, argv + argc);
    args.push_back(nullptr);
    int status = entry(argc - 1, args.data());
    dlclose(library);
    return status;
}
