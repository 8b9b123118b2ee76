#!/usr/bin/env bash
# The checks of the installed game, one per CTest entry:
#
#   packaging_checks.sh <check> <source dir> <build dir>
#
# Exits 0 when the check passes, 1 when it fails, and 77 (skipped) with a
# message when the tool it needs is not installed.
set -uo pipefail
check=$1 src=$2 build=$3
expected=$src/tests/packaging/expected_install.txt

fail() { echo "FAIL: $*" >&2; exit 1; }
need() {
  command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed (package $2)"; exit 77; }
}
scratch=$(mktemp -d /tmp/zorvik-packaging-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The files an install must write, relative to the prefix: the list, plus
# the licence once the repository carries one.
expected_files() {
  {
    cat "$expected"
    for name in LICENSE LICENSE.md LICENSE.txt COPYING; do
      [ -e "$src/$name" ] && echo "share/doc/zorvik/$name"
    done
  } | LC_ALL=C sort
}

# The width and height in a PNG file's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

case "$check" in
desktop_entry)
  need desktop-file-validate desktop-file-utils
  out=$(desktop-file-validate "$src/packaging/io.zorvik.Zorvik.desktop" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  for key in Name GenericName Comment Categories Keywords Exec Icon; do
    grep -q "^$key=" "$src/packaging/io.zorvik.Zorvik.desktop" || fail "the desktop entry has no $key"
  done
  grep -qx 'Categories=Game;ArcadeGame;' "$src/packaging/io.zorvik.Zorvik.desktop" || fail "wrong categories"
  ;;
metainfo)
  need appstreamcli appstream
  appstreamcli validate --no-net --explain "$build/packaging/io.zorvik.Zorvik.metainfo.xml" || fail "appstreamcli"
  ;;
manual_page)
  page=$build/packaging/zorvik.6
  if command -v man >/dev/null 2>&1; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  elif command -v groff >/dev/null 2>&1; then
    warnings=$(groff -ww -man -z "$page" 2>&1)
  else
    echo "SKIP: neither man (package man-db) nor groff (package groff) is installed"
    exit 77
  fi
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  # Every option the parser accepts is described: the short letters of its
  # option string and the long names of its table.
  letters=$(sed -n 's/.*kShortOptions = "\([^"]*\)".*/\1/p' "$src/sdl2/options.cpp" | tr -d ':')
  [ -n "$letters" ] || fail "no option string in sdl2/options.cpp"
  for ((i = 0; i < ${#letters}; i++)); do
    grep -qF -- "\\fB\\-${letters:i:1}\\fR" "$page" || fail "the manual page lacks -${letters:i:1}"
  done
  longs=$(sed -n 's/^ *{"\([A-Za-z]*\)", [a-z_]*argument.*/\1/p' "$src/sdl2/options.cpp")
  [ -n "$longs" ] || fail "no long options in sdl2/options.cpp"
  for name in $longs; do
    grep -qF -- "\\fB\\-\\-$name\\fR" "$page" || fail "the manual page lacks --$name"
  done
  ;;
install_tree)
  DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "cmake --install"; }
  (cd "$scratch/root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found"
  expected_files | sed 's|^|usr/|' >"$scratch/wanted"
  diff -u "$scratch/wanted" "$scratch/found" || fail "the install tree differs from the list (- wanted, + found)"
  root=$scratch/root/usr
  for dir in "$root"/share/icons/hicolor/*x*/apps; do
    size=${dir%/apps}; size=${size##*/}; n=${size%x*}
    [ "$(png_size "$dir/io.zorvik.Zorvik.png")" = "$n $n" ] || fail "the icon in $size is $(png_size "$dir/io.zorvik.Zorvik.png")"
    if command -v identify >/dev/null 2>&1; then
      identify -format "%w %h %A" "$dir/io.zorvik.Zorvik.png" | grep -qxE "$n $n (True|Blend)" || fail "ImageMagick reads the $size icon differently"
    fi
  done
  icon=$(sed -n 's/^Icon=//p' "$root/share/applications/io.zorvik.Zorvik.desktop")
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/share/applications/io.zorvik.Zorvik.desktop")
  [ -e "$root/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon named $icon"
  [ -x "$root/games/$exec" ] || fail "Exec=$exec is not the installed program"
  # The AppStream data with the menu entry it launches, as installed.
  if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$scratch/root" || fail "appstreamcli validate-tree"
  fi
  gzip -t "$root/share/man/man6/zorvik.6.gz" "$root/share/doc/zorvik/changelog.gz" || fail "damaged gzip file"
  (cd "$scratch" && HOME=$scratch SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ZORVIK_USAGE_URL= \
    "$root/games/zorvik" -4 -1 -v >"$scratch/version" 2>&1) || fail "the installed program: $(cat "$scratch/version")"
  grep -qx 'Zorvik 5.2' "$scratch/version" || fail "the installed program says: $(cat "$scratch/version")"
  ;;
debian_package)
  need dpkg-shlibdeps dpkg-dev
  need cpack cmake
  cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "cpack"; }
  deb=$(ls "$scratch"/out/zorvik_*.deb) || fail "no package"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
  dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "no SDL in the dependencies: $(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-mixer-2.0-0' || fail "no SDL_mixer in the dependencies"
  [ "$(dpkg-deb -f "$deb" Description | tail -n +2 | wc -l)" -ge 3 ] || fail "no extended description"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | LC_ALL=C sort >"$scratch/found"
  expected_files | sed 's|^|usr/|' >"$scratch/wanted"
  diff -u "$scratch/wanted" "$scratch/found" || fail "the package's files differ from the list (- wanted, + found)"
  need lintian lintian
  # One warning is known and stays until the project states its licence
  # and copyright holders; any other warning or error fails.
  lintian --fail-on error,warning --suppress-tags copyright-without-copyright-notice "$deb" 2>&1 | grep -v 'root privileges'
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian"
  ;;
*)
  fail "unknown check $check"
  ;;
esac
echo "PASS: $check"
