#!/usr/bin/env bash
# Builds the Paradox table reader and writer with clang's libFuzzer and AddressSanitizer and runs them
# for a bounded time over the seed corpus. The main build uses g++, so this is a separate small build
# into the build folder.
# Usage: fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2/paradox-fuzz
seconds=${3:-20}
here=$src/tests/platform/db
cxx=${FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null || { echo "fuzz: $cxx not found" >&2; exit 1; }
launcher=()
command -v ccache >/dev/null && launcher=(ccache)

mkdir -p "$out/obj" "$out/corpus"
read -r -a qt <<<"$(pkg-config --cflags Qt6Core Qt6Sql pxlib)"
read -r -a qtlibs <<<"$(pkg-config --libs Qt6Core Qt6Sql pxlib) -lfbclient"
# pxlib is opened by its soname at the first table, as in the program.
pxso=$(objdump -p "$(pkg-config --variable=libdir pxlib)/libpx.so" | awk '/SONAME/ {print $2}')
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -I"$src/src" "${qt[@]}" -DCLINICA_LIBPX="\"$pxso\""
       -DCLINICA_MODULOS_BUILD="\"$out\"")

# Our sources are instrumented for coverage (pxlib is the system's, uninstrumented); only the target
# itself brings libFuzzer's main.
objects=()
pids=()
for f in "$src"/src/platform/db/paradox*.cpp "$src/src/platform/db/query.cpp" "$src/src/platform/db/marcadores.cpp" \
    "$src/src/platform/os/biblioteca.cpp" \
    "$src"/src/platform/text/*.cpp \
    "$here/fuzz/paradox_fuzz.cpp"; do
    o=$out/obj/$(basename "${f%.cpp}").o
    sanitize=-fsanitize=fuzzer-no-link,address
    [ "$f" = "$here/fuzz/paradox_fuzz.cpp" ] && sanitize=-fsanitize=fuzzer,address
    "${launcher[@]}" "$cxx" "${flags[@]}" "$sanitize" -c "$f" -o "$o" &
    pids+=($!)
    objects+=("$o")
done
for p in "${pids[@]}"; do wait "$p"; done
"$cxx" -fsanitize=fuzzer,address "${objects[@]}" "${qtlibs[@]}" -o "$out/paradox_fuzz"

# New inputs go to the build folder; the seeds in the source tree stay as they are. A hang counts as
# a failure (-timeout).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
cd "$out"
./paradox_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix="$out/" -print_final_stats=1 corpus "$here/corpus"
