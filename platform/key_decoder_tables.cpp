// The tables that turn what terminals send into the PC keyboard's bytes, with a
// lookup for each. They are data to be checked line by line against each
// terminal's documentation, so no decoding state comes in here.

#include <cstring>

#include "platform/key_decoder_internal.h"

namespace {

enum class Key : uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  PrtSc,
  Tab,
};

struct KeyScans {
  Key Id;
  uint8_t Plain, Shift, Ctrl, Alt; // 0 where the PC keyboard reports nothing
};

// Scan codes of the PC's enhanced keyboard. Shift leaves the grey cursor keys as
// they are; PrtSc alone never reaches a program; plain Tab is a character.
constexpr KeyScans ScanTable[] = {
    {Key::F1, 59, 84, 94, 104},    {Key::F2, 60, 85, 95, 105},     {Key::F3, 61, 86, 96, 106},
    {Key::F4, 62, 87, 97, 107},    {Key::F5, 63, 88, 98, 108},     {Key::F6, 64, 89, 99, 109},
    {Key::F7, 65, 90, 100, 110},   {Key::F8, 66, 91, 101, 111},    {Key::F9, 67, 92, 102, 112},
    {Key::F10, 68, 93, 103, 113},  {Key::F11, 133, 135, 137, 139}, {Key::F12, 134, 136, 138, 140},
    {Key::Up, 72, 72, 141, 152},   {Key::Down, 80, 80, 145, 160},  {Key::Right, 77, 77, 116, 157},
    {Key::Left, 75, 75, 115, 155}, {Key::Home, 71, 71, 119, 151},  {Key::End, 79, 79, 117, 159},
    {Key::PgUp, 73, 73, 132, 153}, {Key::PgDn, 81, 81, 118, 161},  {Key::Ins, 82, 82, 146, 162},
    {Key::Del, 83, 83, 147, 163},  {Key::PrtSc, 0, 0, 114, 0},     {Key::Tab, 0, 15, 148, 165},
};

// Which terminals send a sequence, where two of them mean different keys by it.
constexpr uint8_t AnyTerminal = 0;
constexpr uint8_t PlainF11Terminal = 1;
constexpr uint8_t ShiftedF11Terminal = 2;

struct SequenceEntry {
  const char* Bytes; // after ESC, in the canonical form
  Key Id;
  uint8_t Modifiers; // implied by the sequence itself
  uint8_t Terminals;
};

// Every terminal's sequences, with the modifier parameter already taken out:
// xterm's ESC [ 1 ; 5 D is looked up as "[D" with Ctrl.
constexpr SequenceEntry SequenceTable[] = {
    // xterm, VTE, tmux, screen
    {"OP", Key::F1, 0, AnyTerminal},
    {"OQ", Key::F2, 0, AnyTerminal},
    {"OR", Key::F3, 0, AnyTerminal},
    {"OS", Key::F4, 0, AnyTerminal},
    {"[P", Key::F1, 0, AnyTerminal}, // the modified forms, ESC [ 1 ; 2 P
    {"[Q", Key::F2, 0, AnyTerminal},
    {"[R", Key::F3, 0, AnyTerminal},
    {"[S", Key::F4, 0, AnyTerminal},
    {"[15~", Key::F5, 0, AnyTerminal},
    {"[17~", Key::F6, 0, AnyTerminal},
    {"[18~", Key::F7, 0, AnyTerminal},
    {"[19~", Key::F8, 0, AnyTerminal},
    {"[20~", Key::F9, 0, AnyTerminal},
    {"[21~", Key::F10, 0, AnyTerminal},
    {"[23~", Key::F11, 0, PlainF11Terminal},
    {"[24~", Key::F12, 0, PlainF11Terminal},
    {"[A", Key::Up, 0, AnyTerminal},
    {"[B", Key::Down, 0, AnyTerminal},
    {"[C", Key::Right, 0, AnyTerminal},
    {"[D", Key::Left, 0, AnyTerminal},
    {"[H", Key::Home, 0, AnyTerminal},
    {"[F", Key::End, 0, AnyTerminal},
    {"OA", Key::Up, 0, AnyTerminal},
    {"OB", Key::Down, 0, AnyTerminal},
    {"OC", Key::Right, 0, AnyTerminal},
    {"OD", Key::Left, 0, AnyTerminal},
    {"OH", Key::Home, 0, AnyTerminal},
    {"OF", Key::End, 0, AnyTerminal},
    {"[1~", Key::Home, 0, AnyTerminal},
    {"[4~", Key::End, 0, AnyTerminal},
    {"[2~", Key::Ins, 0, AnyTerminal},
    {"[3~", Key::Del, 0, AnyTerminal},
    {"[5~", Key::PgUp, 0, AnyTerminal},
    {"[6~", Key::PgDn, 0, AnyTerminal},
    {"[Z", Key::Tab, ModShift, AnyTerminal},
    // rxvt
    {"[7~", Key::Home, 0, AnyTerminal},
    {"[8~", Key::End, 0, AnyTerminal},
    {"[11~", Key::F1, 0, AnyTerminal},
    {"[12~", Key::F2, 0, AnyTerminal},
    {"[13~", Key::F3, 0, AnyTerminal},
    {"[14~", Key::F4, 0, AnyTerminal},
    {"Oa", Key::Up, ModCtrl, AnyTerminal},
    {"Ob", Key::Down, ModCtrl, AnyTerminal},
    {"Oc", Key::Right, ModCtrl, AnyTerminal},
    {"Od", Key::Left, ModCtrl, AnyTerminal},
    {"[a", Key::Up, ModShift, AnyTerminal},
    {"[b", Key::Down, ModShift, AnyTerminal},
    {"[c", Key::Right, ModShift, AnyTerminal},
    {"[d", Key::Left, ModShift, AnyTerminal},
    // the Linux console
    {"[[A", Key::F1, 0, AnyTerminal},
    {"[[B", Key::F2, 0, AnyTerminal},
    {"[[C", Key::F3, 0, AnyTerminal},
    {"[[D", Key::F4, 0, AnyTerminal},
    {"[[E", Key::F5, 0, AnyTerminal},
    // Shift+F1..F10 as the F11..F20 forms (Linux console, rxvt)
    {"[23~", Key::F1, ModShift, ShiftedF11Terminal},
    {"[24~", Key::F2, ModShift, ShiftedF11Terminal},
    {"[25~", Key::F3, ModShift, AnyTerminal},
    {"[26~", Key::F4, ModShift, AnyTerminal},
    {"[28~", Key::F5, ModShift, AnyTerminal},
    {"[29~", Key::F6, ModShift, AnyTerminal},
    {"[31~", Key::F7, ModShift, AnyTerminal},
    {"[32~", Key::F8, ModShift, AnyTerminal},
    {"[33~", Key::F9, ModShift, AnyTerminal},
    {"[34~", Key::F10, ModShift, AnyTerminal},
    // the one form of the print key: kitty's keyboard protocol
    {"[57361u", Key::PrtSc, 0, AnyTerminal},
};

