#!/usr/bin/env bash
# Runs the window tests that check the layout and the memo's scroll range under a scaled
# display: sets the prefix's LogPixels to DPI for their process and puts it back afterwards.
# The setting holds for every program of the prefix, so CTest runs this alone.
# Usage: run_at_dpi.sh WINE TESTS_EXE DPI
set -euo pipefail
wine=$1 tests=$2 dpi=$3
key='HKCU\Control Panel\Desktop'
restore() { "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1; }
trap restore EXIT
"$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
RETORNO_TEST_DPI=$dpi "$wine" "$tests" \
  --gtest_filter='Form1Test.WindowAndFontAreScaledFromTheDesignedLayout:Controls/Form1PlaceTest.*:MemoTest.ScrollRangeCoversEveryLineAfterSizeAndFontChanges'
