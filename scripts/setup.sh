# Sourced by run.sh and test.sh: installs what is missing, then configures and builds.
# BUILD_DIR, TW_SANITIZE (0/1), TW_WERROR (0/1), TW_FUZZ (0/1), BUILD_TYPE, TW_COMPILER (gcc or
# clang), TW_LINKER (lld unless set; empty for the compiler's default), TW_DEBUG_LEVEL (-g level,
# empty for the build type's) and TW_ASSETS_FROM (a built tree whose pictures and sounds this one
# uses) may be set by the caller.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev libpugixml-dev nlohmann-json3-dev
  libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev libboost-dev libpixman-1-dev
  lame python3 gnuplot-nox lld
)
# Unset keeps the system's default compiler (g++); gcc or clang picks one explicitly, which also
# switches an existing build directory over (CMake starts its cache afresh).
COMPILER_ARGS=()
case "${TW_COMPILER:-}" in
  "") ;;
  gcc) COMPILER_ARGS=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
  # clang builds against libstdc++, like g++; the sanitizer runtimes come with compiler-rt.
  clang) PACKAGES+=(clang)
         if [ "${TW_SANITIZE:-0}" = "1" ]; then PACKAGES+=(libclang-rt-dev); fi
         COMPILER_ARGS=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "TW_COMPILER must be gcc or clang, not '$TW_COMPILER'" >&2; exit 1 ;;
esac
# The fuzz harnesses link libFuzzer, which comes with clang's runtime; they need clang itself.
FUZZ=OFF
if [ "${TW_FUZZ:-0}" = "1" ]; then
  FUZZ=ON
  PACKAGES+=(clang libclang-rt-dev)
  if [ "${TW_COMPILER:-}" != "clang" ]; then
    echo "TW_FUZZ=1 needs TW_COMPILER=clang (libFuzzer is part of clang)" >&2; exit 1
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
SAN=OFF; [ "${TW_SANITIZE:-0}" = "1" ] && SAN=ON
WERR=OFF; { [ "${TW_WERROR:-0}" = "1" ] || [ "${CI:-}" = "true" ]; } && WERR=ON

# The configure log lives in the build tree, like everything else the build writes.
mkdir -p "$BUILD_DIR"
CONFIGURE_LOG="$BUILD_DIR/configure.log"
cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${COMPILER_ARGS[@]}" \
  -DTW_SANITIZE="$SAN" -DTW_WERROR="$WERR" -DTW_BENCH="${TW_BENCH:-ON}" -DTW_FUZZ="$FUZZ" \
  -DTW_LINKER="${TW_LINKER-lld}" -DTW_DEBUG_LEVEL="${TW_DEBUG_LEVEL:-}" \
  -DTW_ASSETS_FROM="${TW_ASSETS_FROM:-}" > "$CONFIGURE_LOG" 2>&1 || {
  cat "$CONFIGURE_LOG"; exit 1; }
# Warnings are worth seeing even when the configure step succeeds.
if grep -q "CMake Warning" "$CONFIGURE_LOG"; then cat "$CONFIGURE_LOG"; fi
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --build "$BUILD_DIR" -j "$JOBS"
