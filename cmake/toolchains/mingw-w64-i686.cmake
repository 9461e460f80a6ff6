# Cross-building the 32-bit Windows programs with MinGW-w64.
set(RETORNO_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
