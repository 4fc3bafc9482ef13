#include "platform/key_decoder.h"

#include <cstring>

#include "platform/cp437.h"

namespace {

constexpr uint8_t Bel = 0x07;
constexpr uint8_t Esc = 0x1B;
constexpr uint8_t Can = 0x18;
constexpr uint8_t Sub = 0x1A;
constexpr uint8_t EightBitSt = 0x9C;

// The PC bytes that the program reads as extended keys when typed: its key codes
// run from 157 to 250, and only ß (225) is no key's.
constexpr uint8_t FirstKeyCode = 157;
constexpr uint8_t LastKeyCode = 250;
constexpr uint8_t SharpS = 225;

// The modifier bits of xterm's key parameter minus one.
constexpr uint8_t ModShift = 1;
constexpr uint8_t ModAlt = 2;
constexpr uint8_t ModCtrl = 4;
constexpr uint8_t ModMeta = 8;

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
  const char* Bytes; // after ESC, in the form Canonical gives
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

// A paste is text: a pasted control byte, or a character whose byte is also an
// extended key's code (ñ is 164, the code of ESC), would act as that key, and a
// paste must never end a field or the program. Those are dropped.
bool PasteDrops(uint8_t byte) {
  return byte < 0x20 || (byte >= FirstKeyCode && byte <= LastKeyCode && byte != SharpS);
}

void Emit(KeyDecoder& d, uint8_t byte) {
  if (d.OutputCount == KeyOutputMax || (d.Pasting && PasteDrops(byte))) {
    return;
  }
  d.Output[(d.OutputHead + d.OutputCount) % KeyOutputMax] = byte;
  ++d.OutputCount;
}

void EmitScan(KeyDecoder& d, uint8_t scan) {
  if (scan == 0 || d.Pasting) {
    return;
  }
  Emit(d, 0);
  Emit(d, scan);
}

void EmitKey(KeyDecoder& d, Key key, uint8_t modifiers) {
  for (const KeyScans& k : ScanTable) {
    if (k.Id != key) {
      continue;
    }
    // The PC BIOS lets Alt win over Ctrl, and Ctrl over Shift.
    const uint8_t scan = (modifiers & ModAlt)     ? k.Alt
                         : (modifiers & ModCtrl)  ? k.Ctrl
                         : (modifiers & ModShift) ? k.Shift
                                                  : k.Plain;
    EmitScan(d, scan);
    return;
  }
}

void EmitAltKey(KeyDecoder& d, uint8_t byte) {
  if (byte < 128) {
    EmitScan(d, AltScans.Scan[byte]);
  }
}

// A character the code page lacks cannot be typed on the PC either: dropped.
void EmitCharacter(KeyDecoder& d, char32_t c) {
  const int b = Cp437FromUnicode(c);
  if (b > 0) {
    Emit(d, static_cast<uint8_t>(b));
  }
}

// A paste outlasts the sequences inside it, so Pasting stays.
void BackToGround(KeyDecoder& d) {
  d.State = KeyDecoderState::Ground;
  d.Alt = false;
  d.SequenceLength = 0;
  d.SequenceTooLong = false;
  d.EightBit = false;
  d.StringLength = 0;
  d.StringEscape = false;
  d.MouseLeft = 0;
  d.MouseLead = false;
  d.Utf8Left = 0;
}

// The bytes after ESC that open a sequence: CSI and SS3, which keys use, and the
// control strings DCS, OSC, APC, PM and SOS, which only a terminal sends.
bool Introduces(uint8_t byte) {
  return byte == '[' || byte == 'O' || byte == 'P' || byte == ']' || byte == '_' || byte == '^' ||
         byte == 'X';
}

void Introduce(KeyDecoder& d, uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    d.State = byte == '[' ? KeyDecoderState::Csi : KeyDecoderState::Ss3;
    d.Sequence[0] = byte;
    d.SequenceLength = 1;
    d.SequenceTooLong = false;
    return;
  }
  d.State = KeyDecoderState::String;
  d.StringKind = byte;
  d.StringLength = 0;
  d.StringEscape = false;
  d.StringPrevious = 0;
}

