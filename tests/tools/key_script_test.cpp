#include <gtest/gtest.h>

#include <string>

#include "tools/replay/key_script.h"

namespace {

std::string Ext(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

struct ScriptCase {
  const char* Script;
  std::string Bytes;
};

TEST(KeyScript, NamesAndCharacters) {
  const ScriptCase cases[] = {
      {"10311x", "10311x"},
      {"<Enter><CR><Esc><C-[><BS><Tab><Space><lt>", "\r\r\x1b\x1b\b\t <"},
      {"<enter><ENTER>", "\r\r"},
      {"<F1><F10><S-F1><S-F10><C-F1><C-F10><A-F1><A-F10>",
       Ext(59) + Ext(68) + Ext(84) + Ext(93) + Ext(94) + Ext(103) + Ext(104) + Ext(113)},
      {"<A-q><A-p><A-a><A-h><A-l><A-z><A-m>",
       Ext(16) + Ext(25) + Ext(30) + Ext(35) + Ext(38) + Ext(44) + Ext(50)},
      {"<A-1><A-9><A-0><A-Minus><A-Equal>", Ext(120) + Ext(128) + Ext(129) + Ext(130) + Ext(131)},
      {"<Home><End><PageUp><PageDown><Insert><Del>",
       Ext(71) + Ext(79) + Ext(73) + Ext(81) + Ext(82) + Ext(83)},
      {"<Up><Down><Left><Right>", Ext(72) + Ext(80) + Ext(75) + Ext(77)},
      {"<C-Left><C-Right><C-Home><C-End><C-PageUp><C-PageDown><C-PrtSc>",
       Ext(115) + Ext(116) + Ext(119) + Ext(117) + Ext(132) + Ext(118) + Ext(114)},
      {"<S-Tab>", Ext(15)},
      {"<C-a><C-z><C-t>", "\x01\x1a\x14"},
      {"<Char-1><Char-164><Char-255>", "\x01\xa4\xff"},
      {"äöüÄÖÜß", "\x84\x94\x81\x8e\x99\x9a\xe1"},
      {"", ""},
  };
  for (const ScriptCase& c : cases) {
    const KeyScriptResult r = ParseKeyScript(c.Script);
    EXPECT_TRUE(r.Ok) << c.Script << ": " << r.Error;
    EXPECT_EQ(r.Bytes, c.Bytes) << c.Script;
  }
}

TEST(KeyScript, BadScriptsNameTheirFault) {
  const struct {
    const char* Script;
    const char* ErrorPart;
  } cases[] = {
      {"<Foo>", "<Foo>"},
      {"ab<Enter", "unterminated"},
      {"<F11>", "<F11>"},
      {"<F0>", "<F0>"},
      {"<Char-0>", "<Char-0>"},
      {"<Char-256>", "<Char-256>"},
      {"<A-ä>", "<A-ä>"},
      {"€", "code page 437"},
      {"\xff", "code page 437"},
      {"\xc3", "code page 437"},
      {"<>", "<>"},
  };
  for (const auto& c : cases) {
    const KeyScriptResult r = ParseKeyScript(c.Script);
    EXPECT_FALSE(r.Ok) << c.Script;
    EXPECT_NE(r.Error.find(c.ErrorPart), std::string::npos) << c.Script << ": " << r.Error;
  }
}

} // namespace
