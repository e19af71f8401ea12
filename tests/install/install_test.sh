#!/usr/bin/env bash
# The game as an installation holds it. Installs this build with `cmake --install` into a
# temporary DESTDIR (prefix /usr) and checks:
#  - the installed files: the program, every shipped record, the menu entry, the icon, the manual,
#    and nothing else;
#  - `deckline --version` names the project's version;
#  - run from another folder without --data, the installed program deals every level of the main
#    list exactly as the build's program deals it from the source tree, and still does once the
#    whole installation is moved elsewhere (the first and the last level); --data still overrides the installed records;
#  - the menu entry passes desktop-file-validate, and its command, found on PATH, opens the window
#    under Xvfb on the first level of the main list, draws the same picture as the build's program
#    and keeps the player's progress in the XDG data folder, not in the installation;
#  - without its records, the installed program fails and names where it looked: it never falls
#    back to the source tree the build came from.
#   install_test.sh BUILD_DIR SOURCE_DIR PROGRAM VERSION WINDOW(1 when the window is built)
set -euo pipefail

build="$1"
source="$2"
program="$3"
version="$4"
window="$5"

work="$(mktemp -d "${TMPDIR:-/tmp}/deckline-install-XXXXXX")"
xvfb=""
cleanup() {
    if [ -n "${xvfb}" ]; then
        kill "${xvfb}" 2>/dev/null || true
        wait "${xvfb}" 2>/dev/null || true
    fi
    rm -rf "${work}"
}
trap cleanup EXIT

fail() {
    echo "install test: FAILED: $*" >&2
    exit 1
}
skip() {
    echo "install test: skipped: $*" >&2
    exit 77
}
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is missing (scripts/bootstrap installs desktop-file-utils)"

echo "== cmake --install ${build} --prefix /usr, DESTDIR=${work}/dest"
DESTDIR="${work}/dest" cmake --install "${build}" --prefix /usr >"${work}/install.log" ||
    fail "cmake --install: $(cat "${work}/install.log")"
prefix="${work}/dest/usr"
installed="${prefix}/bin/deckline"

# Every shipped record, and besides the records exactly these files.
diff <(cd "${source}/data" && find . -type f -name '*.json' | sort) \
    <(cd "${prefix}/share/deckline/data" && find . -type f | sort) ||
    fail "the installed records differ from data/ (above: < missing, > extra)"
diff <(printf '%s\n' bin/deckline share/applications/deckline.desktop \
    share/icons/hicolor/scalable/apps/deckline.svg share/man/man6/deckline.6.gz) \
    <(cd "${prefix}" && find . -path ./share/deckline/data -prune -o -type f -printf '%P\n' | sort) ||
    fail "the installed files are not the expected ones (above: < missing, > extra)"
[ -x "${installed}" ] || fail "${installed} is not executable"
gzip -cd "${prefix}/share/man/man6/deckline.6.gz" | grep -q "^\.TH DECKLINE 6 .*Deckline ${version}" ||
    fail "the manual is not a compressed manual page of version ${version}"

shown="$("${installed}" --version)"
[ "${shown}" = "deckline ${version}" ] || fail "--version printed '${shown}', not 'deckline ${version}'"

mapfile -t levels < <(python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1]))["levels"]))' \
    "${source}/data/levels/main.json")
