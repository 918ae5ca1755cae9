#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the manual page pass their
# validators without a word, the icon's PNGs have their sizes, and the version
# is the same in CMake, the Debian changelog, the metadata and the manual page.
# Usage: metadata.sh <source dir> <version>
set -uo pipefail
fail() { echo "FAIL: $*"; exit 1; }
pkg="$1/packaging" version="$2"
id=org.shaftball.Shaftball

out="$(desktop-file-validate "$pkg/$id.desktop" 2>&1)" || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || fail "desktop-file-validate: $out"
out="$(appstreamcli validate --no-net --explain "$pkg/$id.metainfo.xml" 2>&1)" || fail "appstreamcli: $out"
out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$pkg/shaftball.6" 2>&1 >/dev/null)"
[[ -z "$out" ]] || fail "man --warnings: $out"
out="$(groff -man -ww -z "$pkg/shaftball.6" 2>&1)"
[[ -z "$out" ]] || fail "groff -ww: $out"

# The entry and the metadata name each other and the icon by the one id.
grep -qx "Icon=$id" "$pkg/$id.desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$pkg/$id.metainfo.xml" ||
  fail "the metadata launches no $id.desktop"
grep -q '<project_license>MIT</project_license>' "$pkg/$id.metainfo.xml" || fail "the metadata names no MIT licence"

for size in 48 128 256; do
  png="$pkg/icons/hicolor/${size}x${size}/apps/$id.png"
  got="$(identify -format '%wx%h' "$png" 2>/dev/null)"
  [[ "$got" == "${size}x${size}" ]] || fail "$png is ${got:-unreadable}, want ${size}x${size}"
done

# The version each file states, against CMake's: where | version found
versions=(
  "the changelog's first entry|$(sed -n '1s/^shaftball (\([^)]*\)).*/\1/p' "$pkg/debian/changelog")"
  "the metadata's newest release|$(grep -m1 '<release ' "$pkg/$id.metainfo.xml" | sed 's/.*version="\([^"]*\)".*/\1/')"
  "the manual page's title|$(sed -n 's/^\.TH .*"Shaftball \([^"]*\)".*/\1/p' "$pkg/shaftball.6")"
)
for entry in "${versions[@]}"; do
  [[ "${entry#*|}" == "$version" ]] || fail "${entry%%|*} has version '${entry#*|}', want $version"
done
echo "PASS: desktop entry, metadata, manual page and icons"
