#!/usr/bin/env bash
# After a build: runs the clean presentation round trips of every model
# (the main program starting the real print modules), keeps their outputs
# in one folder and checks them with tools that did not make them
# (scripts/comprobar_salidas.py).
# usage: scripts/comprobar_salidas.sh [FOLDER]    (default: build/salidas)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
salidas="$(realpath -m "${1:-$build/salidas}")"
rm -rf "$salidas"
mkdir -p "$salidas"
export QT_QPA_PLATFORM=offscreen
# The runs keep their outputs here instead of a temporary folder.
estado=0
ZKQ_SALIDAS="$salidas" "$build/tests/trv180_tests" --gtest_filter='SalidasIdaVuelta.*:ModelosIdaVuelta.*' || estado=$?
python3 "$root/scripts/comprobar_salidas.py" "$salidas" > "$salidas/informe.json" || estado=$?
echo "outputs and report (informe.json) in $salidas"
exit "$estado"
