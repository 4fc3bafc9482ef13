#include "tools/replay/key_script.h"

#include <array>
#include <cctype>
#include <string_view>

#include "platform/cp437.h"

namespace {

struct NamedKey {
  std::string_view Name; // lower case
  bool Extended;         // true: 0 then Code as scan code
  unsigned char Code;
};

constexpr NamedKey NamedKeys[] = {
    {"esc", false, 27},      {"enter", false, 13},      {"cr", false, 13},
    {"bs", false, 8},        {"tab", false, 9},         {"space", false, 32},
    {"lt", false, '<'},      {"s-tab", true, 15},       {"a-minus", true, 130},
    {"a-equal", true, 131},  {"home", true, 71},        {"end", true, 79},
    {"pageup", true, 73},    {"pagedown", true, 81},    {"insert", true, 82},
    {"del", true, 83},       {"up", true, 72},          {"down", true, 80},
    {"left", true, 75},      {"right", true, 77},       {"c-left", true, 115},
    {"c-right", true, 116},  {"c-home", true, 119},     {"c-end", true, 117},
    {"c-pageup", true, 132}, {"c-pagedown", true, 118}, {"c-prtsc", true, 114},
    {"c-[", false, 27},
};

// Scan codes of the letter keys by their place on the US layout.
constexpr std::array<unsigned char, 26> LetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // n to z
};

std::string Extended(unsigned char scan) {
  std::string s(1, '\0');
  s += static_cast<char>(scan);
  return s;
}

bool ParseNumber(std::string_view digits, int lo, int hi, int& value) {
  if (digits.empty() || digits.size() > 3) {
    return false;
  }
  value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return value >= lo && value <= hi;
}

// Function keys with a prefix: "f3", "s-f3", "c-f3", "a-f3".
bool FunctionKey(std::string_view name, std::string& out) {
  static constexpr struct {
    std::string_view Prefix;
    unsigned char FirstScan;
  } Rows[] = {{"f", 59}, {"s-f", 84}, {"c-f", 94}, {"a-f", 104}};
  for (const auto& row : Rows) {
    int n = 0;
    if (name.substr(0, row.Prefix.size()) == row.Prefix &&
        ParseNumber(name.substr(row.Prefix.size()), 1, 10, n)) {
      out = Extended(static_cast<unsigned char>(row.FirstScan + n - 1));
      return true;
    }
  }
  return false;
}

bool KeyByName(std::string_view name, std::string& out) {
  for (const NamedKey& key : NamedKeys) {
    if (key.Name == name) {
      out = key.Extended ? Extended(key.Code) : std::string(1, static_cast<char>(key.Code));
      return true;
    }
  }
  if (FunctionKey(name, out)) {
    return true;
  }
  if (name.size() == 3 && name[1] == '-') {
    const char c = name[2];
    if (name[0] == 'a' && c >= 'a' && c <= 'z') {
      out = Extended(LetterScanCodes[static_cast<size_t>(c - 'a')]);
      return true;
    }
    if (name[0] == 'a' && c >= '0' && c <= '9') {
      // Alt+1 is scan code 120, Alt+0 comes last at 129.
      out = Extended(static_cast<unsigned char>(c == '0' ? 129 : 119 + (c - '0')));
      return true;
    }
    if (name[0] == 'c' && c >= 'a' && c <= 'z') {
      out = std::string(1, static_cast<char>(c - 'a' + 1));
      return true;
    }
  }
  int n = 0;
  if (name.substr(0, 5) == "char-" && ParseNumber(name.substr(5), 1, 255, n)) {
    out = std::string(1, static_cast<char>(n));
    return true;
  }
  return false;
}

} // namespace

KeyScriptResult ParseKeyScript(const std::string& script) {
  KeyScriptResult result{true, "", ""};
  int i = 0;
  const int size = static_cast<int>(script.size());
  while (i < size) {
    if (script[i] == '<') {
      const size_t close = script.find('>', static_cast<size_t>(i) + 1);
      if (close == std::string::npos) {
        return {false, "", "unterminated key name: " + script.substr(static_cast<size_t>(i))};
      }
      const std::string raw = script.substr(static_cast<size_t>(i) + 1, close - i - 1);
      std::string name;
      for (char c : raw) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      std::string bytes;
      if (!KeyByName(name, bytes)) {
        return {false, "", "unknown key name: <" + raw + ">"};
      }
      result.Bytes += bytes;
      i = static_cast<int>(close) + 1;
      continue;
    }
    const int start = i;
    // A string from the command line ends at its NUL; DecodeUtf8 stops there too.
    const std::string copy = script.substr(static_cast<size_t>(i), 4);
    int used = 0;
    const char32_t c = DecodeUtf8(copy.c_str(), used);
    i = start + used;
    const int b = c == 0xFFFFFFFF ? -1 : Cp437FromUnicode(c);
    if (b <= 0) {
      return {false, "",
              "character not in code page 437: " +
                  script.substr(static_cast<size_t>(start), static_cast<size_t>(used))};
    }
    result.Bytes += static_cast<char>(b);
  }
  return result;
}
