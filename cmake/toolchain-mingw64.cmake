# Cross-builds pagelens.exe and its tests for 64-bit Windows with Debian's
# mingw-w64 (packages g++-mingw-w64-x86-64-posix and wine64), and runs them under
# wine through CTest:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# The posix-threads compiler is used because GoogleTest needs std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PAGELENS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAGELENS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAGELENS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PAGELENS_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PAGELENS_MINGW_TRIPLE})
# libtiff and its codec libraries, built for Windows by tools/windows_codecs.sh
# into a folder of their own (include/, lib/), which tools/windows.sh names here.
if(PAGELENS_CODECS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PAGELENS_CODECS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static run-time libraries: one self-contained .exe, no libstdc++, libgcc or
# winpthread DLL to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest (and GoogleTest's test discovery) start every Windows program through wine.
# Debian's wine64 puts its loader under /usr/lib/wine; the wine package adds /usr/bin/wine.
find_program(PAGELENS_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/bin NO_DEFAULT_PATH)
if(NOT PAGELENS_WINE)
  find_program(PAGELENS_WINE NAMES wine64 wine)
endif()
if(PAGELENS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${PAGELENS_WINE})
endif()
