#!/usr/bin/env bash
# Checks the German and French translations in translations/*.ts: every text the code passes to tr() is
# in them (lupdate over the code adds nothing), each has a finished translation, and each translation
# keeps the placeholders (%1, %2, ...) of its English text.
# Usage: translations_test.sh SOURCE_DIR LUPDATE
set -uo pipefail
src=$1
lupdate=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for language in de fr; do
  ts="$src/translations/zr4_$language.ts"
  [ -f "$ts" ] || { fail "$ts is missing"; continue; }
  cp "$ts" "$work/current.ts"
  "$lupdate" -silent -no-obsolete -locations none "$src/src/ui" "$src/src/app" -ts "$work/current.ts" >/dev/null 2>&1 ||
    fail "lupdate failed on $ts"
  new=$(grep -c 'type="unfinished"' "$work/current.ts")
  [ "$new" -eq 0 ] || fail "zr4_$language.ts: $new texts of the code are new or unfinished; run scripts/update_translations.sh and translate them"
  # Every message: a translation that is neither unfinished nor empty nor left over, with its placeholders.
  perl -0777 -ne '
    my $bad = 0;
    while (/<message>(.*?)<\/message>/sg) {
      my $m = $1;
      my ($source) = $m =~ /<source>(.*?)<\/source>/s;
      my ($attrs, $text) = $m =~ /<translation([^>]*)>(.*?)<\/translation>/s;
      if (!defined $text || $text eq "" || $attrs =~ /type=/) { print "untranslated: $source\n"; $bad++; next; }
      my %want = map { $_ => 1 } ($source =~ /%\d/g);
      my %have = map { $_ => 1 } ($text =~ /%\d/g);
      if (join(",", sort keys %want) ne join(",", sort keys %have)) { print "placeholders differ: $source\n"; $bad++; }
    }
    exit($bad ? 1 : 0);' "$ts" || fail "zr4_$language.ts has texts without a proper translation (above)"
done
if [ "$failures" -ne 0 ]; then
  echo "$failures translation checks failed"; exit 1
fi
echo "translation checks passed"
