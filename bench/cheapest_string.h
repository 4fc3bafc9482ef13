#pragma once
// Two floors for the bytes a key may cost, from the screens before and after it.
//
// The cheapest string, as far as a program can know it from the terminal's
// entry: the cells that look different are made in screen order, each by a
// glyph, a repeat (rep, one-byte characters) or an erase (ech, el, where the
// entry has bce); the cursor gets to them by whatever is shortest of the
// entry's moves (cup, hpa, vpa, cub1, cuf1, cuu1, cud1, cub, cuf, cuu, cud, cr,
// home; cud1 a newline the terminal's modes send as it is) or by writing cells
// that already show right; colours change by the shortest of the entry's
// strings from the colours in force (setaf, setab, bold, blink, rev, or sgr0
// first), and a blank may be written in any colours that show its background.
// The search is exact over all such strings; what it leaves out is writing
// out of screen order and inserting or deleting characters (which would shift
// the window frames).
//
// The erase-aware floor: the glyph bytes of the changed cells, where a run of
// changed blanks in one background costs what erasing it costs if that is
// less; moves and colours free.

#include "bench/floor_terminal.h"
#include "bench/screen_diff.h"

int CheapestString(const FloorTerminal& terminal, const ReplayScreen& before,
                   const ReplayScreen& after, const FloorStyle& inForce);

int EraseAwareFloor(const FloorTerminal& terminal, const ReplayScreen& before,
                    const ReplayScreen& after);
