# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX threads flavour, which
# C++ threads and JUCE's std::mutex need). The codecs come from the prefix that
# tools/windows/build-deps.sh fills from Debian's source packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMIVOX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMIVOX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMIVOX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMIVOX_MINGW}-windres)

set(LUMIVOX_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-win-deps/prefix" CACHE PATH
    "Prefix of the codecs cross-built for Windows")
get_filename_component(LUMIVOX_WINDOWS_DEPS "${LUMIVOX_WINDOWS_DEPS}" ABSOLUTE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIVOX_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMIVOX_MINGW} "${LUMIVOX_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the cross prefix's .pc files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${LUMIVOX_WINDOWS_DEPS}/lib/pkgconfig:/usr/${LUMIVOX_MINGW}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# No MinGW runtime DLLs beside the binaries: libgcc, libstdc++ and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test and helper programs of the build run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run.sh")
