#!/usr/bin/env bash
# The Debian package holds exactly the game's files, each in its Debian place
# with its mode, names the libraries it needs and carries the project's version;
# `cmake --install` puts the same files into any prefix, in either layout, and
# the installed game looks for its shaders there.
# Usage: contents.sh <folder holding shaftball_*.deb> <game build folder> <source dir> <version>
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.bash"
pkgdir="$1" build="$2" src="$3" version="$4"
deb="$(echo "$pkgdir"/shaftball_*.deb)"
[[ -f "$deb" ]] || fail "no package in $pkgdir"
work="$TEST_TMP"

id=org.shaftball.Shaftball
# The files under the prefix, with the data folder as @DATA@ and the binary's as @BIN@.
expected() {
  echo "@BIN@/shaftball"
  for shader in "$src"/shaders/*.glsl; do echo "@DATA@/shaders/${shader##*/}"; done
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  echo "share/icons/hicolor/scalable/apps/$id.svg"
  for size in 48 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  echo "share/man/man6/shaftball.6.gz"
  echo "share/doc/shaftball/copyright"
  echo "share/doc/shaftball/changelog.gz"
}
layout() { expected | sed "s|@BIN@|$1|; s|@DATA@|$2|" | sort; }

# Regular files of the package: "mode owner path", under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sed 's| \./usr/| |' | sort -k3 >"$work/listing"
diff <(layout games share/games/shaftball) <(awk '{ print $3 }' "$work/listing") ||
  fail "the package's files differ from the wanted set (< wanted, > in the package)"
while read -r mode owner path; do
  want=-rw-r--r--
  [[ "$path" == games/shaftball ]] && want=-rwxr-xr-x
  [[ "$mode" == "$want" && "$owner" == root/root ]] || fail "$path is $mode $owner, want $want root/root"
done <"$work/listing"

# Control fields.
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version), want $version"
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "section $(dpkg-deb -f "$deb" Section)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libbox2d libglfw3 libmrpt-nanogui libpulse0; do
  grep -qE "(^|, )${lib//+/\\+}[^,]* \(>= " <<<"$depends" || fail "Depends names no versioned $lib: $depends"
done
# Whole outputs are searched: a reader that stops early would break the writer's pipe.
grep -q "^ Depends: $depends\$" <<<"$(dpkg-deb -I "$deb")" || fail "dpkg-deb -I shows no Depends line"
changelog="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/shaftball/changelog.gz | zcat)"
[[ "${changelog%%$'\n'*}" == "shaftball ($version) "* ]] || fail "the changelog's first entry is not $version"

# `cmake --install` of the package's build and of the game's own build into a
# fresh prefix: the same files, in the Debian and in the plain layout, and the
# installed binary, started from /, looks for its shaders in that prefix (a
# shader taken away is reported with the prefix's path; the stand-in error box
# closes at once).
stand_in_error_box "$work/bin"
# build folder | binary folder | data folder
installs=(
  "$pkgdir|games|share/games/shaftball"
  "$build|bin|share/shaftball"
)
for entry in "${installs[@]}"; do
  IFS='|' read -r from bindir datadir <<<"$entry"
  prefix="$work/prefix-${bindir}"
  cmake --install "$from" --prefix "$prefix" >/dev/null || fail "cmake --install $from failed"
  diff <(layout "$bindir" "$datadir") <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
    fail "cmake --install $from --prefix gave other files (< wanted, > installed)"
  rm "$prefix/$datadir/shaders/mainv.glsl"
  run_game "$prefix/$bindir/shaftball" / PATH="$work/bin:$PATH"
  want="Caught a fatal error: Cannot read shader file \"$prefix/$bindir/../$datadir/shaders/mainv.glsl\""
  if ! { [[ $GAME_STATUS -eq 255 ]] && grep -qxF "$want" "$GAME_ERR"; }; then
    fail "installed from $from: status $GAME_STATUS, want 255 and $want"
  fi
done
echo "PASS: package and install contents"