// An eight-bit C1 control stands for ESC and the byte 64 below it: 0x9B is
// ESC [. Only the openers matter; a stray ST or any other C1 control is dropped.
void C1Control(KeyDecoder& d, uint8_t c1) {
  const auto letter = static_cast<uint8_t>(c1 - 0x40);
  if (Introduces(letter)) {
    Introduce(d, letter);
    d.EightBit = true;
  }
}

int Utf8Continuations(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return 0;
}

void HighByte(KeyDecoder& d, uint8_t byte, bool alt) {
  switch (d.Settings.Encoding) {
  case KeyInputEncoding::Utf8: {
    const int n = Utf8Continuations(byte);
    if (n == 0) {
      return; // a stray continuation byte or no UTF-8 at all
    }
    d.State = KeyDecoderState::Utf8;
    d.Utf8Left = static_cast<uint8_t>(n);
    d.Utf8Value = byte & (0x3F >> n);
    d.DropUtf8 = alt;
    return;
  }
  case KeyInputEncoding::Latin1:
    if (alt) {
      return;
    }
    if (byte >= 0xA0) {
      EmitCharacter(d, byte);
    } else {
      C1Control(d, byte);
    }
    return;
  case KeyInputEncoding::MetaBit:
    if (!alt) {
      EmitAltKey(d, byte & 0x7F);
    }
    return;
  }
}

void GroundByte(KeyDecoder& d, uint8_t byte) {
  if (byte == Esc) {
    d.State = KeyDecoderState::Escape;
    d.Alt = false;
    return;
  }
  if (byte >= 0x80) {
    HighByte(d, byte, false);
    return;
  }
  if (byte == 0) {
    EmitScan(d, 3); // Ctrl+Space and Ctrl+@: the PC's 0 with scan code 3
    return;
  }
  Emit(d, Typed.Byte[byte]);
}

void EscapeByte(KeyDecoder& d, uint8_t byte) {
  if (Introduces(byte)) {
    Introduce(d, byte);
    return;
  }
  if (byte == Esc) {
    // ESC ESC may still become Alt with a function key (rxvt); a third ESC
    // settles the first as the ESC key.
    if (d.Alt) {
      Emit(d, Esc);
    }
    d.Alt = true;
    return;
  }
  if (d.Alt) {
    Emit(d, Esc);
  }
  BackToGround(d);
  if (d.Pasting) {
    GroundByte(d, byte); // a pasted ESC is dropped, the text after it kept
    return;
  }
  if (byte >= 0x80) {
    HighByte(d, byte, true);
  } else {
    EmitAltKey(d, byte);
  }
}

// Rewrites a finished sequence to the form of SequenceTable and collects its
// modifiers: ESC [ 1 ; 5 D and the older ESC [ 5 D become "[D" with Ctrl,
// rxvt's ESC [ 5 ^ becomes "[5~" with Ctrl. False for a shape no key has.
bool Canonical(const KeyDecoder& d, char* out, uint8_t& modifiers) {
  const uint8_t* s = d.Sequence;
  const int length = d.SequenceLength;
  if (length == 3 && s[0] == '[' && s[1] == '[') {
    std::memcpy(out, s, 3);
    out[3] = 0;
    return true;
  }
  uint8_t final = s[length - 1];
  for (const FinalModifier& f : FinalModifiers) {
    if (final == f.Final) {
      final = '~';
      modifiers |= f.Modifiers;
    }
  }
  int32_t value[2] = {0, 0};
  bool present[2] = {false, false};
  int field = 0;
  for (int i = 1; i < length - 1; ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      present[field] = true;
      if (value[field] < 100000) {
        value[field] = value[field] * 10 + (s[i] - '0');
      }
    } else if (s[i] == ';' && field == 0) {
      field = 1;
    } else {
      return false;
    }
  }
  // ESC [ row ; column R reports the cursor's place, and xterm sends F3 with
  // modifiers as ESC [ 1 ; m R, m from 2 to 16. This program never asks where
  // the cursor is, so a report is an answer to another program; only one for
  // row 1 and a column up to 16, which nothing tells from the key, counts as F3.
  if (final == 'R' && present[1] && (value[0] != 1 || value[1] < 2 || value[1] > 16)) {
    return false;
  }
  int32_t modifierParameter = 0;
  const bool numbered = final == '~' || final == 'u';
  if (numbered) {
    if (!present[0]) {
      return false;
    }
    modifierParameter = present[1] ? value[1] : 0;
  } else if (present[1]) {
    modifierParameter = value[1];
  } else if (present[0]) {
    modifierParameter = value[0];
  }
  if (modifierParameter > 1) {
    const int32_t bits = modifierParameter - 1;
    modifiers |= static_cast<uint8_t>(bits & (ModShift | ModAlt | ModCtrl));
    if (bits & ModMeta) {
      modifiers |= ModAlt;
    }
  }
  int n = 0;
  out[n++] = static_cast<char>(s[0]);
  if (numbered) {
    char digits[8];
    int k = 0;
    for (int32_t v = value[0]; k == 0 || v > 0; v /= 10) {
      digits[k++] = static_cast<char>('0' + v % 10);
    }
    while (k > 0) {
      out[n++] = digits[--k];
    }
  }
  out[n++] = static_cast<char>(final);
  out[n] = 0;
  return true;
}

