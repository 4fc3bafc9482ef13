#include "fields/key_codes.h"

#include <array>

#include "platform/platform.h"

namespace {

struct ScanCodeEntry {
  uint8_t ScanCode;
  uint8_t KeyCode;
};

// Within a run of keys the codes count downwards from the first key; 225 is left
// out so that a typed ß is never mistaken for a key.
// clang-format off
constexpr ScanCodeEntry ScanCodeTable[] = {
    // F1 ... F10
    {59, 250}, {60, 249}, {61, 248}, {62, 247}, {63, 246},
    {64, 245}, {65, 244}, {66, 243}, {67, 242}, {68, 241},
    // Shift+F1 ... Shift+F10
    {84, 240}, {85, 239}, {86, 238}, {87, 237}, {88, 236},
    {89, 235}, {90, 234}, {91, 233}, {92, 232}, {93, 231},
    // Ctrl+F1 ... Ctrl+F5
    {94, 230}, {95, 229}, {96, 228}, {97, 227}, {98, 226},
    // Ctrl+F6 ... Ctrl+F10
    {99, 224}, {100, 223}, {101, 222}, {102, 221}, {103, 220},
    // Alt+F1 ... Alt+F10
    {104, 219}, {105, 218}, {106, 217}, {107, 216}, {108, 215},
    {109, 214}, {110, 213}, {111, 212}, {112, 211}, {113, 210},
    // Alt+Q W E R T Y U I O P
    {16, 209}, {17, 208}, {18, 207}, {19, 206}, {20, 205},
    {21, 204}, {22, 203}, {23, 202}, {24, 201}, {25, 200},
    // Alt+A S D F G H J K L
    {30, 199}, {31, 198}, {32, 197}, {33, 196}, {34, 195},
    {35, 194}, {36, 193}, {37, 192}, {38, 191},
    // Alt+Z X C V B N M
    {44, 190}, {45, 189}, {46, 188}, {47, 187}, {48, 186}, {49, 185}, {50, 184},
    // Alt+1 ... Alt+0
    {120, 183}, {121, 182}, {122, 181}, {123, 180}, {124, 179},
    {125, 178}, {126, 177}, {127, 176}, {128, 175}, {129, 174},
    // Home, PgUp, End, PgDn
    {71, 173}, {73, 172}, {79, 171}, {81, 170},
    // Ctrl+Left, Ctrl+Right, Ctrl+End, Ctrl+PgDn, Ctrl+PrtSc
    {115, 169}, {116, 168}, {117, 167}, {118, 166}, {114, 165},
    // Ins, Del, Up, Down, Right, Left, Ctrl+Home
    {82, 163}, {83, 162}, {72, 161}, {80, 160}, {77, 159}, {75, 158}, {119, 157},
};
// clang-format on

static_assert(std::size(ScanCodeTable) == 92);

constexpr std::array<uint8_t, 256> KeyCodeOfScanCode = [] {
  std::array<uint8_t, 256> index{};
  for (const ScanCodeEntry& e : ScanCodeTable) {
    index[e.ScanCode] = e.KeyCode;
  }
  return index;
}();

constexpr uint8_t AsciiEsc = 27;

} // namespace

uint8_t ScanCodeToKeyCode(uint8_t scanCode) {
  return KeyCodeOfScanCode[scanCode];
}

uint8_t ReadKeyCode() {
  uint8_t code = PlatformReadKey();
  if (code == 0) {
    code = ScanCodeToKeyCode(PlatformReadKey());
  }
  if (code == AsciiEsc) {
    code = KeyEsc;
  }
  return code;
}
