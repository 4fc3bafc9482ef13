// The stack language of terminfo's parameterised strings, as terminfo(5)
// describes it: %p pushes a parameter, operators pop their operands and push
// the result, %d and its printf-like kin print, %? %t %e %; choose.

#include "platform/terminal/terminal_parameters.h"

namespace {

constexpr int StackDepth = 20; // what the terminfo library allows as well

struct Expansion {
  Expansion(char* out, int capacity) : Out(out), Capacity(capacity) {}
  char* Out;
  int Capacity;
  int Length = 0;
  bool Failed = false;
  int Depth = 0;
  int Stack[StackDepth]; // only what Depth counts is ever read

  void Put(char c) {
    if (Length >= Capacity) {
      Failed = true;
      return;
    }
    Out[Length++] = c;
  }
  void Push(int value) {
    if (Depth < StackDepth) {
      Stack[Depth++] = value;
    }
  }
  // An empty stack gives 0, as in the terminfo library.
  int Pop() { return Depth > 0 ? Stack[--Depth] : 0; }
};

struct NumberFormat {
  bool Left = false, Plus = false, Space = false, Alternate = false, Zero = false;
  int Width = 0;
  int Precision = -1;
  char Conversion = 'd';
};

void PutNumber(Expansion& e, int value, const NumberFormat& f) {
  char digits[16];
  int n = 0;
  const unsigned base = f.Conversion == 'o' ? 8 : f.Conversion == 'd' ? 10 : 16;
  const char* symbols = f.Conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  const bool negative = f.Conversion == 'd' && value < 0;
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  while (magnitude > 0) {
    digits[n++] = symbols[magnitude % base];
    magnitude /= base;
  }
  // printf's rules: a precision is the least number of digits, and 0 with
  // precision 0 prints nothing
  const int least = f.Precision >= 0 ? f.Precision : 1;
  const int zeros = n < least ? least - n : 0;
  char prefix[2];
  int prefixLength = 0;
  if (f.Conversion == 'd' && (negative || f.Plus || f.Space)) {
    prefix[prefixLength++] = negative ? '-' : f.Plus ? '+' : ' ';
  } else if (f.Alternate && f.Conversion == 'o' && zeros == 0 && (n == 0 || digits[n - 1] != '0')) {
    prefix[prefixLength++] = '0';
  } else if (f.Alternate && (f.Conversion == 'x' || f.Conversion == 'X') && value != 0) {
    prefix[prefixLength++] = '0';
    prefix[prefixLength++] = f.Conversion;
  }
  const int body = prefixLength + zeros + n;
  const int pad = f.Width > body ? f.Width - body : 0;
  if (e.Length + body + pad > e.Capacity) {
    e.Failed = true;
    return;
  }
  const bool padWithZeros = f.Zero && !f.Left && f.Precision < 0;
  for (int i = 0; !f.Left && !padWithZeros && i < pad; ++i) {
    e.Put(' ');
  }
  for (int i = 0; i < prefixLength; ++i) {
    e.Put(prefix[i]);
  }
  for (int i = 0; padWithZeros && i < pad; ++i) {
    e.Put('0');
  }
  for (int i = 0; i < zeros; ++i) {
    e.Put('0');
  }
  while (n > 0) {
    e.Put(digits[--n]);
  }
  for (int i = 0; f.Left && i < pad; ++i) {
    e.Put(' ');
  }
}

// One more decimal digit, kept within bounds.
int Grown(int value, char digit) {
  constexpr int Bound = 1 << 24;
  return value < Bound ? value * 10 + (digit - '0') : value;
}

bool IsConversion(char c) {
  return c == 'd' || c == 'o' || c == 'x' || c == 'X' || c == 's';
}

// The printf-like part after '%': [:]flags width .precision conversion. Returns
// the position after it, or nullptr when it is not one.
const char* ReadFormat(const char* p, NumberFormat& f) {
  const bool colon = *p == ':';
  if (colon) {
    ++p;
  }
  for (;; ++p) {
    if (*p == '#') {
      f.Alternate = true;
    } else if (*p == ' ') {
      f.Space = true;
    } else if (colon && *p == '-') {
      f.Left = true;
    } else if (colon && *p == '+') {
      f.Plus = true;
    } else {
      break;
    }
  }
  if (*p == '0') {
    f.Zero = true;
    ++p;
  }
  // widths beyond any string's room are all alike: they fail for lack of room
  while (*p >= '0' && *p <= '9') {
    f.Width = Grown(f.Width, *p++);
  }
  if (*p == '.') {
    f.Precision = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p) {
      f.Precision = Grown(f.Precision, *p);
    }
  }
  if (!IsConversion(*p)) {
    return nullptr;
  }
  f.Conversion = *p;
  return p + 1;
}