bool SequenceIs(const KeyDecoder& d, const char* bytes) {
  const auto length = static_cast<int>(std::strlen(bytes));
  return !d.SequenceTooLong && d.SequenceLength == length &&
         std::memcmp(d.Sequence, bytes, static_cast<size_t>(length)) == 0;
}

void FinishSequence(KeyDecoder& d) {
  // The markers a terminal puts around pasted text, once a program (perhaps an
  // earlier one, which left the mode on) has asked for them.
  const bool pasteStarts = SequenceIs(d, "[200~");
  if (pasteStarts || SequenceIs(d, "[201~")) {
    BackToGround(d);
    d.Pasting = pasteStarts;
    return;
  }
  uint8_t modifiers = d.Alt ? ModAlt : 0;
  char canonical[KeySequenceMax + 8];
  const bool known = !d.SequenceTooLong && Canonical(d, canonical, modifiers);
  BackToGround(d);
  if (!known) {
    return;
  }
  const uint8_t terminal =
      d.Settings.ShiftedFunctionKeysAsF11 ? ShiftedF11Terminal : PlainF11Terminal;
  for (const SequenceEntry& e : SequenceTable) {
    if ((e.Terminals == AnyTerminal || e.Terminals == terminal) &&
        std::strcmp(e.Bytes, canonical) == 0) {
      EmitKey(d, e.Id, static_cast<uint8_t>(modifiers | e.Modifiers));
      return;
    }
  }
  for (const KeypadKey& k : KeypadKeys) {
    if (canonical[0] == 'O' && canonical[1] == static_cast<char>(k.Final) && canonical[2] == 0) {
      if ((modifiers & ModAlt) != 0) {
        EmitAltKey(d, k.Character);
      } else {
        Emit(d, k.Character);
      }
      return;
    }
  }
  // Unknown sequences are swallowed whole, so that none leaks out as typing.
}

// A control byte inside a sequence means the sequence was not one.
bool AbortsSequence(KeyDecoder& d, uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) {
    return false;
  }
  BackToGround(d);
  GroundByte(d, byte);
  return true;
}

void Append(KeyDecoder& d, uint8_t byte) {
  if (d.SequenceLength < KeySequenceMax) {
    d.Sequence[d.SequenceLength++] = byte;
  } else {
    d.SequenceTooLong = true;
  }
}

// rxvt ends Shift+Ins, ESC [ 2 $, with a dollar sign, which elsewhere is an
// intermediate byte, as in the mode report ESC [ ? 2004 ; 2 $ y: it ends the
// sequence only after a number alone.
bool DollarEnds(const KeyDecoder& d) {
  if (d.SequenceTooLong || d.SequenceLength < 3) {
    return false;
  }
  for (int i = 1; i < d.SequenceLength - 1; ++i) {
    if (d.Sequence[i] < '0' || d.Sequence[i] > '9') {
      return false;
    }
  }
  return true;
}

