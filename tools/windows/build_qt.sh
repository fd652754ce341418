#!/usr/bin/env bash
# Cross-builds the part of Qt's base that Tarnwick uses for 64-bit Windows with MinGW-w64, from
# Debian's source package qt6-base (the same version as the Qt the Linux build uses, whose moc,
# rcc and uic serve as the host tools), and installs it into a folder of the cache:
#   tools/windows/build_qt.sh CACHE_FOLDER
# prints the installed Qt's folder on its last line. A finished build is kept (a stamp file
# beside it) and the next call only prints its folder.
#
# Built: Core, Gui, Widgets, the Windows platform plugin and style, accessibility (UI
# Automation); as shared libraries (each player can replace them). Left out: network, SQL, XML,
# D-Bus, OpenGL, printing, test library, every image format but the built-in BMP and PNG, and
# tablet events (their Windows header, Wintab's, is not in Debian's source).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${1:?usage: build_qt.sh CACHE_FOLDER}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"   # e.g. 6.4.2+dfsg-10
upstream="${version%%+*}"
upstream="${upstream%%-*}"
prefix="$cache/qt-$upstream-mingw-x86_64"
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Debian's source package, the version installed: source lines are added to apt's list when none
# is there yet.
src="$cache/src"
mkdir -p "$src"
if ! ls "$src"/qt6-base_"${version%-*}".orig.tar.* >/dev/null 2>&1; then
  if ! (cd "$src" && apt-get source --download-only "qt6-base=$version" >/dev/null 2>&1); then
    # The source lines are apt's own lines for this release, as deb-src: the same mirror and keys
    # the machine already installs its packages from.
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    echo "Adding the source packages of apt's sources for $codename (deb-src) to its list"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "${f##*/}" != tarnwick-debian-src.sources ] || continue
      # deb822 stanzas of this release's binary packages, their type made deb-src.
      awk -v RS= -v ORS='\n\n' -v release="$codename" '
        /(^|\n)Types:[^\n]*deb/ && match($0, /(^|\n)Suites:[^\n]*/) &&
        index(substr($0, RSTART, RLENGTH), release) { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done | $sudo tee /etc/apt/sources.list.d/tarnwick-debian-src.sources >/dev/null
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      # One-line entries: "deb [options] URI suite components".
      awk -v release="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i == release) { $1 = "deb-src"; print; next } }' "$f"
    done | $sudo tee /etc/apt/sources.list.d/tarnwick-debian-src.list >/dev/null
    $sudo apt-get update >/dev/null
    (cd "$src" && apt-get source --download-only "qt6-base=$version")
  fi
fi
tree="$src/qtbase-everywhere-src-$upstream"
if [ ! -d "$tree" ]; then
  tar -C "$src" -xf "$src"/qt6-base_"${version%-*}".orig.tar.*
fi
# Qt 6.4's Windows plugin asks the dynamic OpenGL loader whether it is a software one even when
# OpenGL is left out, and does not compile so: without OpenGL the answer is no.
perl -0pi -e 's/#if QT_CONFIG\(dynamicgl\)\n(    return QOpenGLStaticContext)/#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)\n$1/' \
  "$tree/src/plugins/platforms/windows/qwindowswindow.cpp"
# And it offers the font database on DirectWrite, which Qt's Gui builds only beside Direct2D
# (left out): it keeps to the GDI one, Qt's default on Windows.
perl -pi -e 's/^#if QT_CONFIG\(directwrite3\)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$tree/src/plugins/platforms/windows/qwindowsintegration.cpp"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build="$cache/qt-build"
start=$(date +%s)
cmake -S "$tree" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_EXE_LINKER_FLAGS= \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DQT_GENERATE_SBOM=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_sql_sqlite=OFF -DFEATURE_androiddeployqt=OFF \
  "${launcher[@]}" >"$cache/qt-configure.log" 2>&1 || {
    tail -40 "$cache/qt-configure.log" >&2
    exit 1
  }
cmake --build "$build" --parallel "$(nproc)" >"$cache/qt-build.log" 2>&1 || {
  tail -60 "$cache/qt-build.log" >&2
  exit 1
}
cmake --install "$build" >"$cache/qt-install.log" 2>&1
echo "Qt $upstream for Windows built in $(( $(date +%s) - start )) s: $(du -sh "$prefix" | cut -f1)" \
  | tee "$prefix/.built" >&2
echo "$prefix"
