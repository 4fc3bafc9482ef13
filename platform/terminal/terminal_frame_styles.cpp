// Colours and line drawing: the terminal's style changed only where the next
// cell needs another, by the shortest of the terminal's strings.

#include "platform/terminal/terminal_frame_cells.h"

namespace {

// Bold, blink, reverse and a colour back to the default cannot be switched off
// alone: only a reset does that.
bool Reachable(const FrameStyle& now, const FrameStyle& want) {
  return !(now.Bold && !want.Bold) && !(now.Blink && !want.Blink) &&
         !(now.Reverse && !want.Reverse) && !(want.Foreground < 0 && now.Foreground >= 0) &&
         !(want.Background < 0 && now.Background >= 0);
}

int PartsCost(const FrameTerminal& terminal, const FrameStyle& now, const FrameStyle& want) {
  int cost = 0;
  if (want.Foreground >= 0 && want.Foreground != now.Foreground) {
    cost += terminal.Foreground[want.Foreground].Length;
  }
  if (want.Background >= 0 && want.Background != now.Background) {
    cost += terminal.Background[want.Background].Length;
  }
  cost += (want.Bold && !now.Bold ? terminal.Bold.Length : 0) +
          (want.Blink && !now.Blink ? terminal.Blink.Length : 0) +
          (want.Reverse && !now.Reverse ? terminal.Reverse.Length : 0);
  return cost;
}

} // namespace

void FramePutNormal(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  FramePut(out, terminal.Normal);
  state.Style = FrameStyle{};
  state.StyleKnown = true;
  // A reset that does not name rmacs may end line drawing or not (SGR-based
  // sets like ansi's do): then the next glyph says which it needs.
  if (FrameNormalEndsAcs(terminal)) {
    state.Acs = 0;
  } else if (state.Acs != 0) {
    state.Acs = -1;
  }
}

// The terminal's style only where it differs, from where it is or from a
// reset, whichever is shorter.
void FrameSetStyle(FrameState& state, const FrameTerminal& terminal, const FrameStyle& want,
                   FrameBuffer& out) {
  if (state.StyleKnown && state.Style == want) {
    return;
  }
  const bool onward = state.StyleKnown && Reachable(state.Style, want);
  const int fresh = terminal.Normal.Length + PartsCost(terminal, FrameStyle{}, want);
  if (!onward || fresh < PartsCost(terminal, state.Style, want)) {
    FramePutNormal(state, terminal, out);
  }
  const FrameStyle& now = state.Style;
  if (want.Foreground >= 0 && want.Foreground != now.Foreground) {
    FramePut(out, terminal.Foreground[want.Foreground]);
  }
  if (want.Background >= 0 && want.Background != now.Background) {
    FramePut(out, terminal.Background[want.Background]);
  }
  if (want.Bold && !now.Bold) {
    FramePut(out, terminal.Bold);
  }
  if (want.Blink && !now.Blink) {
    FramePut(out, terminal.Blink);
  }
  if (want.Reverse && !now.Reverse) {
    FramePut(out, terminal.Reverse);
  }
  state.Style = want;
}

// The style to write or erase blanks in: the next glyph's where it shows the
// same background (it is needed there anyway), else the one in force with only
// the background changed, for the text colour does not show.
FrameStyle FrameBlankStyle(const FrameState& state, const FrameStyle& wanted,
                           const FrameStyle* next) {
  if (next != nullptr && FrameBlankLooksAlike(*next, wanted)) {
    return *next;
  }
  if (state.StyleKnown && FrameBlankLooksAlike(state.Style, wanted)) {
    return state.Style;
  }
  if (!state.StyleKnown || state.Style.Reverse || wanted.Reverse) {
    return wanted;
  }
  FrameStyle kept = state.Style;
  kept.Background = wanted.Background;
  return Reachable(state.Style, kept) ? kept : wanted;
}

void FrameSetAcs(FrameState& state, const FrameTerminal& terminal, bool on, FrameBuffer& out) {
  if (state.Acs == static_cast<int>(on)) {
    return;
  }
  FramePut(out, on ? terminal.EnterAcs : terminal.ExitAcs);
  state.Acs = on;
}
