// Turns the readable UTF-8 source of the help file into the file the program
// reads: code page 437, CR LF line ends.

#include <cstdio>
#include <string>

#include "platform/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE.txt TARGET.Hlp\n", argv[0]);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::string source;
  for (int c; (c = std::getc(in)) != EOF;) {
    source += static_cast<char>(c);
  }
  std::fclose(in);

  std::string out;
  int line = 1;
  for (int i = 0; i < static_cast<int>(source.size());) {
    if (source[i] == '\r') {
      ++i;
      continue;
    }
    if (source[i] == '\n') {
      out += "\r\n";
      ++line;
      ++i;
      continue;
    }
    const char32_t c = DecodeUtf8(source.c_str(), i);
    const int b = Cp437FromUnicode(c);
    // Byte 26 would end the file for the reader, and a stray control byte is a typo.
    if (b < 0 || b == 0x1A || (b < 0x20 && b != '\t')) {
      std::fprintf(stderr, "%s:%d: character U+%04X cannot stand in the help file\n", argv[1], line,
                   static_cast<unsigned>(c));
      return 1;
    }
    out += static_cast<char>(b);
  }
  std::FILE* target = std::fopen(argv[2], "wb");
  if (target == nullptr || std::fwrite(out.data(), 1, out.size(), target) != out.size()) {
    std::perror(argv[2]);
    return 1;
  }
  return std::fclose(target) == 0 ? 0 : 1;
}
