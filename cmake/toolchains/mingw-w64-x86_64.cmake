# Cross-building the 64-bit Windows programs with MinGW-w64.
set(RETORNO_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