[ ${#levels[@]} -gt 0 ] || fail "data/levels/main.json lists no level"
mkdir -p "${work}/elsewhere" "${work}/reference"
cd "${work}/elsewhere"
for level in "${levels[@]}"; do
    "${program}" deal "${source}/data/levels/${level}.json" --data "${source}/data" >"${work}/reference/${level}.json"
done

# deals_match ROOT WHAT LEVEL...: the program under ROOT deals each level as the reference does.
deals_match() {
    local root="$1" what="$2" level
    shift 2
    for level in "$@"; do
        "${root}/bin/deckline" deal "${root}/share/deckline/data/levels/${level}.json" >"${work}/dealt.json" ||
            fail "${what}: deal of ${level} failed"
        cmp -s "${work}/reference/${level}.json" "${work}/dealt.json" ||
            fail "${what}: deal of ${level} differs from the build's: $(diff "${work}/reference/${level}.json" "${work}/dealt.json" | head -c 400)"
    done
}
echo "== deal of ${#levels[@]} levels, from ${work}/elsewhere, without --data"
deals_match "${prefix}" "installed" "${levels[@]}"
# The build's own program finds the source tree's records by itself too.
"${program}" deal "${source}/data/levels/${levels[0]}.json" >"${work}/dealt.json" ||
    fail "the build's program did not deal ${levels[0]} without --data"
cmp -s "${work}/reference/${levels[0]}.json" "${work}/dealt.json" || fail "the build's program deals differently without --data"
mkdir -p "${work}/empty"
if "${installed}" deal "${prefix}/share/deckline/data/levels/${levels[0]}.json" --data "${work}/empty" \
    >/dev/null 2>"${work}/override.err"; then
    fail "deal with --data naming an empty folder succeeded: --data did not override the installed records"
fi
grep -qF "${work}/empty" "${work}/override.err" || fail "the error of deal --data does not name the folder: $(cat "${work}/override.err")"

echo "== the menu entry"
entry="${prefix}/share/applications/deckline.desktop"
desktop-file-validate "${entry}" || fail "desktop-file-validate found problems in the menu entry (above)"
exec_line="$(sed -n 's/^Exec=//p' "${entry}")"
icon="$(sed -n 's/^Icon=//p' "${entry}")"
[ -f "${prefix}/share/icons/hicolor/scalable/apps/${icon}.svg" ] || fail "the entry's icon '${icon}' is not installed"
# The entry's command as words, never through a shell: what the menu would start.
read -r -a command_words <<<"${exec_line}"
[ "$(PATH="${prefix}/bin:${PATH}" command -v "${command_words[0]}")" = "${installed}" ] ||
    fail "the entry's command '${command_words[0]}' is not the installed program on PATH"

if [ "${window}" = 1 ]; then
    if [ -z "${DISPLAY:-}" ]; then
        command -v Xvfb >/dev/null || skip "Xvfb is missing (scripts/bootstrap installs xvfb)"
        # Xvfb writes its display number to the descriptor once it accepts clients.
        Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"${work}/display" 2>/dev/null &
        xvfb=$!
        for _ in $(seq 200); do
            grep -q '^[0-9][0-9]*$' "${work}/display" 2>/dev/null && break
            kill -0 "${xvfb}" 2>/dev/null || break
            sleep 0.05
        done
        grep -q '^[0-9][0-9]*$' "${work}/display" || fail "Xvfb did not start"
        DISPLAY=":$(head -n 1 "${work}/display")"
        export DISPLAY
    fi
    echo "== the window on ${DISPLAY}, started as the menu entry starts it"
    # The OpenGL driver and fontconfig keep caches for the life of the process; a sanitizer build
    # would report them as leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    before="$(cd "${prefix}" && find . | sort)"
    shot=(--size 540x960 --frames 30)
    XDG_DATA_HOME="${work}/player" PATH="${prefix}/bin:${PATH}" \
        "${command_words[@]}" "${shot[@]}" --screenshot "${work}/installed.ppm" >"${work}/window.log" 2>&1 ||
        fail "the installed window did not run: $(tail -n 20 "${work}/window.log")"
    grep -qF "Loading level ${levels[0]} " "${work}/window.log" ||
        fail "the window did not open on ${levels[0]}: $(cat "${work}/window.log")"
    [ "$(head -c 15 "${work}/installed.ppm" | tr '\n' ' ')" = "P6 540 960 255 " ] ||
        fail "the screenshot is not a 540 x 960 picture"
    XDG_DATA_HOME="${work}/player-of-the-build" "${program}" --data "${source}/data" "${shot[@]}" \
        --screenshot "${work}/build.ppm" >"${work}/build-window.log" 2>&1 ||
        fail "the build's window did not run: $(tail -n 20 "${work}/build-window.log")"
    cmp -s "${work}/build.ppm" "${work}/installed.ppm" ||
        fail "the installed window drew a different picture from the build's (the same level, the same frames)"
    [ -s "${work}/player/deckline/progress.db" ] || fail "no progress in \$XDG_DATA_HOME/deckline/progress.db"
    [ "$(cd "${prefix}" && find . | sort)" = "${before}" ] || fail "playing changed the installation"
fi

echo "== the installation moved elsewhere"
mv "${work}/dest" "${work}/moved"
prefix="${work}/moved/usr"
deals_match "${prefix}" "moved" "${levels[0]}" "${levels[-1]}"
cp "${prefix}/share/deckline/data/levels/${levels[0]}.json" "${work}/level.json"
rm -rf "${prefix}/share/deckline/data"
if "${prefix}/bin/deckline" deal "${work}/level.json" >/dev/null 2>"${work}/missing.err"; then
    fail "the program dealt with its installed records gone: it read records from somewhere else"
fi
grep -qF "${prefix}/share/deckline/data" "${work}/missing.err" ||
    fail "with its records gone, the error does not name where they belong: $(cat "${work}/missing.err")"
echo "install test: passed"
