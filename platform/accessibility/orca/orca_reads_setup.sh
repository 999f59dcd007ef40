#!/usr/bin/env bash
# Shows what the Orca screen reader speaks for the installer: its main dialog as it opens, the
# directory dialog that its Setup button opens, a Tab in it, and the message box that refuses
# an empty entry. Runs Orca in a private
# session with its debug log (see ../tests/session.sh; the steps are in orca_steps.sh) and
# prints the spoken lines. Not part of the test suite: what Orca says varies with its version
# and settings.
#
#     platform/accessibility/orca/orca_reads_setup.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
[ -x "$build/setup/setup" ] || { echo "no $build/setup/setup: build the project first" >&2; exit 1; }
command -v orca >/dev/null || { echo "orca is missing: install the Debian package orca" >&2; exit 1; }

exec "$here/../tests/session.sh" bash "$here/orca_steps.sh" "$build"
