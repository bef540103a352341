#!/usr/bin/env bash
# Cross-builds libtiff and the codec libraries Debian builds it with, from
# Debian's source packages (their Debian patches applied), as static libraries
# for 64-bit Windows with the mingw-w64 compilers of the Windows build:
#   bash tools/windows_codecs.sh     prints the folder the libraries went to
# The folder is build-win/codecs/tiff-VERSION-DIGEST/ (include/, lib/,
# versions.txt, THIRD-PARTY.txt), the digest covering every package's version,
# this script and the toolchain file, so a second run with the same sources
# only reads the package index again (or nothing, offline). tools/windows.sh
# runs this before it configures the build and hands the folder to CMake
# (PAGELENS_CODECS).
#
# The packages: tiff, zlib, libdeflate, libjpeg-turbo, xz-utils (liblzma),
# libzstd, libwebp and lerc. Debian's libtiff also links JBIG-KIT, which is left
# out: its licence, the GPL, would extend to the whole program linked with it
# statically, so JBIG images are decode-unsupported on Windows.
#
# The sources come from deb.debian.org's bookworm, bookworm-updates and
# bookworm-security deb-src indexes, read with apt-get into a folder of our
# own, so the machine's apt configuration is left alone. Where the mirror does
# not serve a version the index names (security updates' sources are not
# always served), the next older version is taken, down to the main release's;
# the output and versions.txt say which.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages --no-install-recommends dpkg-dev debian-archive-keyring cmake make nasm xz-utils bzip2 \
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix

stop() { echo "windows_codecs: $*" >&2; exit 1; }
say() { echo "windows_codecs: $*" >&2; }

# The source packages, libtiff last: it is configured against the others.
packages=(zlib libdeflate libjpeg-turbo xz-utils libzstd libwebp lerc tiff)
triple=x86_64-w64-mingw32
cache=$PWD/build-win/codecs
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/sources"
cat > "$apt_dir/src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o Dir::State::Status=/dev/null -o Debug::NoLocking=1)
if ! apt-get "${apt_options[@]}" -qq update >/dev/null 2>&1; then
  # Offline: the build made last serves, as long as there is one.
  built=$(ls -td "$cache"/tiff-*/versions.txt 2>/dev/null | sed -n 1p)
  [ -n "$built" ] || stop "could not read Debian's source package index, and nothing is built yet"
  say "could not read Debian's source package index; using the libraries built before"
  dirname "$built"
  exit 0
fi