void CsiByte(KeyDecoder& d, uint8_t byte) {
  if (AbortsSequence(d, byte)) {
    return;
  }
  Append(d, byte);
  if (d.SequenceLength == 2 && byte == '[') {
    return; // the Linux console's ESC [ [ A: one more byte follows
  }
  if (d.SequenceLength == 2 && byte == 'M') {
    // The oldest mouse report: ESC [ M and one byte each for button, column and
    // row, which need not be ASCII. (The later forms, ESC [ < ... M and
    // ESC [ b ; x ; y M, have the shape of any other CSI and end as one.)
    d.State = KeyDecoderState::Mouse;
    d.MouseLeft = 3;
    d.MouseLead = false;
    return;
  }
  if ((byte >= 0x40 && byte <= 0x7E) || (byte == '$' && DollarEnds(d))) {
    FinishSequence(d);
  }
}

// The three bytes of ESC [ M, each 32 more than its value; with UTF-8 mouse
// mode a value beyond 95 comes as a two-byte UTF-8 form, so a lead byte followed
// by a continuation byte is one value. No value is a control byte, so one ends
// the report and counts as typed.
void MouseByte(KeyDecoder& d, uint8_t byte) {
  if (d.MouseLead && (byte & 0xC0) == 0x80) {
    d.MouseLead = false;
    if (d.MouseLeft == 0) {
      BackToGround(d);
    }
    return;
  }
  d.MouseLead = false;
  if (d.MouseLeft == 0 || byte < 0x20) {
    BackToGround(d);
    GroundByte(d, byte);
    return;
  }
  --d.MouseLeft;
  d.MouseLead = byte >= 0xC2 && byte <= 0xDF;
  if (d.MouseLeft == 0 && !d.MouseLead) {
    BackToGround(d);
  }
}

// The string terminator in eight bits: the byte itself, or in UTF-8 the
// character U+009C.
bool EightBitStringEnd(const KeyDecoder& d, uint8_t byte) {
  switch (d.Settings.Encoding) {
  case KeyInputEncoding::Latin1:
    return byte == EightBitSt;
  case KeyInputEncoding::Utf8:
    return byte == EightBitSt && d.StringPrevious == 0xC2;
  case KeyInputEncoding::MetaBit:
    return false; // the high bit is Alt there
  }
  return false;
}

// A control string ends with ST (ESC \), an OSC also with BEL; CAN and SUB
// cancel it as in a terminal's own parser, and an ESC followed by anything else
// begins the next sequence. Its contents are no one's keys and are dropped.
void StringByte(KeyDecoder& d, uint8_t byte) {
  if (d.StringEscape) {
    BackToGround(d);
    if (byte != '\\') {
      d.State = KeyDecoderState::Escape;
      EscapeByte(d, byte);
    }
    return;
  }
  if (d.StringLength == 0 && !d.EightBit && (byte < 0x20 || byte == 0x7F)) {
    // No reply begins with a control byte: ESC and the letter were Alt with it.
    if (d.Alt) {
      Emit(d, Esc);
    }
    EmitAltKey(d, d.StringKind);
    BackToGround(d);
    GroundByte(d, byte);
    return;
  }
  if (d.StringLength == KeyStringMax) {
    BackToGround(d);
    GroundByte(d, byte);
    return;
  }
  ++d.StringLength;
  if (byte == Esc) {
    d.StringEscape = true;
  } else if ((byte == Bel && d.StringKind == ']') || byte == Can || byte == Sub ||
             EightBitStringEnd(d, byte)) {
    BackToGround(d);
  }
  d.StringPrevious = byte;
}

void Ss3Byte(KeyDecoder& d, uint8_t byte) {
  if (AbortsSequence(d, byte)) {
    return;
  }
  Append(d, byte);
  if (byte < 0x30 || byte > 0x3F) {
    FinishSequence(d);
  }
}

