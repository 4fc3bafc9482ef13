#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/replay_support.h"
#include "fields/edit_field.h"
#include "help_test_support.h"

namespace {

std::string ShippedBytes() {
  std::ifstream in(HELP_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ShippedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

// A topic as the file holds it, read here without the program's reader.
struct ShippedTopic {
  std::string Name;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::string Title, Footer;
  std::vector<std::string> Lines;
};

std::vector<ShippedTopic> ShippedTopics() {
  const std::vector<std::string> lines = ShippedLines(ShippedBytes());
  std::vector<ShippedTopic> topics;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != '#' || lines[i] == "#end" || i + 3 >= lines.size()) {
      continue;
    }
    ShippedTopic t;
    t.Name = lines[i].substr(1);
    std::istringstream(lines[i + 1]) >> t.Left >> t.Top >> t.Right >> t.Bottom;
    t.Title = lines[i + 2];
    t.Footer = lines[i + 3];
    for (i += 4; i < lines.size() && lines[i] != "#end"; ++i) {
      t.Lines.push_back(lines[i]);
    }
    topics.push_back(t);
  }
  return topics;
}

std::string Bytes(const Text& t) {
  return std::string(TextView(t));
}

void UseShippedFile() {
  HelpFileName = HELP_FILE;
  HelpFileAssigned = false;
  HelpInit();
  ASSERT_TRUE(HelpFileAssigned);
}

TEST(ShippedHelpFileTest, BytesAreCodePage437WithCrLf) {
  const std::string bytes = ShippedBytes();
  ASSERT_FALSE(bytes.empty()) << HELP_FILE;
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    ASSERT_NE(b, 0x1A) << "at " << i;
    if (b == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
    }
    if (b == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
    }
    // A UTF-8 lead byte followed by a continuation byte is a file left unconverted.
    const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    ASSERT_FALSE(b >= 0xC2 && b <= 0xF4 && next >= 0x80 && next <= 0xBF) << "UTF-8 at " << i;
  }
  for (const char umlaut : {'\x81', '\x84', '\x94', '\xe1'}) { // ü ä ö ß
    EXPECT_NE(bytes.find(umlaut), std::string::npos) << static_cast<int>(umlaut & 0xFF);
  }
  for (const std::string& line : ShippedLines(bytes)) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

// Every topic is found, fits its window and the screen, and shows exactly its lines.
TEST(ShippedHelpFileTest, EveryTopicShown) {
  const std::vector<ShippedTopic> topics = ShippedTopics();
  ASSERT_FALSE(topics.empty());
  for (const ShippedTopic& t : topics) {
    SCOPED_TRACE(t.Name);
    EXPECT_GE(t.Left, 1);
    EXPECT_LE(t.Right, 79);
    EXPECT_GE(t.Top, 1);
    EXPECT_LE(t.Bottom, 25);
    EXPECT_LE(t.Lines.size(), 22u);
    EXPECT_LE(static_cast<int>(t.Lines.size()), t.Bottom - t.Top - 1);
    EXPECT_LE(static_cast<int>(t.Title.size()), t.Right - t.Left - 3);
    EXPECT_LE(static_cast<int>(t.Footer.size()), t.Right - t.Left - 3);
    for (const std::string& line : t.Lines) {
      EXPECT_LE(static_cast<int>(line.size()), t.Right - t.Left - 1) << line;
    }
    PrepareScreen();
    UseShippedFile();
    const bool shown = RunHelpRequest(MakeText(t.Name), 0, [&] {
      ExpectHelpWindow({static_cast<uint8_t>(t.Left), static_cast<uint8_t>(t.Top),
                        static_cast<uint8_t>(t.Right), static_cast<uint8_t>(t.Bottom)},
                       t.Title, t.Footer, t.Lines);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(SeenMessages.empty());
  }
}

// The field help is the only request the program makes: a topic no key shows
// would only be a text nobody reads.
TEST(ShippedHelpFileTest, OnlyTheFieldHelp) {
  std::vector<std::string> names;
  for (const ShippedTopic& t : ShippedTopics()) {
    names.push_back(t.Name);
  }
  EXPECT_EQ(names, std::vector<std::string>{"HilfeEingabefeld"});
}

TEST(ShippedHelpFileTest, FieldHelpTopic) {
  const Text topic = Cp("HilfeEingabefeld");
  const ShippedTopic* field = nullptr;
  const std::vector<ShippedTopic> topics = ShippedTopics();
  for (const ShippedTopic& t : topics) {
    if (t.Name == Bytes(topic)) {
      field = &t;
    }
  }
  ASSERT_NE(field, nullptr);
  EXPECT_GE(field->Bottom - field->Top - 1, 5);
  ASSERT_GE(field->Lines.size(), 5u);
  for (size_t n = 2; n <= 5; ++n) {
    EXPECT_EQ(field->Lines[n - 1].substr(2, 1), " ") << "line " << n;
  }
  // Every editing key of the field is explained.
  std::string text;
  for (const std::string& line : field->Lines) {
    text += line + "\n";
  }
  const Text keys[] = {Cp("rechts"), Cp("links"),     Cp("hoch"), Cp("runter"), Cp("Pos1"),
                       Cp("Ende"),   Cp("Rücktaste"), Cp("Entf"), Cp("Einfg"),  Cp("Strg+T"),
                       Cp("Strg+Y"), Cp("Enter"),     Cp("ESC"),  Cp("Alt+H")};
  for (const Text& key : keys) {
    EXPECT_NE(text.find(Bytes(key)), std::string::npos) << Bytes(key);
  }
  // What a user needs beyond the keys, each said in words of its own.
  const struct {
    const char* Subject;
    Text Words;
  } subjects[] = {
      {"the sought digit", Cp("die gesuchte Ziffer als x")},
      {"ESC in the number field", Cp("im Nummernfeld: Hinweisfenster, dann endet das Programm")},
      {"ESC in the check digit field", Cp("im Prüfziffernfeld: die Nummer wird noch berechnet")},
      {"the check digit field", Cp("Prüfziffer: ist sie bekannt, wird die Ziffer an der Stelle")},
      {"the traction type", Cp("Traktionsart")},
  };
  for (const auto& s : subjects) {
    EXPECT_NE(text.find(Bytes(s.Words)), std::string::npos) << s.Subject;
  }
  // A margin on both sides: no line touches the frame.
  for (const std::string& line : field->Lines) {
    EXPECT_TRUE(line.empty() || line[0] == ' ') << line;
    EXPECT_LT(static_cast<int>(line.size()), field->Right - field->Left - 1) << line;
  }

  // Through the field help: the arrows stand in column 3 beside their words.
  PrepareScreen();
  UseShippedFile();
  std::vector<std::string> arrowRows;
  static std::vector<std::string>* rows = nullptr;
  rows = &arrowRows;
  HeadlessOnKeyRead = [] {
    for (int n = 2; n <= 5; ++n) {
      rows->push_back(CellBytes(CurrentWindow.Left, CurrentWindow.Top + n - 1, 12));
    }
  };
  HeadlessSetKeys("\x1b");
  FieldHelp();
  HeadlessOnKeyRead = nullptr;
  ASSERT_EQ(arrowRows.size(), 4u);
  EXPECT_EQ(arrowRows[0].substr(0, 10), "  \x1a rechts");
  EXPECT_EQ(arrowRows[1].substr(0, 9), "  \x1b links");
  EXPECT_EQ(arrowRows[2].substr(0, 8), "  \x18 hoch");
  EXPECT_EQ(arrowRows[3].substr(0, 10), "  \x19 runter");
  EXPECT_EQ(ScreenDepth, 0);
}

// What the help says the program does, the program does: the lengths of the
// kinds, and the example worked through.
TEST(ShippedHelpFileTest, FieldHelpAgreesWithTheProgram) {
  std::string text;
  for (const ShippedTopic& t : ShippedTopics()) {
    for (const std::string& line : t.Lines) {
      text += line + "\n";
    }
  }
  const std::string chars = " Zeichen: ";
  int kinds = 0;
  for (size_t at = text.find(chars); at != std::string::npos; at = text.find(chars, at + 1)) {
    const size_t from = text.find_last_of(' ', at - 1) + 1;
    const int length = std::stoi(text.substr(from, at - from));
    const size_t name = at + chars.size();
    const std::string kind = text.substr(name, text.find_first_of(" \n", name) - name);
    SCOPED_TRACE(std::to_string(length) + " " + kind);
    ++kinds;
    const ReplayScreen screen =
        RunReplay({"<Enter>" + std::string(length, '1') + "<Enter><Enter>"});
    bool named = false;
    for (const std::string& row : screen.Rows) {
      named = named || row.find("Die berechnete " + kind + "-Nummer lautet :") != std::string::npos;
    }
    EXPECT_TRUE(named) << screen.Status;
  }
  EXPECT_EQ(kinds, 3);

  // "Beispiel: 10311x mit der Prüfziffer 7 ergibt 103113-7."
  const std::string example = Bytes(Cp("Beispiel: "));
  const std::string given = Bytes(Cp(" mit der Prüfziffer "));
  const std::string gives = " ergibt ";
  const size_t at = text.find(example);
  ASSERT_NE(at, std::string::npos);
  const size_t check = text.find(given, at);
  const size_t result = text.find(gives, at);
  ASSERT_TRUE(check != std::string::npos && result != std::string::npos);
  const std::string number = text.substr(at + example.size(), check - at - example.size());
  const std::string digit = text.substr(check + given.size(), result - check - given.size());
  const size_t from = result + gives.size();
  const std::string completed = text.substr(from, text.find(".\n", from) - from);
  const ReplayScreen screen = RunReplay({"<Enter>" + number + "<Enter>" + digit + "<Enter>"});
  bool shown = false;
  for (const std::string& row : screen.Rows) {
    shown = shown || row.find("Nummer lautet :" + completed + " ") != std::string::npos;
  }
  EXPECT_TRUE(shown) << number << " " << digit << " " << completed;
}

} // namespace
