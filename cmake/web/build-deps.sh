#!/usr/bin/env bash
# Builds the C libraries the game links on the desktop from Debian's own source packages, with
# emscripten, into a prefix for the browser build. The sources come through apt from the deb-src
# lists of the machine's Debian release, given to apt here alone: the system's apt setup is left
# as it is. Each library is built once; delete its stamp (or the whole folder) to build it again.
# Usage: cmake/web/build-deps.sh DEPS_DIR
set -euo pipefail

deps=$(realpath -m "$1")
src="$deps/src"
prefix="$deps/prefix"
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$deps/apt/lists/partial" "$deps/stamps"
jobs=${ATLASTAP_JOBS:-8}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Everything at the size-and-speed level of the game's own code; no threads in the browser.
export CFLAGS="-O2 -DNDEBUG"
export CXXFLAGS="-O2 -DNDEBUG"

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >"$deps/apt/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deps/apt"
          -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache")

lists_ready=0
# fetch PACKAGE: the Debian source of PACKAGE, unpacked with Debian's patches, into $src; prints
# its folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    if [ $lists_ready -eq 0 ]; then
      apt-get "${apt_opts[@]}" update -qq >&2
      lists_ready=1
    fi
    (cd "$src" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg" >&2 &&
       dpkg-source --no-check -x "$(ls -t "$pkg"_*.dsc | head -n1)" >/dev/null)
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

done_() { [ -f "$deps/stamps/$1" ]; }
stamp() { touch "$deps/stamps/$1"; echo "web deps: $1 built" >&2; }

# lib NAME DIR FILE...: compiles the files (relative to DIR) into $prefix/lib/libNAME.a.
lib() {
  local name=$1 dir=$2 obj="$deps/obj/$1"
  shift 2
  mkdir -p "$obj"
  local objs=() f o
  for f in "$@"; do objs+=("$obj/$(echo "$f" | tr '/' '_').o"); done
  for f in "$@"; do
    o="$obj/$(echo "$f" | tr '/' '_').o"
    case "$f" in
      *.cc | *.cpp) echo em++ $CXXFLAGS $EXTRA -c "$dir/$f" -o "$o" ;;
      *) echo emcc $CFLAGS $EXTRA -c "$dir/$f" -o "$o" ;;
    esac
  done | xargs -P "$jobs" -I{} sh -c '{}'
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

if ! done_ zlib; then
  d=$(fetch zlib)
  EXTRA="-DHAVE_UNISTD_H -DHAVE_STDARG_H" lib z "$d" adler32.c crc32.c deflate.c infback.c \
    inffast.c inflate.c inftrees.c trees.c zutil.c compress.c uncompr.c gzclose.c gzlib.c \
    gzread.c gzwrite.c
  cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
  stamp zlib
fi

if ! done_ libspng; then
  d=$(fetch libspng)
  EXTRA="-I$prefix/include" lib spng "$d" spng/spng.c
  cp "$d/spng/spng.h" "$prefix/include/"
  stamp libspng
fi

if ! done_ utf8proc; then
  d=$(fetch utf8proc)
  EXTRA="-DUTF8PROC_STATIC" lib utf8proc "$d" utf8proc.c
  cp "$d/utf8proc.h" "$prefix/include/"
  stamp utf8proc
fi