void Utf8Byte(KeyDecoder& d, uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    d.State = KeyDecoderState::Ground; // the character broke off
    GroundByte(d, byte);
    return;
  }
  d.Utf8Value = (d.Utf8Value << 6) | (byte & 0x3F);
  if (--d.Utf8Left > 0) {
    return;
  }
  d.State = KeyDecoderState::Ground;
  // An overlong form of an ASCII byte is no character.
  if (d.DropUtf8 || d.Utf8Value < 0x80) {
    return;
  }
  // A terminal that sends C1 controls in UTF-8 sends them as U+0080 to U+009F.
  if (d.Utf8Value < 0xA0) {
    C1Control(d, static_cast<uint8_t>(d.Utf8Value));
    return;
  }
  EmitCharacter(d, d.Utf8Value);
}

void Settle(KeyDecoder& d) {
  switch (d.State) {
  case KeyDecoderState::Escape:
    Emit(d, Esc);
    if (d.Alt) {
      Emit(d, Esc);
    }
    break;
  case KeyDecoderState::Csi:
  case KeyDecoderState::Ss3:
  case KeyDecoderState::String: {
    // ESC [, ESC O, ESC P ... alone was Alt with that key. The rest of an
    // unfinished sequence or string is dropped.
    const bool alone =
        d.State == KeyDecoderState::String ? d.StringLength == 0 : d.SequenceLength == 1;
    if (alone && !d.EightBit) {
      if (d.Alt) {
        Emit(d, Esc);
      }
      EmitAltKey(d, d.State == KeyDecoderState::String ? d.StringKind : d.Sequence[0]);
    }
    break;
  }
  case KeyDecoderState::Ground:
  case KeyDecoderState::Utf8:
  case KeyDecoderState::Mouse:
    break;
  }
  BackToGround(d);
  // A paste comes in one burst: after a pause its end marker is not coming, and
  // keys are keys again.
  d.Pasting = false;
}

bool Pending(const KeyDecoder& d) {
  return d.State != KeyDecoderState::Ground || d.Pasting;
}

bool Quiet(const KeyDecoder& d, uint32_t nowMs) {
  return nowMs - d.LastByteMs >= d.Settings.EscapeDelayMs;
}

} // namespace

void KeyDecoderStart(KeyDecoder& decoder, const KeyDecoderSettings& settings) {
  decoder = KeyDecoder{};
  decoder.Settings = settings;
}

void KeyDecoderFeed(KeyDecoder& decoder, uint8_t byte, uint32_t nowMs) {
  if (Pending(decoder) && Quiet(decoder, nowMs)) {
    Settle(decoder);
  }
  decoder.LastByteMs = nowMs;
  switch (decoder.State) {
  case KeyDecoderState::Ground:
    GroundByte(decoder, byte);
    return;
  case KeyDecoderState::Escape:
    EscapeByte(decoder, byte);
    return;
  case KeyDecoderState::Csi:
    CsiByte(decoder, byte);
    return;
  case KeyDecoderState::Ss3:
    Ss3Byte(decoder, byte);
    return;
  case KeyDecoderState::Utf8:
    Utf8Byte(decoder, byte);
    return;
  case KeyDecoderState::String:
    StringByte(decoder, byte);
    return;
  case KeyDecoderState::Mouse:
    MouseByte(decoder, byte);
    return;
  }
}

void KeyDecoderTimeout(KeyDecoder& decoder, uint32_t nowMs) {
  if (Pending(decoder) && Quiet(decoder, nowMs)) {
    Settle(decoder);
  }
}

int KeyDecoderWaitMs(const KeyDecoder& decoder, uint32_t nowMs) {
  if (!Pending(decoder)) {
    return -1;
  }
  const uint32_t waited = nowMs - decoder.LastByteMs;
  const uint32_t delay = decoder.Settings.EscapeDelayMs;
  return waited >= delay ? 0 : static_cast<int>(delay - waited);
}

bool KeyDecoderTake(KeyDecoder& decoder, uint8_t& byte) {
  if (decoder.OutputCount == 0) {
    return false;
  }
  byte = decoder.Output[decoder.OutputHead];
  decoder.OutputHead = (decoder.OutputHead + 1) % KeyOutputMax;
  --decoder.OutputCount;
  return true;
}

int KeyDecoderRoom(const KeyDecoder& decoder) {
  return KeyOutputMax - decoder.OutputCount;
}
