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

# The Windows installer (packaging/windows/retorno.wxs) of the files in STAGE, built with wixl
# (msitools) as OUTPUT. Usage: windows_msi ARCH STAGE VERSION OUTPUT with ARCH i686 or x86_64.
# wixl takes the files' names relative to the folder it runs in.
windows_msi() {
  local arch=$1 stage=$2 version=$3 output=$4
  local msi_arch win64
  case $arch in
    i686) msi_arch=x86 win64=no ;;
    x86_64) msi_arch=x64 win64=yes ;;
  esac
  local work
  work=$(mktemp -d)
  cp "$stage"/* "$work/"
  cp src/win32/retorno.ico "$work/retorno.ico"
  rm -f "$output"
  (cd "$work" && wixl -a "$msi_arch" -D Version="$version" -D Win64="$win64" -D SourceDir=. \
    -D Icon=retorno.ico -o package.msi "$OLDPWD/packaging/windows/retorno.wxs")
  # wixl writes the upgrade of versions below this one only; the same version (the other
  # build) is replaced too, so that the two never stand side by side.
  msiinfo export "$work/package.msi" Upgrade >"$work/Upgrade.idt"
  awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $7 ~ /^WIX_UPGRADE_DETECTED\r?$/ { if ($5 % 1024 < 512) $5 += 512 } { print }' \
    "$work/Upgrade.idt" >"$work/Upgrade.fixed" && mv "$work/Upgrade.fixed" "$work/Upgrade.idt"
  (cd "$work" && msibuild package.msi -i Upgrade.idt)
  mv "$work/package.msi" "$output"
  rm -rf "$work"
}

# A version below VERSION (major.minor.patch), for a build that an upgrade must replace.
lower_version() {
  local major minor patch
  IFS=. read -r major minor patch <<<"$1"
  if [ "$patch" -gt 0 ]; then
    echo "$major.$minor.$((patch - 1))"
  elif [ "$minor" -gt 0 ]; then
    echo "$major.$((minor - 1)).0"
  else
    echo "$((major - 1)).0.0"
  fi
}