if ! done_ libzstd; then
  d=$(fetch libzstd)
  files=$(cd "$d/lib" && ls common/*.c compress/*.c decompress/*.c)
  EXTRA="-DZSTD_MULTITHREAD=0 -DZSTD_DISABLE_ASM" lib zstd "$d/lib" $files
  cp "$d/lib/zstd.h" "$d/lib/zstd_errors.h" "$d/lib/zdict.h" "$prefix/include/"
  stamp libzstd
fi

if ! done_ meshoptimizer; then
  d=$(fetch meshoptimizer)
  files=$(cd "$d/src" && ls *.cpp)
  EXTRA="" lib meshoptimizer "$d/src" $files
  cp "$d/src/meshoptimizer.h" "$prefix/include/"
  stamp meshoptimizer
fi

if ! done_ tinyobjloader; then
  d=$(fetch tinyobjloader)
  EXTRA="" lib tinyobjloader "$d" tiny_obj_loader.cc
  cp "$d/tiny_obj_loader.h" "$prefix/include/"
  stamp tinyobjloader
fi

if ! done_ libwebp; then
  d=$(fetch libwebp)
  files=$(cd "$d" && ls src/dec/*.c src/dsp/*.c src/utils/*.c | grep -v -e _neon -e _msa -e _mips)
  EXTRA="-I$d" lib webp "$d" $files
  mkdir -p "$prefix/include/webp"
  cp "$d"/src/webp/decode.h "$d"/src/webp/types.h "$prefix/include/webp/"
  stamp libwebp
fi

if ! done_ freetype; then
  d=$(fetch freetype)
  rm -rf "$deps/build/freetype"
  emcmake cmake -S "$d" -B "$deps/build/freetype" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    >/dev/null
  cmake --build "$deps/build/freetype" -j "$jobs" >/dev/null
  cmake --install "$deps/build/freetype" >/dev/null
  stamp freetype
fi

if ! done_ harfbuzz; then
  d=$(fetch harfbuzz)
  # The amalgamated source with only its OpenType code: the game shapes with hb-ot alone.
  EXTRA="-fno-exceptions -fno-rtti -DHB_NO_MT" lib harfbuzz "$d/src" harfbuzz.cc
  mkdir -p "$prefix/include/harfbuzz"
  cp "$d"/src/hb*.h "$prefix/include/harfbuzz/"
  stamp harfbuzz
fi

if ! done_ hyphen; then
  # libhyphen, the hyphenation of the names; the patterns are Debian's hyphen-* files.
  d=$(fetch hyphen)
  EXTRA="" lib hyphen "$d" hyphen.c hnjalloc.c
  cp "$d/hyphen.h" "$prefix/include/"
  stamp hyphen
fi

if ! done_ openssl; then
  d=$(fetch openssl)
  rm -rf "$deps/build/openssl"
  cp -a "$d" "$deps/build/openssl"
  # libcrypto alone, in portable C: the settings file's MD5 and AES come from it, and the
  # algorithms and formats nothing here uses are left out (half the build time).
  (cd "$deps/build/openssl" &&
     ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
       no-async no-sock no-afalgeng no-ui-console no-tests no-module no-secure-memory \
       no-legacy no-des no-rc2 no-rc4 no-idea no-seed no-camellia no-aria no-bf no-cast \
       no-md4 no-mdc2 no-rmd160 no-whirlpool no-blake2 no-siphash no-sm2 no-sm3 no-sm4 \
       no-chacha no-poly1305 no-ocb no-scrypt no-srp no-cms no-ts no-ocsp no-ct \
       no-rfc3779 no-comp no-dsa no-dh no-ec no-cmp no-dgram no-srtp \
       --prefix="$prefix" --libdir=lib CC=emcc AR=emar RANLIB=emranlib >/dev/null &&
     make -j "$jobs" build_generated >/dev/null &&
     make -j "$jobs" libcrypto.a >/dev/null)
  cp "$deps/build/openssl/libcrypto.a" "$prefix/lib/"
  rm -rf "$prefix/include/openssl"
  cp -r "$deps/build/openssl/include/openssl" "$prefix/include/"
  stamp openssl
fi

if ! done_ headers; then
  # Debian's header-only libraries, as they are; stb's picture reader and writer get their one
  # implementation unit here, as Debian's libstb holds it on the desktop.
  for h in /usr/include/nlohmann /usr/include/glm /usr/include/stb; do
    [ -d "$h" ] || { echo "web deps: $h is missing (scripts/deps installs it)" >&2; exit 1; }
    ln -sfn "$h" "$prefix/include/$(basename "$h")"
  done
  mkdir -p "$deps/obj/stb"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    >"$deps/obj/stb/stb.c"
  EXTRA="-I/usr/include/stb" lib stb "$deps/obj/stb" stb.c
  stamp headers
fi

if ! done_ googletest; then
  # For the game's own tests compiled for the browser (the text-fitting test runs under Node).
  d=$(fetch googletest)
  EXTRA="-I$d/googletest/include -I$d/googletest" lib gtest "$d/googletest" src/gtest-all.cc
  EXTRA="-I$d/googletest/include" lib gtest_main "$d/googletest" src/gtest_main.cc
  EXTRA="-I$d/googletest/include -I$d/googlemock/include -I$d/googlemock" \
    lib gmock "$d/googlemock" src/gmock-all.cc
  cp -r "$d/googletest/include/gtest" "$d/googlemock/include/gmock" "$prefix/include/"
  stamp googletest
fi