# The versions of a source package the index offers, newest first, in dpkg's order.
offered_versions() {
  local versions=() version i
  while read -r version; do
    for ((i = ${#versions[@]}; i > 0; i--)); do
      dpkg --compare-versions "$version" lt "${versions[i - 1]}" || break
      versions[i]=${versions[i - 1]}
    done
    versions[i]=$version
  done < <(apt-cache "${apt_options[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  for ((i = ${#versions[@]} - 1; i >= 0; i--)); do echo "${versions[i]}"; done
}

# Fetches one package's sources into build-win/codecs/sources/ (once), the
# newest version the mirror serves; prints that version. Versions the mirror
# refused are remembered in sources/unserved, so that a later run does not ask again.
fetch_sources() {
  local package=$1 version dsc
  while read -r version; do
    dsc=$cache/sources/${package}_${version#*:}.dsc
    [ -f "$dsc" ] && { echo "$version"; return 0; }
    grep -qxF "$package=$version" "$cache/sources/unserved" 2>/dev/null && continue
    if (cd "$cache/sources" &&
        apt-get "${apt_options[@]}" -qq source --download-only "$package=$version" >/dev/null 2>&1) &&
       [ -f "$dsc" ]; then
      echo "$version"; return 0
    fi
    say "Debian's mirror does not serve the sources of $package $version; trying an older version"
    echo "$package=$version" >> "$cache/sources/unserved"
  done < <(offered_versions "$package")
  return 1
}

declare -A version
for package in "${packages[@]}"; do
  version[$package]=$(fetch_sources "$package") || stop "no version of the sources of $package could be fetched"
done
newest_tiff=$(offered_versions tiff | sed -n 1p)
[ "${version[tiff]}" = "$newest_tiff" ] ||
  say "libtiff is built from tiff ${version[tiff]}: the index names $newest_tiff, whose sources are not served"

versions_text=$(for package in "${packages[@]}"; do echo "$package ${version[$package]}"; done)
digest=$( { echo "$versions_text"; cat tools/windows_codecs.sh cmake/toolchain-mingw64.cmake; } |
          sha256sum | cut -c1-12)
prefix=$cache/tiff-${version[tiff]#*:}-$digest
if [ -f "$prefix/versions.txt" ]; then
  echo "$prefix"
  exit 0
fi

say "building libtiff and its codecs for Windows in $prefix"
started=$SECONDS
work=$cache/work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
for package in "${packages[@]}"; do
  dsc=$cache/sources/${package}_${version[$package]#*:}.dsc
  dpkg-source --no-check -x "$dsc" "$work/$package" >/dev/null || stop "could not unpack $dsc"
done

cc=$triple-gcc-posix
flags="-O2 -DNDEBUG"
# Every CMake project gets the project's toolchain file, finds what was built
# before it under the prefix, and builds static libraries only.
cmake_options=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake"
               -DPAGELENS_CODECS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags"
               -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include
               -Wno-dev --no-warn-unused-cli)
cmake_configure() { # SOURCE_FOLDER [OPTION...]
  local source=$1
  shift
  cmake -S "$source" -B "$source/build-win" "${cmake_options[@]}" "$@"
}
cmake_build() { # SOURCE_FOLDER [OPTION...]: configure, build, install
  cmake_configure "$@"
  cmake --build "$1/build-win"
  cmake --install "$1/build-win"
}
done_with() { say "$1 ${version[$1]} ($((SECONDS - started)) s)"; }

# zlib: its configure script and makefile, the static library and its headers.
build_zlib() {
  (cd "$work/zlib" && CHOST=$triple CC="$cc" AR=$triple-ar RANLIB=$triple-ranlib CFLAGS="$flags" ./configure --static &&
   make libz.a)
  cp "$work/zlib/libz.a" "$prefix/lib/"
  cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
}

# libdeflate: its makefile, the static library alone (which it names as
# Microsoft's tools would for a mingw target).
build_libdeflate() {
  make -C "$work/libdeflate" CC="$cc" AR=$triple-ar CFLAGS="$flags" libdeflatestatic.lib
  cp "$work/libdeflate/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  cp "$work/libdeflate/libdeflate.h" "$prefix/include/"
}

# libjpeg-turbo: the libjpeg 6.2 API that Debian's libjpeg62-turbo carries,
# with its SIMD code (nasm), the static library and its headers alone.
build_libjpeg_turbo() {
  local jpeg=$work/libjpeg-turbo
  cmake_configure "$jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
  cmake --build "$jpeg/build-win" --target jpeg-static
  cp "$jpeg/build-win/libjpeg.a" "$prefix/lib/"
  cp "$jpeg/jpeglib.h" "$jpeg/jmorecfg.h" "$jpeg/jerror.h" "$jpeg/build-win/jconfig.h" "$prefix/include/"
}

# liblzma alone, not the xz programs.
build_xz_utils() {
  local xz=$work/xz-utils
  cmake_configure "$xz"
  cmake --build "$xz/build-win" --target liblzma
  cp "$xz/build-win/liblzma.a" "$prefix/lib/"
  cp -r "$xz/src/liblzma/api/lzma.h" "$xz/src/liblzma/api/lzma" "$prefix/include/"
}

# libzstd: the static library; decoding needs no threads of its own.
build_libzstd() {
  cmake_build "$work/libzstd/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_BUILD_SHARED=OFF \
    -DZSTD_BUILD_STATIC=ON -DZSTD_MULTITHREAD_SUPPORT=OFF
}

# libwebp: the library, none of the tools.
build_libwebp() {
  cmake_build "$work/libwebp" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF
}

# LERC: a C++ library behind a C interface.
build_lerc() {
  cmake_build "$work/lerc"
}

# libtiff: the library alone, with every codec above. The static codec
# libraries' headers must not declare their functions as imported from DLLs.
build_tiff() {
  cmake_build "$work/tiff" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dtiff-opengl=OFF -Dcxx=OFF -Dzlib=ON -Dlibdeflate=ON -Djpeg=ON -Dold-jpeg=ON -Dlzma=ON -Dzstd=ON -Dwebp=ON \
    -Djbig=OFF -Dlerc=ON -Dpixarlog=ON -DCMAKE_C_FLAGS="-DLZMA_API_STATIC -DLERC_STATIC"
}

# Builds a package, its output in work/LOG.log, whose end is shown if it fails.
# It runs as a job of its own: in the condition of an if, set -e would not stop
# it at the first command that fails.
#   build PACKAGE LOG
build() {
  "build_${1//-/_}" >> "$work/$2.log" 2>&1 &
  if ! wait $!; then
    tail -n 30 "$work/$2.log" >&2
    stop "building $1 ${version[$1]} failed; the whole log: $work/$2.log"
  fi
  done_with "$1"
}
# Builds packages one after another, one compiler process at a time.
#   lane NAME PACKAGE...
lane() {
  local name=$1 package
  shift
  export CMAKE_BUILD_PARALLEL_LEVEL=1
  for package in "$@"; do
    build "$package" "$name"
  done
}
# The codec libraries need nothing of each other: two lanes build them side by
# side, so that one's configure checks (one process each) overlap the other's
# compiling. libtiff then finds them all.
lane one xz-utils libwebp lerc zlib &
first=$!
lane two libjpeg-turbo libzstd libdeflate &
second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
[ "$status" -eq 0 ] || exit 1
build tiff tiff

# The copyright and licence texts of every library, which their licences ask
# to be passed on with the program: each package's debian/copyright, and the
# Apache License and NOTICE file of LERC, which its debian/copyright only names.
{
  echo "pagelens-check.exe contains the following libraries, built from Debian's source packages."
  echo "Their copyright notices and licences follow, as each package's debian/copyright gives them."
  echo
  for package in "${packages[@]}"; do echo "  $package ${version[$package]}"; done
  for package in "${packages[@]}"; do
    echo
    echo "$package ${version[$package]}"
    echo "$package ${version[$package]}" | tr -c '\n' '='
    echo
    cat "$work/$package/debian/copyright"
  done
  echo
  echo "The Apache License, Version 2.0 (of lerc)"
  echo "========================================="
  echo
  cat "$work/lerc/LICENSE"
  echo
  echo "The NOTICE file of lerc"
  echo "======================="
  echo
  cat "$work/lerc/NOTICE"
} > "$prefix/THIRD-PARTY.txt"
echo "$versions_text" > "$prefix/versions.txt"
rm -rf "$work"
# One build is kept: the older ones (other versions) and any left half done go.
for old in "$cache"/tiff-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
say "built in $((SECONDS - started)) s"
echo "$prefix"