// From just after a %t that failed, or a %e reached at the end of a then-part:
// on to what follows the matching %e (else) or %; (end).
const char* SkipBranch(const char* p, bool toElse) {
  int nested = 0;
  while (*p != 0) {
    if (*p != '%') {
      ++p;
      continue;
    }
    const char c = p[1];
    if (c == 0) {
      return p + 1;
    }
    p += 2;
    if (c == '?') {
      ++nested;
    } else if (c == ';') {
      if (nested == 0) {
        return p;
      }
      --nested;
    } else if (c == 'e' && nested == 0 && toElse) {
      return p;
    } else if (c == '\'') {
      while (*p != 0 && *p++ != '\'') {
      }
    } else if (c == '{') {
      while (*p != 0 && *p++ != '}') {
      }
    }
  }
  return p;
}

int Apply(char op, int a, int b) {
  switch (op) {
  case '+':
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
  case '-':
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
  case '*':
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
  case '/':
    return b != 0 && !(a == -2147483647 - 1 && b == -1) ? a / b : 0;
  case 'm':
    return b != 0 && b != -1 ? a % b : 0;
  case '&':
    return a & b;
  case '|':
    return a | b;
  case '^':
    return a ^ b;
  case '=':
    return a == b;
  case '<':
    return a < b;
  case '>':
    return a > b;
  case 'A':
    return a != 0 && b != 0;
  case 'O':
    return a != 0 || b != 0;
  default:
    return 0;
  }
}

} // namespace

int ExpandParameters(const char* text, const int* parameters, int count, char* out, int capacity) {
  Expansion e{out, capacity};
  int p[ParameterCount] = {};
  for (int i = 0; i < count && i < ParameterCount; ++i) {
    p[i] = parameters[i];
  }
  // The static variables (A-Z) live only as long as one expansion here; no
  // string the frames use keeps anything from one to the next. Cleared only
  // where a string uses them.
  int variables[52];
  bool cleared = false;
  const char* s = text;
  while (s != nullptr && *s != 0 && !e.Failed) {
    if (*s == '$' && s[1] == '<') {
      const char* end = s + 2;
      while (*end != 0 && *end != '>') {
        ++end;
      }
      if (*end == '>') {
        s = end + 1;
        continue;
      }
    }
    if (*s != '%') {
      e.Put(*s++);
      continue;
    }
    const char c = s[1];
    if (c == 0) {
      return -1;
    }
    s += 2;
    switch (c) {
    case '%':
      e.Put('%');
      break;
    case 'c': {
      const int value = e.Pop();
      // a NUL would end the string for whoever prints it
      e.Put(value == 0 ? static_cast<char>(0x80) : static_cast<char>(value));
      break;
    }
    case 'p':
      if (*s < '1' || *s > '9') {
        return -1;
      }
      e.Push(p[*s++ - '1']);
      break;
    case 'P':
    case 'g': {
      const char name = *s++;
      const int slot = name >= 'a' && name <= 'z'   ? name - 'a'
                       : name >= 'A' && name <= 'Z' ? 26 + name - 'A'
                                                    : -1;
      if (slot < 0) {
        return -1;
      }
      if (!cleared) {
        for (int& v : variables) {
          v = 0;
        }
        cleared = true;
      }
      if (c == 'P') {
        variables[slot] = e.Pop();
      } else {
        e.Push(variables[slot]);
      }
      break;
    }
    case '\'':
      if (s[0] == 0 || s[1] != '\'') {
        return -1;
      }
      e.Push(static_cast<unsigned char>(s[0]));
      s += 2;
      break;
    case '{': {
      int value = 0;
      const bool negative = *s == '-';
      if (negative) {
        ++s;
      }
      while (*s >= '0' && *s <= '9') {
        value = Grown(value, *s++);
      }
      if (*s++ != '}') {
        return -1;
      }
      e.Push(negative ? -value : value);
      break;
    }
    case 'i':
      ++p[0];
      ++p[1];
      break;
    case '!':
      e.Push(e.Pop() == 0);
      break;
    case '~':
      e.Push(~e.Pop());
      break;
    case '+':
    case '-':
    case '*':
    case '/':
    case 'm':
    case '&':
    case '|':
    case '^':
    case '=':
    case '<':
    case '>':
    case 'A':
    case 'O': {
      const int b = e.Pop();
      const int a = e.Pop();
      e.Push(Apply(c, a, b));
      break;
    }
    case '?':
    case ';':
      break; // only markers: the choice is made at %t
    case 't':
      if (e.Pop() == 0) {
        s = SkipBranch(s, true);
      }
      break;
    case 'e':
      s = SkipBranch(s, false);
      break;
    default: {
      NumberFormat f;
      const char* next = ReadFormat(s - 1, f);
      if (next == nullptr || f.Conversion == 's') {
        return -1; // %l, %s and unknown operators
      }
      s = next;
      PutNumber(e, e.Pop(), f);
    }
    }
  }
  return e.Failed ? -1 : e.Length;
}
