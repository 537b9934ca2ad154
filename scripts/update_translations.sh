#!/usr/bin/env bash
# Refreshes translations/zr4_de.ts and zr4_fr.ts from the texts in the code (every tr() of src/ui and
# src/app): new texts are added unfinished, texts no longer in the code are dropped. Then translate the
# unfinished ones with Qt Linguist (linguist translations/zr4_de.ts) or in the .ts file itself, and the
# translations test tells whether any is left.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
for language in de fr; do
  "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$language" \
    "$root/src/ui" "$root/src/app" -ts "$root/translations/zr4_$language.ts"
done