// The numeric keypad in application mode, which another program may have left
// switched on: ESC O and a letter for each key, standing for its character.
struct KeypadKey {
  uint8_t Final;
  uint8_t Character;
};
constexpr KeypadKey KeypadKeys[] = {
    {'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'},  {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'},  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

// rxvt marks modifiers by the last byte of ESC [ n ~ instead of a parameter.
struct FinalModifier {
  uint8_t Final;
  uint8_t Modifiers;
};
constexpr FinalModifier FinalModifiers[] = {
    {'^', ModCtrl}, {'$', ModShift}, {'@', ModCtrl | ModShift}};

// Alt with a key of the main block: the scan code of its position on the US
// layout, where keys side by side have consecutive codes. The digit row with
// minus and equals has codes of its own when Alt is held.
struct KeyRow {
  const char* Keys;
  uint8_t FirstScan;
};
constexpr KeyRow AltRows[] = {
    {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}, {"1234567890-=", 120},
    {"\b", 14},           {"\x7f", 14},         {"\r", 28},           {"\n", 28},
    {"\t", 165},
};

struct AltScanTable {
  uint8_t Scan[128] = {};
};

constexpr AltScanTable MakeAltScans() {
  AltScanTable t;
  for (const KeyRow& row : AltRows) {
    for (int i = 0; row.Keys[i] != 0; ++i) {
      const auto c = static_cast<uint8_t>(row.Keys[i]);
      t.Scan[c] = static_cast<uint8_t>(row.FirstScan + i);
      if (c >= 'a' && c <= 'z') {
        t.Scan[c - 'a' + 'A'] = t.Scan[c];
      }
    }
  }
  return t;
}
constexpr AltScanTable AltScans = MakeAltScans();

struct TypedTable {
  uint8_t Byte[128] = {};
};

// Plain ASCII as the PC keyboard gives it: Enter is CR whichever the terminal
// sends, and the key labelled Backspace is 8 whether it sends ^H or DEL.
constexpr TypedTable MakeTyped() {
  TypedTable t;
  for (int c = 0; c < 128; ++c) {
    t.Byte[c] = static_cast<uint8_t>(c);
  }
  t.Byte[0x0A] = '\r';
  t.Byte[0x7F] = '\b';
  return t;
}
constexpr TypedTable Typed = MakeTyped();

// The PC BIOS lets Alt win over Ctrl, and Ctrl over Shift.
uint8_t ScanOf(Key key, uint8_t modifiers) {
  for (const KeyScans& k : ScanTable) {
    if (k.Id == key) {
      return (modifiers & ModAlt)     ? k.Alt
             : (modifiers & ModCtrl)  ? k.Ctrl
             : (modifiers & ModShift) ? k.Shift
                                      : k.Plain;
    }
  }
  return 0;
}

} // namespace

uint8_t DecoderTyped(uint8_t ascii) {
  return Typed.Byte[ascii];
}

uint8_t DecoderAltScan(uint8_t ascii) {
  return ascii < 128 ? AltScans.Scan[ascii] : 0;
}

uint8_t DecoderFinalModifiers(uint8_t final) {
  for (const FinalModifier& f : FinalModifiers) {
    if (final == f.Final) {
      return f.Modifiers;
    }
  }
  return 0;
}

bool DecoderSequenceScan(const char* canonical, const KeyDecoderSettings& settings,
                         uint8_t modifiers, uint8_t& scan) {
  const uint8_t terminal =
      settings.ShiftedFunctionKeysAsF11 ? ShiftedF11Terminal : PlainF11Terminal;
  for (const SequenceEntry& e : SequenceTable) {
    if ((e.Terminals == AnyTerminal || e.Terminals == terminal) &&
        std::strcmp(e.Bytes, canonical) == 0) {
      scan = ScanOf(e.Id, static_cast<uint8_t>(modifiers | e.Modifiers));
      return true;
    }
  }
  return false;
}

uint8_t DecoderKeypadCharacter(const char* canonical) {
  for (const KeypadKey& k : KeypadKeys) {
    if (canonical[0] == 'O' && canonical[1] == static_cast<char>(k.Final) && canonical[2] == 0) {
      return k.Character;
    }
  }
  return 0;
}
