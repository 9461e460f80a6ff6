# Sourced by the Windows scripts: builds a Windows tree with the MinGW-w64 toolchain, which
# `tools/install-deps.sh windows` installs. Usage: windows_configure ARCH BUILD_DIR [cmake
# args...] with ARCH i686 or x86_64.

windows_configure() {
  local arch=$1 dir=$2
  shift 2
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# GoogleTest from the sources Debian ships, built once per architecture with the same
# toolchain and linked statically. Gives the folder to hand to GTest_DIR.
windows_gtest() {
  local arch=$1 root=$2
  local prefix="$root/gtest-$arch"
  if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$root/gtest-build-$arch" \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$root/gtest-build-$arch" -j "$(nproc)" >/dev/null
    cmake --install "$root/gtest-build-$arch" >/dev/null
  fi
  echo "$prefix/lib/cmake/GTest"
}
