# Cross build for 64-bit ARM Linux with Debian's cross compiler (crossbuild-essential-arm64) against
# the multiarch :arm64 libraries (scripts/install-deps --arm64). There is no separate sysroot: the
# arm64 libraries live beside the host's in /usr/lib/aarch64-linux-gnu and share /usr/include, and
# the cross compiler searches those directories itself. CMake's find_library and find_package look in
# lib/aarch64-linux-gnu through CMAKE_LIBRARY_ARCHITECTURE, so the host's x86 libraries are never
# picked up; pkg-config is pointed at the arm64 .pc files for the same reason.
# Test executables run under qemu-aarch64, including gtest_discover_tests' listing at build time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Host tools (pkg-config, file, readelf) come from the host; libraries and headers from the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Only the arm64 package metadata: PKG_CONFIG_LIBDIR replaces pkg-config's default search path and an
# inherited PKG_CONFIG_PATH would put host directories back in front of it.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# qemu runs the multiarch layout as it is: the executables ask for /lib/ld-linux-aarch64.so.1, which
# libc6:arm64 installs, and that loader finds the libraries in /lib/aarch64-linux-gnu. "-L
# /usr/aarch64-linux-gnu" would also start, but with the cross toolchain's loader in front of the
# multiarch libc, two glibc builds that are not meant to be mixed.
find_program(EVO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${EVO_QEMU_AARCH64}")
