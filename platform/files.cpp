#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/platform.h"

#ifndef TARVOSEN_DATA_DIR
#define TARVOSEN_DATA_DIR ""
#endif

std::string PlatformFullPath(const std::string& name) {
  if (!name.empty() && name[0] == '/') {
    return name;
  }
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) {
    return name;
  }
  std::string path = buffer;
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  return path + name;
}

bool PlatformFileReadable(const std::string& path) {
  // An empty name would stand for no file at all, never for standard input.
  if (path.empty()) {
    return false;
  }
  // A directory opens for reading too, but holds no text.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return false;
  }
  std::fclose(f);
  return true;
}

std::string PlatformDataDirectory() {
  return TARVOSEN_DATA_DIR;
}

bool TextFileOpen(TextFile& file, const std::string& path) {
  TextFileClose(file);
  file.Handle = std::fopen(path.c_str(), "rb");
  return file.Handle != nullptr;
}

int TextFileReadByte(TextFile& file) {
  if (file.Handle == nullptr) {
    return -1;
  }
  const int c = std::getc(file.Handle);
  return c == EOF ? -1 : c;
}

void TextFileClose(TextFile& file) {
  if (file.Handle != nullptr) {
    std::fclose(file.Handle);
    file.Handle = nullptr;
  }
}
