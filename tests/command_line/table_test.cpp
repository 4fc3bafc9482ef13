// The real program over tables as spreadsheets export them (--spalte): every
// row out as it came in, the verdict appended in the table's own dialect.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/locales.h"
#include "support/program_run.h"

namespace {

const std::string Bom = "\xEF\xBB\xBF";
const std::string Appended = "Status;Nummer;Prüfziffer;Art;Land;Warnungen;Gattung";

// UTF-8 as UTF-16 in either byte order, as Excel's "Unicode-Text" writes it;
// the three bytes of a lone surrogate become its unit.
std::string Utf16(const std::string& utf8, bool bigEndian = false) {
  std::string out;
  auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

struct TableCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string In;
  std::string Out;
  int Status;
};

const TableCase TableCases[] = {
    {"German export: BOM, ;, CR LF, a header, a quoted ; and line break, a missing column",
     {"--spalte", "Fahrzeug"},
     Bom +
         "Nr;Fahrzeug;Bemerkung\r\n1;103 113-7;\"Bw K\xC3\xB6ln; Gleis 3\"\r\n2;130113-7;\"zwei\r\n"
         "Zeilen\"\r\n3\r\n4;;leer\r\n",
     Bom + "Nr;Fahrzeug;Bemerkung;Status;Nummer;Prüfziffer;Art;Land;Warnungen;Gattung\r\n"
           "1;103 113-7;\"Bw K\xC3\xB6ln; Gleis 3\";richtig;103 113-7;7;LOK;;;\r\n"
           "2;130113-7;\"zwei\r\nZeilen\";falsch;130 113-7;4;LOK;;;\r\n"
           "3;ungültig: keine Spalte 'Fahrzeug';;;;;;\r\n"
           "4;;leer;ungültig: leer;;;;;;\r\n",
     1},
    {"TSV by number, a header told by its words",
     {"--spalte", "2"},
     "Nr\tNummer\n1\t21 81 2471 217-3\n2\t10311x-7\n3\t10311x\n",
     "Nr\tNummer\tStatus\tTarvosen Nummer\tPrüfziffer\tArt\tLand\tWarnungen\tGattung\n"
     "1\t21 81 2471 217-3\trichtig\t21 81 2471 217-3\t3\tGüterwagen\tÖsterreich\t\tH\n"
     "2\t10311x-7\tergänzt\t103 113-7\t7\tLOK\t\t\t\n"
     "3\t10311x\tmehrdeutig\t103 11x\t\tLOK\t\t\t\n",
     1},
    {"no header, all right",
     {"--column", "1"},
     "103113-7;x\n1234567-4;y\n",
     "103113-7;x;richtig;103 113-7;7;LOK;;;\n1234567-4;y;richtig;1234567-4;4;G-Wagen;;;\n",
     0},
    {"Windows-1252 bytes pass, the new cells in that code page; in the column they are a reason",
     {"--spalte", "2"},
     "Stra\xDF"
     "e;103113-7\r\nK\xF6ln;103\xB7"
     "113-7\r\n",
     "Stra\xDF"
     "e;103113-7;richtig;103 113-7;7;LOK;;;\r\n"
     "K\xF6ln;103\xB7"
     "113-7;ung\xFCltig: ung\xFCltiges Byte 0xB7;;;;;;\r\n",
     1},
    {"Windows-1252 header named in UTF-8: the new names, words and countries in the code page",
     {"--spalte", "Prüfnummer"},
     "Pr\xFC"
     "fnummer;Ort\r\n21 81 2471 217-3;Gr\xFCnau\r\n10311x-7;a\r\n",
     "Pr\xFC"
     "fnummer;Ort;Status;Nummer;Pr\xFC"
     "fziffer;Art;Land;Warnungen;Gattung\r\n"
     "21 81 2471 217-3;Gr\xFCnau;richtig;21 81 2471 217-3;3;G\xFCterwagen;\xD6sterreich;;H\r\n"
     "10311x-7;a;erg\xE4nzt;103 113-7;7;LOK;;;\r\n",
     0},
    {"the same table in UTF-8: all of it UTF-8",
     {"--spalte", "Prüfnummer"},
     "Prüfnummer;Ort\r\n21 81 2471 217-3;Grünau\r\n10311x-7;a\r\n",
     "Prüfnummer;Ort;Status;Nummer;Prüfziffer;Art;Land;Warnungen;Gattung\r\n"
     "21 81 2471 217-3;Grünau;richtig;21 81 2471 217-3;3;Güterwagen;Österreich;;H\r\n"
     "10311x-7;a;ergänzt;103 113-7;7;LOK;;;\r\n",
     0},
    {"comma dialect: a reason with commas is quoted",
     {"--spalte", "1"},
     "D-DB 103113-7,a\n",
     "D-DB 103113-7,a,\"ungültig: Kennzeichnung nur bei einer EVN (11 oder 12 Ziffern), hier 6 "
     "Stellen\",,,,,,\n",
     1},
    {"a quote in a reason: the cell quoted, the quote doubled",
     {"--spalte", "2"},
     "1;\"103\"\"113-7\"\n",
     "1;\"103\"\"113-7\";\"ungültig: unerlaubtes Zeichen '\"\"' (erlaubt: Ziffern, x, "
     "Leerzeichen, Punkt, Bindestrich)\";;;;;;\n",
     1},
    {"every cell quoted: so are the new ones",
     {"--spalte", "1", "--trenner", ";"},
     "\"103113-7\";\"a\"\n",
     "\"103113-7\";\"a\";\"richtig\";\"103 113-7\";\"7\";\"LOK\";\"\";\"\";\"\"\n",
     0},
    {"an unclosed quote at the end: one result, the quote closed",
     {"--spalte", "2", "-"},
     "1;103113-7\n2;\"103113-7\n3;4\n",
     "1;103113-7;richtig;103 113-7;7;LOK;;;\n"
     "2;\"103113-7\n3;4\n\";ungültig: Anführungszeichen nicht geschlossen;;;;;;",
     1},
    {"an unclosed quote in the header: closed before the new names",
     {"--spalte", "1"},
     "\"Nr;a\n",
     "\"Nr;a\n\",\"Status\",\"Nummer\",\"Prüfziffer\",\"Art\",\"Land\",\"Warnungen\",\"Gattung\"",
     0},
    {"the separator given as tab",
     {"--trenner", "tab", "--spalte", "2"},
     "a;b\t103113\n",
     "a;b\t103113\tergänzt\t103 113-7\t7\tLOK\t\t\t\n",
     0},
    {"EVNs: the country and the warnings, a warning quoted for its ;",
     {"--spalte", "1", "--trenner", ";"},
     "31 80 4550 310-5\n94 80 0253 011-1 A-DB\n21 21 2471 217-6\n",
     "31 80 4550 310-5;richtig;31 80 4550 310-5;5;Güterwagen;Deutschland;;L/S\n"
     "94 80 0253 011-1 A-DB;richtig;94 80 0253 011-1;1;Triebfahrzeug;Deutschland;\"Kennzeichen "
     "A passt nicht zu Ländercode 80 (D); Baureihe 253 ist eine Diesellok: Typcode 92 oder 98, "
     "nicht 94 (253 gehört zu 92 80 1)\";\n"
     "21 21 2471 217-6;richtig;21 21 2471 217-6;6;Güterwagen;Belarus;Hinweis: Quelle unklar: "
     "Buchstaben unklar: BY oder BLR, die Quellen sind uneins;H\n",
     0},
    {"a separator that stands in a country's name: that cell quoted",
     {"--spalte", "1", "--trenner", "("},
     "31 44 4550 310-0\n",
     "31 44 4550 310-0(richtig(31 44 4550 310-0(0(Güterwagen(\"Bosnien und Herzegowina "
     "(Republika Srpska)\"(Ländercode 44 ist ein alter Code: nur für bestehende Anwendungen; heute "
     "49(L/S\n",
     0},
    {"an empty table", {"--spalte", "1"}, "", "", 0},
    {"CR alone ends the lines, and the rows written",
     {"--spalte", "Fahrzeug"},
     "Nr;Fahrzeug\r1;103113-7\r2;130113-4\r",
     "Nr;Fahrzeug;" + Appended + "\r1;103113-7;richtig;103 113-7;7;LOK;;;\r" +
         "2;130113-4;richtig;130 113-4;4;LOK;;;\r",
     0},
    {"empty lines pass as they are; a line of separators is a row",
     {"--spalte", "2"},
     "Nr;Fahrzeug\r\n\r\n1;103113-7\r\n;\r\n\r\n",
     "Nr;Fahrzeug;" + Appended + "\r\n\r\n1;103113-7;richtig;103 113-7;7;LOK;;;\r\n" +
         ";;ungültig: leer;;;;;;\r\n\r\n",
     1},
    {"empty lines only", {"--spalte", "2"}, "\n\r\n\r", "\n\r\n\r", 0},
    {"a quote inside a plain cell of the first line opens nothing",
     {"--spalte", "Fahrzeug"},
     "Rad 5\";Fahrzeug;Nr\nx;103113-7;1\n",
     "Rad 5\";Fahrzeug;Nr;" + Appended + "\nx;103113-7;1;richtig;103 113-7;7;LOK;;;\n",
     0},
    {"column names in any case of their letters, blanks around aside",
     {"--spalte", " übergabe "},
     " Übergabe ;Prüfnummer\n103113-7;1\n",
     " Übergabe ;Prüfnummer;" + Appended + "\n103113-7;1;richtig;103 113-7;7;LOK;;;\n",
     0},
    {"the table's own names: the appended ones made unique, the own column still found",
     {"--spalte", "STATUS"},
     "Status;Tarvosen  Status;Art\n103113-7;x;y\n",
     "Status;Tarvosen  Status;Art;Tarvosen Tarvosen Status;Nummer;Prüfziffer;Tarvosen Art;Land;"
     "Warnungen;Gattung\n103113-7;x;y;richtig;103 113-7;7;LOK;;;\n",
     0},
    {"a column number beyond any, said as given",
     {"--spalte", "184467440737095516160"},
     "1;2\n",
     "1;2;ungültig: keine Spalte 184467440737095516160;;;;;;\n",
     1},
    {"a column number of more digits than the output buffer holds: cut, its cell still quoted",
     {"--spalte", std::string(70000, '9')},
     "\"1\";\"2\"\n",
     "\"1\";\"2\";\"ungültig: keine Spalte " + std::string(80, '9') +
         "...\";\"\";\"\";\"\";\"\";\"\";\"\"\n",
     1},
    {"the same in JSON: one object, its error one string",
     {"--json", "--spalte", std::string(70000, '9')},
     "1;2\n",
     "{\"row\":1,\"cell\":null,\"status\":\"invalid\",\"error\":\"keine Spalte " +
         std::string(80, '9') + "...\"}\n",
     1},
    {"quoted cells behind the column: separators, doubled quotes, line ends, a lone CR, text "
     "behind "
     "a closing quote",
     {"--spalte", "2"},
     "1;130113-4;\"\"\n2;31 80 4550 310-5;\"a;b "
     "\"\"c\"\"\";\"zwei\nZeilen\";\"CR\nallein\"\n3;103113-7;\"a\"\";\"\"b\nc\"\n4;103113-7;"
     "\"a\"b\"c;\"d\ne\"\n",
     "1;130113-4;\"\";richtig;130 113-4;4;LOK;;;\n2;31 80 4550 310-5;\"a;b "
     "\"\"c\"\"\";\"zwei\nZeilen\";\"CR\nallein\";richtig;31 80 4550 "
     "310-5;5;Güterwagen;Deutschland;;L/S\n3;103113-7;\"a\"\";\"\"b\nc\";richtig;103 "
     "113-7;7;LOK;;;\n4;103113-7;\"a\"b\"c;\"d\ne\";richtig;103 113-7;7;LOK;;;\n",
     0},
    {"a quote inside a plain cell, text behind a closing quote, a quote left open",
     {"--spalte", "2"},
     "1;103113-7;\"a\"b;c\n2;103113-7;5\" Rad;\"x\"\n3;103113-7;\"offen\n",
     "1;103113-7;\"a\"b;c;richtig;103 113-7;7;LOK;;;\n2;103113-7;5\" Rad;\"x\";richtig;103 "
     "113-7;7;LOK;;;\n3;103113-7;\"offen\n\";ungültig: Anführungszeichen nicht geschlossen;;;;;;",
     1},
    {"the column's cell quoted, and cells of every length around it",
     {"--spalte", "3"},
     "abcdefghijklmn;o;\"21 81 2471 217-3\";p\nabcdefghijklmno;;21 81 2471 "
     "217-3\nabcdefghijklmnopqrstuvwxyzabcdefghijklm;q;21 81 2471 "
     "217-3;rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n",
     "abcdefghijklmn;o;\"21 81 2471 217-3\";p;richtig;21 81 2471 "
     "217-3;3;Güterwagen;Österreich;;H\nabcdefghijklmno;;21 81 2471 217-3;richtig;21 81 2471 "
     "217-3;3;Güterwagen;Österreich;;H\nabcdefghijklmnopqrstuvwxyzabcdefghijklm;q;21 81 2471 "
     "217-3;rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr;richtig;21 81 2471 "
     "217-3;3;Güterwagen;Österreich;;H\n",
     0},
    {"a row longer than a block, the column in front of it and behind",
     {"--spalte", "2"},
     "a;31 80 4550 310-5;" + std::string(70000, 'x') + "\n" + std::string(70000, 'y') +
         ";31 80 4550 310-5;z\n",
     "a;31 80 4550 310-5;" + std::string(70000, 'x') +
         ";richtig;31 80 4550 310-5;5;Güterwagen;Deutschland;;L/S\n" + std::string(70000, 'y') +
         ";31 80 4550 310-5;z;richtig;31 80 4550 310-5;5;Güterwagen;Deutschland;;L/S\n",
     0},
    {"rows with fewer cells than the column, a lone CR, no line end at the end",
     {"--spalte", "3"},
     "1;2\r3\r\n;;31 80 4550 310-5\r;;31 80 4550 310-5",
     "1;2;ungültig: keine Spalte 3;;;;;;\r3;ungültig: keine Spalte 3;;;;;;\r\n;;31 80 4550 "
     "310-5;richtig;31 80 4550 310-5;5;Güterwagen;Deutschland;;L/S\r;;31 80 4550 310-5;richtig;31 "
     "80 4550 310-5;5;Güterwagen;Deutschland;;L/S",
     1},
    {"a comma's dialect: a warning with a comma quoted, two without one not, every cell quoted in "
     "one row",
     {"--spalte", "1"},
     "51 57 2071 110-7,a\n\"51 57 2071 110-7\",\"a\"\n78 39 3707 209-9,a\n51 57 2071 110-7,a\n",
     "51 57 2071 110-7,a,richtig,51 57 20-71 110-7,7,Reisezugwagen,Aserbaidschan,\"Hinweis: Quelle "
     "unklar: Buchstaben unklar: AZ oder AZE, die Quellen sind uneins\",B\n\"51 57 2071 "
     "110-7\",\"a\",\"richtig\",\"51 57 20-71 "
     "110-7\",\"7\",\"Reisezugwagen\",\"Aserbaidschan\",\"Hinweis: Quelle unklar: Buchstaben "
     "unklar: AZ oder AZE, die Quellen sind uneins\",\"B\"\n78 39 3707 209-9,a,richtig,78 39 37-07 "
     "209-9,9,Reisezugwagen,,Ländercode 39 ist nicht vergeben; Typcode 78 wird nach den Regeln "
     "nicht verwendet,AB\n51 57 2071 110-7,a,richtig,51 57 20-71 "
     "110-7,7,Reisezugwagen,Aserbaidschan,\"Hinweis: Quelle unklar: Buchstaben unklar: AZ oder "
     "AZE, die Quellen sind uneins\",B\n",
     0},
    {"the warnings two codes give, parted by the separator: quoted; a note alone not",
     {"--spalte", "1"},
     "78 39 3707 209-9;a\n21 21 2471 217-6;b\n",
     "78 39 3707 209-9;a;richtig;78 39 37-07 209-9;9;Reisezugwagen;;\"Ländercode 39 ist nicht "
     "vergeben; Typcode 78 wird nach den Regeln nicht verwendet\";AB\n21 21 2471 "
     "217-6;b;richtig;21 "
     "21 2471 217-6;6;Güterwagen;Belarus;Hinweis: Quelle unklar: Buchstaben unklar: BY oder BLR, "
     "die Quellen sind uneins;H\n",
     0},
    {"a colon as separator: a note's lead quotes its cell",
     {"--spalte", "1", "--trenner", ":"},
     "21 21 2471 217-6:a\n35 43 5715 529-1:b\n",
     "21 21 2471 217-6:a:richtig:21 21 2471 217-6:6:Güterwagen:Belarus:\"Hinweis: Quelle unklar: "
     "Buchstaben unklar: BY oder BLR, die Quellen sind uneins\":H\n35 43 5715 529-1:b:richtig:35 "
     "43 5715 529-1:1:Güterwagen:Ungarn/Österreich:\"Ländercode 43 ist ein alter Code: kein "
     "Ländercode der UIC-Liste, sondern der Eigentumscode der GySEV vor 2006\":E\n",
     0},
    {"Excel's Unicode-Text: UTF-16LE, tabs, out in UTF-16LE again, a lone surrogate kept",
     {"--spalte", "Fahrzeug"},
     "\xFF\xFE" + Utf16("Nr\tFahrzeug\tOrt\r\n1\t103113-7\tKöln \xF0\x9F\x9A\x82\r\n") +
         Utf16("2\t130113-4\t") + std::string("\x00\xD8", 2) + Utf16("\r\n"),
     "\xFF\xFE" +
         Utf16("Nr\tFahrzeug\tOrt\tStatus\tNummer\tPrüfziffer\tArt\tLand\tWarnungen\tGattung\r\n"
               "1\t103113-7\tKöln \xF0\x9F\x9A\x82\trichtig\t103 113-7\t7\tLOK\t\t\t\r\n") +
         Utf16("2\t130113-4\t") + std::string("\x00\xD8", 2) +
         Utf16("\trichtig\t130 113-4\t4\tLOK\t\t\t\r\n"),
     0},
    {"UTF-16BE: out in UTF-16BE",
     {"--spalte", "1"},
     "\xFE\xFF" + Utf16("103113-7;Übergabe\n", true),
     "\xFE\xFF" + Utf16("103113-7;Übergabe;richtig;103 113-7;7;LOK;;;\n", true),
     0},
};

// A table's rows are the same bytes in every locale.
TEST(Table, RowsOutAsRowsIn) {
  for (const TestLocale& locale : TestLocales) {
    for (const TableCase& c : TableCases) {
      SCOPED_TRACE(std::string(c.Name) + ", " + locale.Setting);
      const ProgramRun run = RunProgram(c.Args, c.In, {locale.Setting});
      EXPECT_EQ(run.Out, c.Out);
      EXPECT_EQ(run.Status, c.Status);
      if (c.Status != 1 || std::string(c.Name).find("German") == std::string::npos) {
        EXPECT_EQ(run.Err, "");
      }
    }
  }
}

// What ends a table's lines in its encoding, told by its byte-order mark: a
// line feed, or a lone CR where no line feed is.
std::string LineFeedOf(const std::string& table) {
  if (table.rfind("\xFF\xFE", 0) == 0) {
    return std::string("\n\0", 2);
  }
  if (table.rfind("\xFE\xFF", 0) == 0) {
    return std::string("\0\n", 2);
  }
  return table.find('\n') == std::string::npos ? "\r" : "\n";
}

// Where the first line ends, behind its line end; 0 where none ends. In
// UTF-16 only whole units from the mark on count.
size_t FirstLineLength(const std::string& table, const std::string& feed) {
  const size_t step = feed.size();
  for (size_t i = step == 1 ? 0 : 2; i + step <= table.size(); i += step) {
    if (table.compare(i, step, feed) == 0) {
      return i + step;
    }
  }
  return 0;
}

size_t MarkLength(const std::string& table) {
  for (const std::string& mark : {Bom, std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
    if (table.rfind(mark, 0) == 0) {
      return mark.size();
    }
  }
  return 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The rows after the first line (of a one-row table that row), so often that
// the output crosses the output buffer many times, with the appended cells at
// ever other offsets; in UTF-16 and with lone CRs too.
TEST(Table, LongTablesGiveTheSameRows) {
  for (const TableCase& c : TableCases) {
    const std::string feed = LineFeedOf(c.In);
    size_t inHead = FirstLineLength(c.In, feed), outHead = FirstLineLength(c.Out, feed);
    if (inHead == 0 || !EndsWith(c.In, feed) || !EndsWith(c.Out, feed)) {
      continue; // no whole rows to repeat
    }
    if (inHead == c.In.size()) {
      // A table of one row: the row itself repeated, behind the byte-order
      // mark; JSON's objects would count the rows.
      if (std::find(c.Args.begin(), c.Args.end(), "--json") != c.Args.end()) {
        continue;
      }
      inHead = MarkLength(c.In);
      outHead = MarkLength(c.Out);
    }
    const std::string body = c.Out.substr(outHead);
    const size_t times = TimesForLongOutput(body.size());
    const std::string in = c.In.substr(0, inHead) + Repeated(c.In.substr(inHead), times);
    const std::string out = c.Out.substr(0, outHead) + Repeated(body, times);
    for (const TestLocale& locale : TestLocales) {
      SCOPED_TRACE(std::string(c.Name) + ", " + locale.Setting);
      const ProgramRun run = RunProgram(c.Args, in, {locale.Setting});
      EXPECT_TRUE(run.Out == out) << run.Out.size() << " bytes of " << out.size();
      EXPECT_EQ(run.Status, c.Status);
    }
    // A table in UTF-16 holds every character: its new cells are the same in any locale.
    if (c.In.rfind("\xFF\xFE", 0) == 0 || c.In.rfind("\xFE\xFF", 0) == 0) {
      EXPECT_EQ(RunProgram(c.Args, c.In, {"LANG=C"}).Out, c.Out) << "LANG=C";
    }
  }
}

// UTF-16 with its mark reads as UTF-8 with its mark in every mode that reads
// standard input; what is not a table comes out as it would from UTF-8.
TEST(Table, Utf16ReadsAsUtf8) {
  const std::string text = "Nr;Fahrzeug;Ort\r\n1;103113-7;Köln\r\n2;10311ö-7;Zoo \xF0\x9F\x9A\x82 "
                           "31 80 4550 310-5\r\n3;130 113-7\r";
  const std::vector<std::vector<std::string>> modes = {{"--spalte", "Fahrzeug", "--json"},
                                                       {"-"},
                                                       {"--json", "-"},
                                                       {"--finden"},
                                                       {"--finden", "--json"}};
  for (const auto& args : modes) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const ProgramRun utf8 = RunProgram(args, Bom + text);
    EXPECT_NE(utf8.Out, "");
    for (bool bigEndian : {false, true}) {
      const ProgramRun utf16 =
          RunProgram(args, (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16(text, bigEndian));
      EXPECT_EQ(utf16.Out, utf8.Out);
      EXPECT_EQ(utf16.Err, utf8.Err);
      EXPECT_EQ(utf16.Status, utf8.Status);
    }
  }
  // Without its mark UTF-16 is not guessed: bytes as any others.
  const ProgramRun unmarked = RunProgram({"-"}, Utf16("103113-7\n"));
  EXPECT_EQ(unmarked.Out.rfind("1?0?3?1?1?3?-?7?  ", 0), 0u) << unmarked.Out;
}

struct MissingCase {
  const char* Name;
  std::string In, Out, Err;
};

const MissingCase MissingCases[] = {
    {"rows", "Nr;Ort\n1;2\n",
     "Nr;Ort;" + Appended + "\n1;2;ungültig: keine Spalte 'Nummer';;;;;;\n",
     "tarvosen: keine Spalte 'Nummer' in der Kopfzeile\n"},
    {"a header alone", "Nr;Ort\n", "Nr;Ort;" + Appended + "\n",
     "tarvosen: keine Spalte 'Nummer' in der Kopfzeile\n"},
    {"a name longer than the header's", "Nr;Numme\n", "Nr;Numme;" + Appended + "\n",
     "tarvosen: keine Spalte 'Nummer' in der Kopfzeile\n"},
    {"an empty table", "", "", "tarvosen: keine Spalte 'Nummer': die Tabelle ist leer\n"},
    {"empty lines only", "\r\n", "\r\n", "tarvosen: keine Spalte 'Nummer': die Tabelle ist leer\n"},
};

TEST(Table, NameMissingIsAnError) {
  for (const MissingCase& c : MissingCases) {
    SCOPED_TRACE(c.Name);
    const ProgramRun run = RunProgram({"--spalte", "Nummer"}, c.In);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, 1);
  }
}

TEST(Table, LongCellGetsOneResult) {
  const std::string in = "x;" + std::string(10 * 1024 * 1024, '7') + ";y\nz;103113-7;w\n";
  const ProgramRun run = RunProgram({"--spalte", "2"}, in);
  const std::string second = "z;103113-7;w;richtig;103 113-7;7;LOK;;;\n";
  ASSERT_GT(run.Out.size(), second.size());
  EXPECT_EQ(run.Out.substr(run.Out.size() - second.size()), second);
  EXPECT_EQ(run.Out.substr(0, in.size() - 14), in.substr(0, in.size() - 14)) << "passed unchanged";
  EXPECT_NE(run.Out.find(";y;ungültig: zu lang: 10485760 Bytes, eine Nummer hat höchstens 256;"),
            std::string::npos);
}

TEST(Table, Json) {
  const ProgramRun run = RunProgram({"--json", "--spalte", "Nummer"},
                                    "Nr;Nummer\r\n1;103113-7\r\n2\r\n3;\"x\"\"\"\r\n\r\n");
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = run.Out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(run.Out.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 3u) << "no object for the header nor the empty line: " << run.Out;
  EXPECT_EQ(lines[0].rfind("{\"row\":2,\"cell\":\"103113-7\",\"input\":\"103113-7\",\"status\":"
                           "\"valid\",\"kind\":\"LOK\",",
                           0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[1],
            "{\"row\":3,\"cell\":null,\"status\":\"invalid\",\"error\":\"keine Spalte 'Nummer'\"}");
  EXPECT_EQ(
      lines[2].rfind("{\"row\":4,\"cell\":\"x\\\"\",\"input\":\"x\\\"\",\"status\":\"invalid\"", 0),
      0u)
      << lines[2];
  EXPECT_EQ(run.Status, 1);
}

// A real CSV reader takes the result as a table with the new columns, in the
// encoding and with the line ends the table came in.
struct ReadBackCase {
  const char* Name;
  std::string Table;
  const char* Encoding; // Python's name for it
  std::string Rows;     // as Python reads them, cells parted by |
};

const std::string ReadBackRows =
    "Nr|Fahrzeug|Bemerkung|" +
    std::string("Status|Nummer|Prüfziffer|Art|Land|Warnungen|Gattung\n") +
    "1|103 113-7|Gleis 3; hinten|richtig|103 113-7|7|LOK|||\n"
    "2|130113-7|zwei<CRLF>Zeilen|falsch|130 113-7|4|LOK|||\n"
    "3|ungültig: keine Spalte 'Fahrzeug'||||||\n"
    "4|D-DB 103113-7|x|ungültig: Kennzeichnung nur bei einer EVN (11 oder 12 "
    "Ziffern), hier 6 Stellen||||||\n";
const std::string ReadBackTable = "Nr;Fahrzeug;Bemerkung\r\n1;103 113-7;\"Gleis 3; hinten\"\r\n"
                                  "2;130113-7;\"zwei\r\nZeilen\"\r\n3\r\n4;D-DB 103113-7;x\r\n";

const ReadBackCase ReadBackCases[] = {
    {"UTF-8 with its mark, CR LF", Bom + ReadBackTable, "utf-8-sig", ReadBackRows},
    {"UTF-16LE", "\xFF\xFE" + Utf16(ReadBackTable), "utf-16", ReadBackRows},
    {"Windows-1252", "Fahrzeug;Ort\r\n21 81 2471 217-3;Gr\xFCnau\r\n1234;\xC4\r\n", "cp1252",
     "Fahrzeug|Ort|Status|Nummer|Prüfziffer|Art|Land|Warnungen|Gattung\n"
     "21 81 2471 217-3|Grünau|richtig|21 81 2471 217-3|3|Güterwagen|Österreich||H\n"
     "1234|Ä|ungültig: 4 Stellen; eine Nummer hat 6 (LOK), 7 (G-Wagen) oder 11 (EVN)||||||\n"},
    {"CR alone", "Nr;Fahrzeug\r1;103113-7\r\r2;130113-4\r", "utf-8",
     "Nr|Fahrzeug|Status|Nummer|Prüfziffer|Art|Land|Warnungen|Gattung\n"
     "1|103113-7|richtig|103 113-7|7|LOK|||\n\n2|130113-4|richtig|130 113-4|4|LOK|||\n"},
};

TEST(Table, OpensAsATableInPythonsCsv) {
  if (RunShell("command -v python3").Status != 0) {
    GTEST_SKIP() << "python3 is missing";
  }
  for (const ReadBackCase& c : ReadBackCases) {
    SCOPED_TRACE(c.Name);
    std::string dir = TempPattern("tarvosen-csv");
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string in = dir + "/in.csv", out = dir + "/out.csv";
    if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
      std::fwrite(c.Table.data(), 1, c.Table.size(), f);
      std::fclose(f);
    }
    const ProgramRun run =
        RunShell("'" TERMINAL_PROGRAM "' --spalte Fahrzeug < " + in + " > " + out +
                 "; python3 -c '"
                 "import csv, sys\n"
                 "e = sys.argv[2]\n"
                 "rows = list(csv.reader(open(sys.argv[1], newline=\"\", encoding=e), "
                 "dialect=csv.Sniffer().sniff(open(sys.argv[1], encoding=e).readline())))\n"
                 "for row in rows: print(\"|\".join(row).replace(\"\\r\\n\", \"<CRLF>\"))\n"
                 "' " +
                 out + " " + c.Encoding);
    EXPECT_EQ(run.Out, c.Rows);
    EXPECT_EQ(run.Err, "");
    unlink(in.c_str());
    unlink(out.c_str());
    rmdir(dir.c_str());
  }
}

// A UTF-8 table is told from a Windows-1252 one by the first block read: a
// character that block's end cuts is still UTF-8, whichever byte it is cut at.
TEST(Table, Utf8CutByTheFirstBlockStaysUtf8) {
  std::string letters;
  for (int i = 0; i < 40000; ++i) {
    letters += "ü";
  }
  for (const std::string& shift : {std::string(), std::string("e")}) {
    const ProgramRun run = RunProgram({"--spalte", "Fahrzeug"},
                                      "Fahrzeug;Ort" + shift + "\n103113-7;" + letters + "\n");
    EXPECT_EQ(run.Out, "Fahrzeug;Ort" + shift + ";" + Appended + "\n103113-7;" + letters +
                           ";richtig;103 113-7;7;LOK;;;\n");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(Table, MemoryStaysTheSameForAnyLength) {
  std::string small, large;
  for (int i = 0; i < 1000; ++i) {
    small += "1;\"a;b\";21 81 2471 217-3;x\r\n";
  }
  for (int i = 0; i < 1000; ++i) {
    large += small;
  }
  // A million rows, in UTF-8 and in UTF-16.
  for (const std::string& mark : {std::string(), std::string("\xFF\xFE")}) {
    SCOPED_TRACE(mark.empty() ? "UTF-8" : "UTF-16");
    // Both inputs made first: the peak of a child counts its parent's pages
    // until it starts the program.
    const std::string fewIn = mark.empty() ? small : mark + Utf16(small);
    const std::string manyIn = mark.empty() ? large : mark + Utf16(large);
    const ProgramRun few = RunProgram({"--spalte", "3"}, fewIn, {}, "/dev/null");
    const ProgramRun many = RunProgram({"--spalte", "3"}, manyIn, {}, "/dev/null");
    EXPECT_EQ(many.Status, 0);
    EXPECT_LE(many.PeakKiB, few.PeakKiB + 512) << few.PeakKiB;
  }
}

TEST(Table, OutputFailsOrGoes) {
  const ProgramRun full = RunProgram({"--spalte", "1"}, "103113-7\n", {}, "/dev/full");
  EXPECT_EQ(full.Status, 1);
  EXPECT_EQ(full.Err, "tarvosen: Fehler beim Schreiben der Ausgabe: No space left on device\n");
  const ProgramRun gone = RunShell("set -o pipefail; yes '1;21 81 2471 217-3' | head -n 3000000 | "
                                   "timeout 60 '" TERMINAL_PROGRAM "' --spalte 2 | head -n 1");
  EXPECT_EQ(gone.Out, "1;21 81 2471 217-3;richtig;21 81 2471 217-3;3;Güterwagen;Österreich;;H\n");
  EXPECT_EQ(gone.Err, "");
  EXPECT_EQ(gone.Status, 141) << "ended by SIGPIPE";
  const ProgramRun unreadable = RunShell("'" TERMINAL_PROGRAM "' --spalte 1 < /");
  EXPECT_EQ(unreadable.Err, "tarvosen: Fehler beim Lesen der Standardeingabe: Is a directory\n");
  EXPECT_EQ(unreadable.Status, 1);
}

} // namespace
