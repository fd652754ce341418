#!/usr/bin/env bash
# Every entry of every catalogue in translations/ is translated: none marked unfinished, none
# with an empty translation (or an empty plural form).
set -uo pipefail
status=0
for ts in "$(dirname "$0")"/../translations/*.ts; do
  if grep -n -e 'type="unfinished"' -e '<translation></translation>' -e '<translation/>' \
    -e '<numerusform></numerusform>' -e '<numerusform/>' "$ts"; then
    echo "unfinished entries in $ts"
    status=1
  fi
done
exit $status
