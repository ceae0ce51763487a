# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain (posix threads, so that
# std::thread and std::mutex exist). Used by scripts/windows.sh; JUCE's helper juceaide is the
# native one from Debian's package, found through JUCE_DIR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRACKENMOOR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRACKENMOOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRACKENMOOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BRACKENMOOR_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot and from the folder the Windows builds of
# the third-party libraries were installed into (BRACKENMOOR_WINDOWS_PREFIX); programs and
# CMake packages (JUCE's) from the build machine.
set(CMAKE_FIND_ROOT_PATH "/usr/${BRACKENMOOR_MINGW_TRIPLET}")
if(DEFINED ENV{BRACKENMOOR_WINDOWS_PREFIX})
    list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{BRACKENMOOR_WINDOWS_PREFIX}")
endif()
if(BRACKENMOOR_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${BRACKENMOOR_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRACKENMOOR_WINDOWS_PREFIX)
