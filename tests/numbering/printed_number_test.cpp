// Numbers as people print them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "numbering/marking.h"
#include "numbering/printed_number.h"

namespace {

std::string Positions(const PrintedNumber& p) {
  std::string s;
  for (int i = 0; i < p.Number.Length; ++i) {
    s += IsSought(p.Number, i) ? 'x' : static_cast<char>('0' + p.Number.Digit[i]);
  }
  return s;
}

struct ReadingCase {
  std::string Text;
  ReadingError Error;
  const char* Positions; // for a reading without error
  int Check;
};

const ReadingCase ReadingCases[] = {
    {"10311x-7", ReadingError::None, "10311x", 7},
    {"103 113-7", ReadingError::None, "103113", 7},
    {"103113", ReadingError::None, "103113", NoCheckDigit},
    {"21 81 2471 217-3", ReadingError::None, "21812471217", 3},
    {"2181247121x-3", ReadingError::None, "2181247121x", 3},
    {"2181247121X-3", ReadingError::None, "2181247121x", 3},
    {"61.80.19-95 123-4", ReadingError::None, "61801995123", 4}, // earlier hyphens part groups
    {"  103 113 - 7 \r", ReadingError::None, "103113", 7},
    {"\t1234567\t", ReadingError::None, "1234567", NoCheckDigit},
    {"103113-x", ReadingError::None, "103113", NoCheckDigit}, // check digit asked for
    {"", ReadingError::Empty, "", 0},
    {" \t \r", ReadingError::Empty, "", 0},
    {std::string(MaxPrintedLength + 1, '1'), ReadingError::TooLong, "", 0},
    {"103113-", ReadingError::NoCheckDigit, "", 0},
    {"103113- ", ReadingError::NoCheckDigit, "", 0},
    {std::string(10000, '-').substr(0, MaxPrintedLength), ReadingError::NoCheckDigit, "", 0},
    {"103113-77", ReadingError::CheckNotOneDigit, "", 0},
    {"1031-13-7", ReadingError::None, "103113", 7},
    {"103-113", ReadingError::CheckNotOneDigit, "", 0},
    {"103113-.7", ReadingError::CheckNotOneDigit, "", 0},
    // twelve digits are an EVN with its check digit, however grouped
    {"938058010902", ReadingError::None, "93805801090", 2},
    {"99 80 9425 041 7", ReadingError::None, "99809425041", 7},
    {"9180610311x", ReadingError::None, "9180610311x", NoCheckDigit},
    {"91806103113x", ReadingError::None, "91806103113", NoCheckDigit},
    {"9180610311-37", ReadingError::CheckNotOneDigit, "", 0},
    {"1234567890123", ReadingError::WrongCount, "", 0},
    {"12345678", ReadingError::CheckNotSeparated, "", 0}, // no LOK's or wagon's check digit inside
    {"103 113 7", ReadingError::None, "1031137", NoCheckDigit},
    // a coach's inner hyphen, with and without its check digit
    {"50 85 20-35 073", ReadingError::None, "50852035073", NoCheckDigit},
    {"7x 85 20-35 073", ReadingError::None, "7x852035073", NoCheckDigit},
    {"50 85 20-35 073 9", ReadingError::None, "50852035073", 9},
    {"50 85 20-35 073-9", ReadingError::None, "50852035073", 9},
    {"40 85 20-35 073", ReadingError::CheckNotOneDigit, "", 0}, // a wagon has no inner hyphen
    {"x0 85 20-35 073", ReadingError::CheckNotOneDigit, "", 0}, // nor one whose kind is open
    {"50 85 2-035 073", ReadingError::CheckNotOneDigit, "", 0},
    {"50 85 20-35 07", ReadingError::CheckNotOneDigit, "", 0},
    // the freight wagons' grouping until 2006
    {"31 80 537 7 614-8", ReadingError::None, "31805377614", 8},
    {"1031137", ReadingError::None, "1031137", NoCheckDigit}, // seven digits are a wagon
    {"12345", ReadingError::WrongCount, "", 0},
    {"12345-6", ReadingError::WrongCount, "", 0},
    {"103113-7a", ReadingError::BadCharacter, "", 0},
    {"91 80 6185 204-5 D-DB", ReadingError::BadCharacter, "", 0},
    {"10311?-7", ReadingError::BadCharacter, "", 0},
};

TEST(ReadPrintedNumber, Forms) {
  PrintedNumber p;
  for (const ReadingCase& c : ReadingCases) {
    std::string shown = "\"";
    shown += c.Text.substr(0, 40);
    shown += '"';
    SCOPED_TRACE(shown);
    ReadPrintedNumber(c.Text, p);
    EXPECT_EQ(p.Error, c.Error);
    if (c.Error == ReadingError::None) {
      ASSERT_NE(p.Kind, nullptr);
      EXPECT_EQ(p.Kind->Length, p.Number.Length);
      EXPECT_EQ(Positions(p), c.Positions);
      EXPECT_EQ(p.Number.CheckDigit, c.Check);
    }
  }
}

TEST(ReadPrintedNumber, FindsTheBadCharacter) {
  struct Case {
    std::string Text;
    size_t At;
  };
  const Case cases[] = {
      {"103113-7a", 8},
      {std::string("1031\0"
                   "13",
                   7),
       4},
      {"103ü113", 3},
      {"103\xff"
       "113",
       3},
      {"10\xe2\x82\xac", 2},
  };
  PrintedNumber p;
  for (const Case& c : cases) {
    ReadPrintedNumber(c.Text, p);
    EXPECT_EQ(p.Error, ReadingError::BadCharacter) << c.Text;
    EXPECT_EQ(p.BadAt, c.At) << c.Text;
  }
}

// Every field as text, the digits beyond the number's length too: the common
// forms' shortcut must leave the record exactly as the byte-by-byte reading.
std::string Fields(const PrintedNumber& p) {
  std::string s = "error " + std::to_string(static_cast<int>(p.Error)) + " kind " +
                  (p.Kind == nullptr ? "none" : std::to_string(p.Kind->Length)) + " count " +
                  std::to_string(p.Count) + " bad at " + std::to_string(p.BadAt) + " length " +
                  std::to_string(p.Number.Length) + " digits";
  for (const int8_t digit : p.Number.Digit) {
    s += ' ' + std::to_string(digit);
  }
  return s + " check " + std::to_string(p.Number.CheckDigit);
}

TEST(ReadPrintedNumber, CommonFormsReadAsByteByByte) {
  const std::string bases[] = {"31 80 4550 310-5",  "00 00 0000 000-0",  "99 99 9999 999-9",
                               "50 85 20-35 073-9", "40 85 20-35 073-9", "103 113-7",
                               "999 000-9"};
  std::vector<std::string> texts;
  const std::string some = "09xX \t.-\ra";
  for (const std::string& base : bases) {
    texts.push_back(base);
    texts.push_back(base + "\r");
    texts.push_back(base + "\r\r");
    texts.push_back(" " + base);
    texts.push_back(base + " ");
    for (size_t i = 0; i < base.size(); ++i) {
      for (int c = 0; c < 256; ++c) {
        std::string t = base;
        t[i] = static_cast<char>(c);
        texts.push_back(t);
      }
      texts.push_back(std::string(base).erase(i, 1));
      for (const char c : some) {
        texts.push_back(std::string(base).insert(i, 1, c));
        for (size_t j = i + 1; j < base.size(); ++j) {
          for (const char d : some) {
            std::string t = base;
            t[i] = c;
            t[j] = d;
            texts.push_back(t);
          }
        }
      }
    }
  }
  int failures = 0;
  for (const std::string& text : texts) {
    // Both start from the same leftovers of an earlier line.
    PrintedNumber general;
    general.Error = ReadingError::WrongCount;
    general.Kind = KindOfLength(7);
    general.Count = 99;
    general.BadAt = 77;
    general.Number.Length = 3;
    for (int i = 0; i < MaxPositions; ++i) {
      general.Number.Digit[i] = static_cast<int8_t>(20 + i);
    }
    general.Number.CheckDigit = 42;
    PrintedNumber read = general;
    ReadPrintedNumberByteByByte(text, general);
    ReadPrintedNumber(text, read);
    if (Fields(read) != Fields(general)) {
      ADD_FAILURE() << '"' << text << "\"\n  read " << Fields(read) << "\n  byte by byte "
                    << Fields(general);
      if (++failures == 10) {
        return;
      }
    }
  }
  // Else the shortcut might never be taken, and the sweep hold nothing.
  PrintedNumber p;
  for (const std::string& base : bases) {
    EXPECT_TRUE(ReadCommonForm(base, p)) << base;
  }
}

// Numbers as painted with their marks: the marking behind or in front, the
// exchange marks and the letters between the groups, in any case and form.
struct MarkedCase {
  std::string Text;
  ReadingError Error;
  const char* Positions; // for a reading without error
  const char* Country;
  const char* Keeper;
  uint8_t Exchange;
  WordFault Fault = WordFault::None;
  size_t BadAt = 0; // for BadCharacter and NotAMarking
};

const MarkedCase MarkedCases[] = {
    {"91 80 6103 113-7 D-DB", ReadingError::None, "91806103113", "D", "DB", 0},
    {"91 80 6103 113-7\tCH-SBB  \r", ReadingError::None, "91806103113", "CH", "SBB", 0},
    {"91 80 6103 113-7 D-ABCDE", ReadingError::None, "91806103113", "D", "ABCDE", 0},
    {"D-DB 70 80 10-95 701-5", ReadingError::None, "70801095701", "D", "DB", 0},
    {"31 RIV 80 D-DB 5377 614-8", ReadingError::None, "31805377614", "D", "DB", RivMark},
    {"21 RIV 80 DB 155 9 084-5", ReadingError::None, "21801559084", "", "DB", RivMark},
    {"33 TEN 80 D 4557 232-8", ReadingError::None, "33804557232", "D", "", TenMark},
    {"01 RIV-EUROP 80 DB 507 8 801-9", ReadingError::None, "01805078801", "", "DB",
     RivMark | EuropMark},
    {"37 TEN-RIV 84 7830 000-0", ReadingError::None, "37847830000", "", "", TenMark | RivMark},
    {"RIC 61 80 21-94 001-9 D-DB", ReadingError::None, "61802194001", "D", "DB", RicMark},
    {"21 ppw 51 Interfrigo 155 9 084-5", ReadingError::None, "21511559084", "", "",
     PpwMark | InterfrigoMark},
    {"938058010902 D-DB", ReadingError::None, "93805801090", "D", "DB", 0},
    // letters with diacritics: precomposed or decomposed, in any case, as capitals
    {"73 54 10-91 020-3 CZ-ČD", ReadingError::None, "73541091020", "CZ", "ČD", 0},
    {"73 54 10-91 020-3 cz-čd", ReadingError::None, "73541091020", "CZ", "ČD", 0},
    {"73 54 10-91 020-3 cz-c\xcc\x8c"
     "d",
     ReadingError::None, "73541091020", "CZ", "ČD", 0},
    {"91 79 3642 001-2 SLO-SZ\xcc\x8c", ReadingError::None, "91793642001", "SLO", "SŽ", 0},
    {"91 81 1116 001-2 a-O\xcc\x88"
     "bb",
     ReadingError::None, "91811116001", "A", "ÖBB", 0},
    {"91 80 6103 113-7 d-db", ReadingError::None, "91806103113", "D", "DB", 0},
    // refused, and why
    {"103 113-7 D-DB", ReadingError::MarkingNotOfEvn, "", "", "", 0},
    {"RIV 1234567-4", ReadingError::MarkingNotOfEvn, "", "", "", 0},
    {"91 80 6103 113-77 D-DB", ReadingError::CheckNotOneDigit, "", "", "", 0},
    {"91 80 6103 113-7 D-ABCDEF", ReadingError::NotAMarking, "", "", "", 0, WordFault::LetterCount,
     17},
    {"91 80 6103 113-7 ABCD-DB", ReadingError::NotAMarking, "", "", "", 0, WordFault::LetterCount,
     17},
    {"91 80 6103 113-7 -DB", ReadingError::NotAMarking, "", "", "", 0, WordFault::LetterCount, 17},
    {"91 80 6103 113-7 D--DB", ReadingError::NotAMarking, "", "", "", 0, WordFault::NotAMarking,
     17},
    {"91 80 6103 113-7 Hallo", ReadingError::NotAMarking, "", "", "", 0, WordFault::NotAMarking,
     17},
    // alone, the keeper's letters stand only between the groups
    {"DB 91 80 6103 113-7", ReadingError::NotAMarking, "", "", "", 0, WordFault::NotAMarking, 0},
    {"91 80 6103 113-7 D-DB A-ÖBB", ReadingError::NotAMarking, "", "", "", 0, WordFault::Repeated,
     22},
    {"91 D 80 D 6103 113-7", ReadingError::NotAMarking, "", "", "", 0, WordFault::Repeated, 8},
    // letters glued to digits, or any other character: no mark
    {"91 80 6103 113-7D-DB", ReadingError::BadCharacter, "", "", "", 0, WordFault::None, 16},
    {"91 80 6103 113-7 D-D1", ReadingError::BadCharacter, "", "", "", 0, WordFault::None, 17},
    {"91 80 6103 113-7 D-DB?", ReadingError::BadCharacter, "", "", "", 0, WordFault::None, 21},
    {"91 80 6103 113-7 D-DB\xc3", ReadingError::BadCharacter, "", "", "", 0, WordFault::None, 21},
    {"91 80 6103 113-7 D-C\xcc\x81\xcc\x8c", ReadingError::BadCharacter, "", "", "", 0,
     WordFault::None, 22},
    {"D-DB", ReadingError::BadCharacter, "", "", "", 0, WordFault::None, 0},
};

TEST(ReadMarkedNumber, Forms) {
  PrintedNumber p;
  Marking m;
  for (const MarkedCase& c : MarkedCases) {
    SCOPED_TRACE(c.Text);
    ReadMarkedNumber(c.Text, p, m);
    EXPECT_EQ(p.Error, c.Error);
    EXPECT_EQ(m.Country, c.Country);
    EXPECT_EQ(m.Keeper, c.Keeper);
    EXPECT_EQ(m.Exchange, c.Exchange);
    if (c.Error == ReadingError::None) {
      EXPECT_EQ(Positions(p), c.Positions);
    } else {
      EXPECT_EQ(p.Kind, nullptr);
    }
    if (c.Error == ReadingError::NotAMarking) {
      EXPECT_EQ(m.Fault, c.Fault);
    }
    if (c.Error == ReadingError::BadCharacter || c.Error == ReadingError::NotAMarking) {
      EXPECT_EQ(p.BadAt, c.BadAt);
    }
  }
}

TEST(ReadMarkedNumber, CopiesKeepTheirLetters) {
  PrintedNumber p;
  Marking copy;
  {
    std::string text = "73 54 10-91 020-3 cz-čd";
    Marking m;
    ReadMarkedNumber(text, p, m);
    copy = m;
    ReadMarkedNumber("91 80 6103 113-7 A-DB", p, m);
    text.assign(text.size(), '0');
  }
  EXPECT_EQ(copy.Country, "CZ");
  EXPECT_EQ(copy.Keeper, "ČD");
  const Marking again(copy);
  EXPECT_EQ(again.Keeper, "ČD");
  EXPECT_NE(again.Keeper.data(), copy.Keeper.data());
}

// A word beside the number that the letter-code reader claims is no marking.
TEST(ReadMarkedNumber, HandsWordsBesideTheNumberToTheLetterCode) {
  const LetterCodeReader upperAndLower = [](std::string_view word, bool) {
    return word.size() > 1 && word[0] >= 'A' && word[0] <= 'Z' && word[1] >= 'a' && word[1] <= 'z';
  };
  PrintedNumber p;
  Marking m;
  ReadMarkedNumber("Eanos 31 80 5377 614-8 D-DB", p, m, upperAndLower);
  EXPECT_EQ(p.Error, ReadingError::None);
  EXPECT_EQ(m.LetterCode, "Eanos");
  EXPECT_EQ(m.Keeper, "DB");
  ReadMarkedNumber("31 80 5377 614-8 Eanos", p, m, upperAndLower);
  EXPECT_EQ(m.LetterCode, "Eanos");
  // between the groups a word is never a letter code
  ReadMarkedNumber("31 80 Eanos 5377 614-8", p, m, upperAndLower);
  EXPECT_EQ(p.Error, ReadingError::NotAMarking);
  EXPECT_EQ(m.LetterCode, "");
  ReadMarkedNumber("Eanos 31 80 5377 614-8", p, m);
  EXPECT_EQ(p.Error, ReadingError::NotAMarking) << "without a reader, no letter code";
}

} // namespace
