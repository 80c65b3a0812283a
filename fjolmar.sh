#!/usr/bin/env bash
# ./fjolmar.sh run   installs what is missing, builds and starts the program
# ./fjolmar.sh test  installs what is missing, builds and runs every test under the sanitizers
set -euo pipefail
cd "$(dirname "$0")"

install_missing_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < tools/packages.txt
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

configure() {  # configure DIR [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [cmake options...]: every target, tests and benchmarks included
  configure "$@"
  cmake --build "$1" -j "$(jobs)"
}

# The test command's builds compile libraries and tests in unity batches, several times faster from clean; a
# developer's own build (the README's) keeps one compile a file. A batch hides a file's missing include, which stops
# that build: tools/compilealone.py compiles each file a batch hides on its own, for syntax only.
unity=(-DFJOLMAR_UNITY_TESTS=ON -DFJOLMAR_UNITY_LIBRARIES=ON)

case "${1:-}" in
  run)
    shift
    install_missing_packages
    # Only the program and what it loads at run time (its mapping server and data, the data-exchange component,
    # the local pages); the tests and benchmarks wait for the test command.
    # A build folder configured once regenerates itself when a CMakeLists or a folder's files change: configured
    # again at every start, it would only cost the start its time.
    [[ -f build/release/build.ninja ]] || configure build/release -DFJOLMAR_WERROR=OFF
    cmake --build build/release -j "$(jobs)" --target fjolmar
    # The installer's step: the program's registration run registers the data-exchange component beside it.
    build/release/bin/fjolmar /RegServer >/dev/null 2>&1 || true
    exec build/release/bin/fjolmar "$@"
    ;;
  test)
    install_missing_packages
    python3 tools/checkfloors.py
    # One build under the sanitizers serves every check: a second, plain build and run of the same tests would
    # double the time and find only what an optimiser's level changes.
    build build/asan -DFJOLMAR_SANITIZE=ON -DFJOLMAR_TEST_WHOLE_BINARIES=ON "${unity[@]}"
    # The compile-alone check runs beside the tests on the processor time they leave idle (the journey's steps wait
    # on their display much of theirs), at the idle priority, so that it takes no moment from a step's key press.
    idle=()
    command -v chrt >/dev/null && idle=(chrt --idle 0)
    "${idle[@]}" python3 tools/compilealone.py build/asan "$(jobs)" &
    alone=$!
    status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build/asan -j "$(jobs)" --output-on-failure || status=$?
    wait "$alone" || status=$?
    exit "$status"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
