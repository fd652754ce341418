#!/usr/bin/env bash
# Builds Tarnwick for 64-bit Windows from Linux and packs it as a zip a player unpacks anywhere:
#   tools/windows/build.sh [--no-test | --test-only] OUTDIR
# writes OUTDIR/tarnwick-<version>-windows-x86_64.zip, then runs the end-to-end suite under Wine
# on the program unpacked from it (tests/e2e/wine.sh), unless --no-test. --test-only runs the
# suite on the zip an earlier --no-test wrote there.
#
# The first run installs the Debian packages it needs and cross-builds Qt's base from Debian's
# source package into a cache folder outside the checkout ($TARNWICK_WINDOWS_CACHE, by default
# ~/.cache/tarnwick-windows); later runs use that build. The program itself is built in
# build-windows-app/.
set -euo pipefail
cd "$(dirname "$0")/../.."
run_tests=yes
build_zip=yes
if [ "${1:-}" == --no-test ]; then
  run_tests=no
  shift
elif [ "${1:-}" == --test-only ]; then
  build_zip=no
  shift
fi
out="${1:?usage: tools/windows/build.sh [--no-test | --test-only] OUTDIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cache="${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/var/tmp}/.cache}/tarnwick-windows}"

source tools/setup.sh
if [ $build_zip == no ]; then
  tarnwick_install_missing "${TARNWICK_WINDOWS_TEST_PACKAGES[@]}"
  zips=("$out"/tarnwick-*-windows-x86_64.zip)
  [ -f "${zips[0]}" ] || { echo "no zip in $out: build it first (--no-test)" >&2; exit 1; }
  TARNWICK_WINE_PREFIX="$cache/wine-prefix" exec timeout 600 tests/e2e/wine.sh "${zips[-1]}"
fi
# The host's Qt (its moc, rcc and uic serve the cross build), the MinGW-w64 compiler, Ninja for
# Qt's build, Python for the zip; Wine, the X server and window manager and the X tools for the
# suite.
# Qt's own Japanese texts (its menus and buttons) come from Debian's translations of the same Qt.
tarnwick_install_missing qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix ninja-build \
  xz-utils dpkg-dev python3 cmake qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
[ $run_tests == no ] || tarnwick_install_missing "${TARNWICK_WINDOWS_TEST_PACKAGES[@]}"

qt="$(tools/windows/build_qt.sh "$cache" | tail -n1)"
cat "$qt/.built"

# The program against that Qt: Qt's own toolchain file, which finds its cross-built packages,
# chained to ours; linked against the compiler's shared runtime, as Qt's libraries are, so
# both use one copy of it.
# Every file compiled alone (the other builds batch them): a file that compiles only beside
# another shows here.
build=build-windows-app
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_EXE_LINKER_FLAGS= \
  -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_UI=ON -DBUILD_TESTING=OFF \
  -DCMAKE_UNITY_BUILD=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarnwick tarnwick_console
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

# The program folder: the executable with the program's own install (sample, guides), the Qt
# libraries, plugins and translations it loads, and the compiler's runtime.
stage="$build/stage"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/Tarnwick" --strip >/dev/null
for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt/bin/$dll.dll" "$stage/Tarnwick/"; done
mkdir -p "$stage/Tarnwick/platforms" "$stage/Tarnwick/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/Tarnwick/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/Tarnwick/styles/"
# Qt's own texts in Japanese, where Qt looks for them: with Qt6Core.dll beside the executable,
# Qt's folder is the program's, so translations/ beside it. (English is Qt's source text.)
mkdir -p "$stage/Tarnwick/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/Tarnwick/translations/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$stage/Tarnwick/"
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage/Tarnwick/"*.dll "$stage/Tarnwick/"*/*.dll

zip="$out/tarnwick-$version-windows-x86_64.zip"
python3 tools/windows/make_zip.py "$zip" "$stage" Tarnwick
echo "Built $zip ($(du -h "$zip" | cut -f1))"

# The suite under Wine, bounded as every test is (10 minutes; it takes about half of one).
[ $run_tests == no ] ||
  TARNWICK_WINE_PREFIX="$cache/wine-prefix" timeout 600 tests/e2e/wine.sh "$zip"
