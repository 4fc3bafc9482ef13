#pragma once
// The system's one string type: up to 79 one-byte characters of code page 437,
// held inline so that handling a key never touches the heap.

#include <cstdint>
#include <string_view>

constexpr int MaxTextLength = 79;

struct Text {
  uint8_t Length = 0;
  uint8_t Chars[MaxTextLength] = {};
};

// Bytes taken as they are (already code page 437), cut to 79.
constexpr Text MakeText(std::string_view bytes) {
  Text t;
  for (char c : bytes) {
    if (t.Length == MaxTextLength) {
      break;
    }
    t.Chars[t.Length++] = static_cast<uint8_t>(c);
  }
  return t;
}

constexpr Text CharText(uint8_t c) {
  Text t;
  t.Chars[0] = c;
  t.Length = 1;
  return t;
}

constexpr bool operator==(const Text& a, const Text& b) {
  if (a.Length != b.Length) {
    return false;
  }
  for (int i = 0; i < a.Length; ++i) {
    if (a.Chars[i] != b.Chars[i]) {
      return false;
    }
  }
  return true;
}

// Joining never fails: whatever does not fit behind the 79th character is dropped.
constexpr Text operator+(Text a, const Text& b) {
  for (int i = 0; i < b.Length && a.Length < MaxTextLength; ++i) {
    a.Chars[a.Length++] = b.Chars[i];
  }
  return a;
}

constexpr Text& operator+=(Text& a, const Text& b) {
  a = a + b;
  return a;
}

// The stretch of count characters from position start (counted from 1); a stretch
// reaching past the end is cut there, one starting behind the end is empty.
constexpr Text CopyText(const Text& t, int start, int count) {
  Text r;
  if (start < 1) {
    start = 1;
  }
  for (int i = start - 1; i < t.Length && r.Length < count; ++i) {
    r.Chars[r.Length++] = t.Chars[i];
  }
  return r;
}

inline std::string_view TextView(const Text& t) {
  return std::string_view(reinterpret_cast<const char*>(t.Chars), t.Length);
}
