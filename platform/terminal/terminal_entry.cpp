// The compiled terminfo format (term(5)): a header of six little-endian 16-bit
// numbers (the magic, then the sizes of the names, the flags, the numbers, the
// string offsets and the string table), the names, a byte per flag, padding to
// an even offset, the numbers (16 bits, or 32 in the newer format), 16-bit
// offsets into the string table, the table. -1 and -2 mark what is absent or
// cancelled. Extended capabilities follow; none of them is used.

#include "platform/terminal/terminal_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

const EntryPlaces EntryPlace = {
    {1, 4, 14, 28}, // am xenl msgr bce
    {0, 2, 13},     // cols lines colors
    {
        1,   // bel
        2,   // cr
        5,   // clear
        6,   // el
        8,   // hpa
        10,  // cup
        11,  // cud1
        12,  // home
        13,  // civis
        14,  // cub1
        16,  // cnorm
        17,  // cuf1
        19,  // cuu1
        25,  // smacs
        26,  // blink
        27,  // bold
        28,  // smcup
        34,  // rev
        37,  // ech
        38,  // rmacs
        39,  // sgr0
        40,  // rmcup
        45,  // flash
        52,  // ich1
        107, // cud
        108, // ich
        111, // cub
        112, // cuf
        114, // cuu
        121, // rep
        127, // vpa
        146, // acsc
        151, // smam
        152, // rmam
        155, // enacs
        297, // op
        302, // setf
        303, // setb
        359, // setaf
        360, // setab
    },
};

namespace {

constexpr int LegacyMagic = 0432;
constexpr int WideMagic = 01036; // numbers of 32 bits
constexpr size_t FileMax = 32768;

int Short(const uint8_t* p) {
  const int v = p[0] | (p[1] << 8);
  return v >= 0x8000 ? v - 0x10000 : v;
}

int Long(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int>(v);
}

bool ReadFile(const std::string& path, uint8_t* bytes, size_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  size = 0;
  for (;;) {
    const ssize_t n = read(fd, bytes + size, FileMax - size);
    if (n <= 0) {
      break;
    }
    size += static_cast<size_t>(n);
    if (size == FileMax) {
      break;
    }
  }
  close(fd);
  return size > 0;
}

// In one directory of the database: under the first letter, or its code in hex.
bool ReadFromDirectory(const std::string& directory, const char* name, TerminalEntry& entry) {
  static uint8_t bytes[FileMax];
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  for (const std::string& letter : {std::string(1, name[0]), std::string(hex)}) {
    size_t size = 0;
    if (ReadFile(directory + "/" + letter + "/" + name, bytes, size)) {
      return ParseTerminalEntry(bytes, size, entry);
    }
  }
  return false;
}

constexpr const char* SystemPlaces[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

bool ReadFromSystem(const char* name, TerminalEntry& entry) {
  for (const char* place : SystemPlaces) {
    if (ReadFromDirectory(place, name, entry)) {
      return true;
    }
  }
  return false;
}

} // namespace

bool ParseTerminalEntry(const uint8_t* bytes, size_t size, TerminalEntry& entry) {
  // the strings' room is only written as far as they need
  for (int16_t& at : entry.Strings) {
    at = -1;
  }
  for (bool& flag : entry.Flags) {
    flag = false;
  }
  for (int& number : entry.Numbers) {
    number = -1;
  }
  if (size < 12) {
    return false;
  }
  const int magic = Short(bytes);
  if (magic != LegacyMagic && magic != WideMagic) {
    return false;
  }
  const int numberSize = magic == WideMagic ? 4 : 2;
  const int names = Short(bytes + 2);
  const int flags = Short(bytes + 4);
  const int numbers = Short(bytes + 6);
  const int strings = Short(bytes + 8);
  const int table = Short(bytes + 10);
  if (names <= 0 || flags < 0 || numbers < 0 || strings < 0 || table < 0) {
    return false;
  }
  const size_t flagsAt = 12 + static_cast<size_t>(names);
  size_t numbersAt = flagsAt + static_cast<size_t>(flags);
  numbersAt += numbersAt % 2; // numbers start at an even offset
  const size_t stringsAt = numbersAt + static_cast<size_t>(numbers) * numberSize;
  const size_t tableAt = stringsAt + static_cast<size_t>(strings) * 2;
  if (tableAt + static_cast<size_t>(table) > size) {
    return false;
  }
  for (int i = 0; i < static_cast<int>(EntryFlag::Count); ++i) {
    const int at = EntryPlace.Flags[i];
    entry.Flags[i] = at < flags && bytes[flagsAt + at] == 1;
  }
  for (int i = 0; i < static_cast<int>(EntryNumber::Count); ++i) {
    const int at = EntryPlace.Numbers[i];
    const uint8_t* p = bytes + numbersAt + static_cast<size_t>(at) * numberSize;
    const int value = at < numbers ? (numberSize == 4 ? Long(p) : Short(p)) : -1;
    entry.Numbers[i] = value >= 0 ? value : -1;
  }
  size_t used = 0;
  for (int i = 0; i < static_cast<int>(EntryString::Count); ++i) {
    entry.Strings[i] = -1;
    const int at = EntryPlace.Strings[i];
    if (at >= strings) {
      continue;
    }
    const int offset = Short(bytes + stringsAt + static_cast<size_t>(at) * 2);
    if (offset < 0) {
      continue; // absent or cancelled
    }
    if (offset >= table) {
      return false;
    }
    const char* text = reinterpret_cast<const char*>(bytes + tableAt + offset);
    const size_t length = strnlen(text, static_cast<size_t>(table - offset));
    if (length == static_cast<size_t>(table - offset) || used + length + 1 > EntryStringsMax) {
      return false; // not ended inside the table, or more than any terminal has
    }
    std::memcpy(entry.Text + used, text, length + 1);
    entry.Strings[i] = static_cast<int16_t>(used);
    used += length + 1;
  }
  return true;
}

bool ReadTerminalEntry(const char* name, TerminalEntry& entry) {
  // a name is a file name, not a path
  if (name == nullptr || name[0] == 0 || std::strchr(name, '/') != nullptr ||
      std::strlen(name) > 255) {
    return false;
  }
  const char* own = std::getenv("TERMINFO");
  if (own != nullptr && own[0] != 0 && ReadFromDirectory(own, name, entry)) {
    return true;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0 &&
      ReadFromDirectory(std::string(home) + "/.terminfo", name, entry)) {
    return true;
  }
  const char* list = std::getenv("TERMINFO_DIRS");
  for (const char* p = list; p != nullptr;) {
    const char* end = std::strchr(p, ':');
    const std::string part = end != nullptr ? std::string(p, end) : std::string(p);
    if (part.empty() ? ReadFromSystem(name, entry) : ReadFromDirectory(part, name, entry)) {
      return true;
    }
    p = end != nullptr ? end + 1 : nullptr;
  }
  return ReadFromSystem(name, entry);
}

const char* EntryText(const TerminalEntry& entry, EntryString which) {
  const int at = entry.Strings[static_cast<int>(which)];
  return at >= 0 ? entry.Text + at : nullptr;
}
