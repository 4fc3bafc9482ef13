// Input bytes as the reports' JSON strings write them: UTF-8 whatever the
// text report's encoding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/report_writer.h"

namespace {

std::string JsonOf(const std::string& bytes, bool ascii) {
  ReportStart(ascii);
  OutJsonString(bytes);
  const std::string written(ReportBuffer.Bytes, ReportBuffer.Used);
  ReportStart(ascii);
  return written;
}

TEST(ReportWriter, JsonStrings) {
  struct Case {
    std::string Bytes;
    std::string Json; // the string between its quotes
  };
  const Case cases[] = {
      {"103 113-7", "103 113-7"},
      {"\"\\", "\\\"\\\\"},
      {"\x01\x1f\x7f\t", "\\u0001\\u001f\\u007f\\u0009"},
      {"\xc2\x85\xc2\x9f", "\\u0085\\u009f"}, // C1 controls
      {"ü\xc2\xa0", "ü\xc2\xa0"},
      {"\xff\xc0\xa2", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // malformed, overlong
      {"\xf0\x9f\x9a\x82", "\xf0\x9f\x9a\x82"},
      // Separators that split a line for JavaScript, and the bidirectional
      // controls that reorder it on a terminal; their neighbours stay as they are.
      {"1\u20282\u20293", "1\\u20282\\u20293"},
      {"\u061C\u200E\u200F", "\\u061c\\u200e\\u200f"},
      {"\u202A\u202B\u202C\u202D\u202E", "\\u202a\\u202b\\u202c\\u202d\\u202e"},
      {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
      {"\u061B\u200D\u2027\u202F\u2065\u206A", "\u061B\u200D\u2027\u202F\u2065\u206A"},
  };
  for (const Case& c : cases) {
    for (bool ascii : {false, true}) {
      EXPECT_EQ(JsonOf(c.Bytes, ascii), "\"" + c.Json + "\"") << c.Bytes;
    }
  }
}

std::vector<std::string> Writes;

WriteStatus CatchWrite(int, const char* data, size_t size) {
  Writes.emplace_back(data, size);
  return WriteStatus::Written;
}

// A long output goes out in whole blocks at offsets of whole blocks, whether
// its records are held by a mark while written (as JSON's are) or not; the
// bytes come out as written.
TEST(ReportWriter, LongOutputInWholeBlocks) {
  for (bool held : {false, true}) {
    Writes.clear();
    ReportSendTo(CatchWrite);
    ReportStart(false);
    std::string expected;
    for (int line = 0; line < 20000; ++line) {
      const size_t mark = held ? OutMark() : 0;
      const std::string text = "Zeile " + std::to_string(line) + std::string(line % 97, 'x') + "\n";
      Out(text);
      expected += text;
      if (held) {
        OutKeep(mark);
      }
    }
    ReportFlush();
    ReportSendTo(PlatformWrite);
    ASSERT_GT(Writes.size(), 3u);
    std::string written;
    for (size_t i = 0; i < Writes.size(); ++i) {
      if (i + 1 < Writes.size()) {
        EXPECT_EQ(Writes[i].size(), ReportBlockSize) << "write " << i << (held ? ", held" : "");
      }
      written += Writes[i];
    }
    EXPECT_EQ(written, expected);
  }
}

// Plain bytes are looked at many at once: a byte to escape is found at either
// end of such a block and of the last one, which overlaps those before.
TEST(ReportWriter, JsonStringsOfEveryLength) {
  const std::string plain = "0123456789 abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ.~";
  struct Special {
    std::string Bytes, Json;
  };
  const Special specials[] = {{"\"", "\\\""},      {"\\", "\\\\"},           {"\x1f", "\\u001f"},
                              {"\x7f", "\\u007f"}, {"\x80", "\xef\xbf\xbd"}, {"ü", "ü"},
                              {" ", " "}};
  for (size_t length : {1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 48, 63}) {
    for (size_t at = 0; at < length; ++at) {
      for (const Special& special : specials) {
        const std::string before = plain.substr(0, at);
        const std::string after = plain.substr(at, length - at - 1);
        EXPECT_EQ(JsonOf(before + special.Bytes + after, false),
                  "\"" + before + special.Json + after + "\"")
            << length << " bytes, at " << at << ": " << special.Bytes;
      }
    }
  }
}

} // namespace
