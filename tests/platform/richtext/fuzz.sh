#!/usr/bin/env bash
# Builds the RTF reader with clang's libFuzzer and AddressSanitizer and runs it for a bounded time over
# the seed corpus. The main build uses g++, so this is a separate small build into the build folder.
# Usage: fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2/richtext-fuzz
seconds=${3:-20}
here=$src/tests/platform/richtext
cxx=${FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null || { echo "fuzz: $cxx not found" >&2; exit 1; }
launcher=()
command -v ccache >/dev/null && launcher=(ccache)

mkdir -p "$out/obj" "$out/corpus"
read -r -a qt <<<"$(pkg-config --cflags Qt6Gui)"
read -r -a qtlibs <<<"$(pkg-config --libs Qt6Gui)"
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -I"$src/src" "${qt[@]}")

# The reader's sources are instrumented for coverage; only the target itself brings libFuzzer's main.
objects=()
pids=()
for f in "$src"/src/platform/richtext/*.cpp "$here/fuzz/reader_fuzz.cpp"; do
    o=$out/obj/$(basename "${f%.cpp}").o
    sanitize=-fsanitize=fuzzer-no-link,address
    [ "$f" = "$here/fuzz/reader_fuzz.cpp" ] && sanitize=-fsanitize=fuzzer,address
    "${launcher[@]}" "$cxx" "${flags[@]}" "$sanitize" -c "$f" -o "$o" &
    pids+=($!)
    objects+=("$o")
done
for p in "${pids[@]}"; do wait "$p"; done
"$cxx" -fsanitize=fuzzer,address "${objects[@]}" "${qtlibs[@]}" -o "$out/reader_fuzz"

# New inputs go to the build folder; the seeds in the source tree stay as they are.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
cd "$out"
./reader_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -max_len=65536 \
    -dict="$here/fuzz/rtf.dict" -artifact_prefix="$out/" -print_final_stats=1 corpus "$here/corpus"
