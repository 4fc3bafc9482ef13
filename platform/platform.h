#pragma once
// The machine services the system stands on. The console model lives in
// console.h; everything here is provided by the backend linked in (the real
// terminal or the headless one), except heap and files, which are shared.

#include <cstdint>
#include <cstdio>
#include <string>

// Sets up the console (and, for the real terminal, the terminal itself). Runs first.
void PlatformStartConsole();

// Blocking read of one key in the PC convention: a character's code page 437
// byte, or 0 followed on the next read by the scan code of an extended key.
uint8_t PlatformReadKey();

// The PC BIOS equipment word; bits 4 and 5 both set mean an 80x25 monochrome display.
uint16_t PlatformEquipmentWord();
constexpr uint16_t EquipmentMonochrome = 0x0030;

// Speaker: a tone sounds from PlatformSound until PlatformNoSound.
void PlatformSound(uint16_t hertz);
void PlatformDelay(uint16_t milliseconds);
void PlatformNoSound();

// Ends the process; the backend shows or clears its last screen and restores the terminal.
[[noreturn]] void PlatformEndProgram(int exitCode);

// Heap with a budget, so that running short of memory can be tried on purpose.
constexpr int32_t DefaultHeapBudget = 25 * 4000;
void HeapSetBudget(int32_t bytes);
int32_t HeapMaxAvail();
// nullptr when the block does not fit the budget.
void* HeapAllocate(int32_t size);
void HeapFree(void* block, int32_t size);

// Files. Paths are the platform's own strings: a Linux path is longer than a
// screen text may be, and cutting it would name another file.
std::string PlatformFullPath(const std::string& name);
// The directory the installed help file lives in (empty when not installed).
std::string PlatformDataDirectory();

// A text file read byte by byte from its start.
struct TextFile {
  std::FILE* Handle = nullptr;
};
// Opens a regular file of at most maxBytes for reading, never waiting for it;
// false for anything else. Nothing is created or changed.
bool TextFileOpen(TextFile& file, const std::string& path, int64_t maxBytes);
// The next byte, or -1 at the end of the file or on a read error.
int TextFileReadByte(TextFile& file);
void TextFileClose(TextFile& file);
