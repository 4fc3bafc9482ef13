#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace {

std::string Keys;
size_t KeyPosition = 0;
bool Monochrome = false;
int Beeps = 0;
std::string SpeakerLog;

void AbortOnIdle() {
  std::fputs("headless console: the program waits for a key but none is left\n", stderr);
  std::abort();
}

void ExitOnEnd(int exitCode) {
  std::exit(exitCode);
}

} // namespace

void (*HeadlessOnIdle)() = AbortOnIdle;
void (*HeadlessOnEnd)(int exitCode) = ExitOnEnd;
void (*HeadlessOnKeyRead)() = nullptr;

void HeadlessSetKeys(const std::string& bytes) {
  Keys = bytes;
  KeyPosition = 0;
}

size_t HeadlessKeysLeft() {
  return Keys.size() - KeyPosition;
}

void HeadlessSetMonochrome(bool monochrome) {
  Monochrome = monochrome;
}

int HeadlessBeepCount() {
  return Beeps;
}

const std::string& HeadlessSpeakerLog() {
  return SpeakerLog;
}

void HeadlessReset() {
  ConsoleReset();
  HeadlessSetKeys("");
  Monochrome = false;
  Beeps = 0;
  SpeakerLog.clear();
  HeapSetBudget(DefaultHeapBudget);
}

bool HeadlessCursorVisible() {
  return (Console.CursorShape & HiddenCursorShape) == 0;
}

std::string HeadlessRowText(int row) {
  std::string line;
  char utf8[5];
  for (int c = 1; c <= ScreenColumns; ++c) {
    line.append(utf8, static_cast<size_t>(EncodeUtf8(Cp437Glyph[CellChar(c, row)], utf8)));
  }
  return line;
}

std::string HeadlessScreenText() {
  std::string text;
  for (int r = 1; r <= ScreenRows; ++r) {
    text += HeadlessRowText(r);
    text += '\n';
  }
  return text;
}

std::string HeadlessAttributeText() {
  static const char Hex[] = "0123456789abcdef";
  std::string text;
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      const uint8_t a = CellAttribute(c, r);
      text += Hex[a >> 4];
      text += Hex[a & 15];
    }
    text += '\n';
  }
  return text;
}

void PlatformStartConsole() {
  ConsoleReset();
}

uint8_t PlatformReadKey() {
  if (HeadlessOnKeyRead != nullptr) {
    HeadlessOnKeyRead();
  }
  if (KeyPosition >= Keys.size()) {
    HeadlessOnIdle();
    // A hook that returns may have queued more keys; without them the program
    // goes on as if ESC had been pressed.
    if (KeyPosition >= Keys.size()) {
      return 27;
    }
  }
  return static_cast<uint8_t>(Keys[KeyPosition++]);
}

uint16_t PlatformEquipmentWord() {
  return Monochrome ? EquipmentMonochrome : 0x0020;
}

void PlatformSound(uint16_t hertz) {
  ++Beeps;
  SpeakerLog.append("S").append(std::to_string(hertz)).append(" ");
}

void PlatformDelay(uint16_t milliseconds) {
  SpeakerLog.append("D").append(std::to_string(milliseconds)).append(" ");
}

void PlatformNoSound() {
  SpeakerLog += "N ";
}

void PlatformEndProgram(int exitCode) {
  HeadlessOnEnd(exitCode);
  std::exit(exitCode);
}
