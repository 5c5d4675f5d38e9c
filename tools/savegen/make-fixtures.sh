#!/usr/bin/env bash
# Writes the reference save files with the .NET runtime's own BinaryFormatter
# (Debian's mono) into tests/fixtures/saves/, or into the folder given.
# The tests read the committed files; this is how they were made.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../tests/fixtures/saves}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The assembly is named NovaCircuit: that is the library the files name.
mcs -nologo -out:"$work/NovaCircuit.exe" "$here"/*.cs
mono "$work/NovaCircuit.exe" fixtures "$out"
echo "Reference saves written to $out"
