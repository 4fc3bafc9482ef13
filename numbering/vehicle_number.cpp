#include "numbering/vehicle_number.h"

namespace {

constexpr KindRule Kinds[] = {
    {VehicleKind::Locomotive, 6, true, true, "LOK"},
    {VehicleKind::FreightWagon, 7, false, false, "G-Wagen"},
    {VehicleKind::PassengerCoach, 11, false, false, "P-Wagen"},
};

constexpr bool InRange0To9(int8_t digit) {
  return digit >= 0 && digit <= 9;
}

// The weighted values of the ten digits under weight 1 and weight 2, indexed by
// the digit plus 1: a sought position (SoughtDigit) weighs 0 until it is known.
struct WeightedValueTable {
  int8_t Value[3][11] = {};
  constexpr WeightedValueTable() {
    for (int16_t weight = 1; weight <= 2; ++weight) {
      for (int16_t digit = 0; digit <= 9; ++digit) {
        Value[weight][digit + 1] = static_cast<int8_t>(WeightedValue(weight, digit));
      }
    }
  }
};
constexpr WeightedValueTable WeightedValues;

// A check digit as given, NoCheckDigit for any value that is none, by the
// value's byte: a load where there would be two comparisons.
struct GivenCheckDigitTable {
  int8_t Of[256] = {};
  constexpr GivenCheckDigitTable() {
    for (int value = 0; value < 256; ++value) {
      const auto digit = static_cast<int8_t>(value);
      Of[value] = InRange0To9(digit) ? digit : NoCheckDigit;
    }
  }
};
constexpr GivenCheckDigitTable GivenCheckDigits;

// A sought position's entry in the table below: above the greatest weighted
// sum (eleven nines), so that one sum of lookups holds the weighted sum in its
// remainder and the count of sought positions in its quotient.
constexpr int SoughtEntry = 128;
static_assert(MaxPositions * 9 < SoughtEntry, "the sum stays below a sought entry");

// The weighted value of every digit at every position, indexed by the digit
// plus 1: for numbers whose weights start with 2 and for those that double the
// even positions (weights from 1).
struct PositionTable {
  uint8_t Value[2][MaxPositions][11] = {};
  constexpr PositionTable() {
    for (int doublesEven = 0; doublesEven <= 1; ++doublesEven) {
      for (int i = 0; i < MaxPositions; ++i) {
        const bool even = (i + 1) % 2 == 0;
        const int weight = even == (doublesEven == 1) ? 2 : 1;
        Value[doublesEven][i][0] = SoughtEntry;
        for (int d = 1; d < 11; ++d) {
          Value[doublesEven][i][d] = static_cast<uint8_t>(WeightedValues.Value[weight][d]);
        }
      }
    }
  }
};
constexpr PositionTable PositionValues;

// A load, where the index would be multiplied.
constexpr const uint8_t* WeightRows[2] = {PositionValues.Value[0][0], PositionValues.Value[1][0]};

const uint8_t* WeightsOf(const KindRule& kind) {
  return WeightRows[kind.DoublesEvenPositions ? 1 : 0];
}

// The check digit of every sum below a sought entry, looked up where it would
// be divided.
struct CheckDigitTable {
  int8_t Of[SoughtEntry] = {};
  constexpr CheckDigitTable() {
    for (int sum = 0; sum < SoughtEntry; ++sum) {
      Of[sum] = static_cast<int8_t>(CheckDigitOfSum(static_cast<int16_t>(sum)));
    }
  }
};
constexpr CheckDigitTable CheckDigits;

// The weighted sum; counts the sought positions on the way. One lookup and no
// branch a position: every line of a long list runs it.
int16_t SumOf(const KindRule& kind, const VehicleNumber& number, int& sought) {
  const uint8_t* row = WeightsOf(kind);
  const int length = number.Length;
  int weighed = 0;
  for (int i = 0; i < length; ++i, row += 11) {
    weighed += row[number.Digit[i] + 1];
  }
  sought = weighed / SoughtEntry;
  return static_cast<int16_t>(weighed % SoughtEntry);
}

// The lengths numbers have, unrolled: a load, a store, a lookup and an add a
// position.
template <int Length> int CopyAndWeigh(const uint8_t* row, const int8_t* digits, int8_t* copy) {
  int weighed = 0;
#pragma GCC unroll 11
  for (int i = 0; i < Length; ++i) {
    const int8_t digit = digits[i];
    copy[i] = digit;
    weighed += row[11 * i + digit + 1];
  }
  return weighed;
}

} // namespace

int16_t WeighPositions(const KindRule& kind, const VehicleNumber& number, Step* steps) {
  for (int i = 0; steps != nullptr && i < number.Length; ++i) {
    const int16_t weight = WeightOf(kind, static_cast<int16_t>(i + 1));
    const int8_t digit = IsSought(number, i) ? 0 : number.Digit[i];
    steps[i] = {digit, static_cast<int8_t>(weight), WeightedValues.Value[weight][digit + 1]};
  }
  int sought = 0;
  return SumOf(kind, number, sought);
}

namespace {

int16_t CheckDigitOf(const KindRule& kind, const VehicleNumber& number) {
  int sought = 0;
  return CheckDigitOfSum(SumOf(kind, number, sought));
}

int SoughtPosition(const VehicleNumber& number, int after) {
  for (int i = after + 1; i < number.Length; ++i) {
    if (IsSought(number, i)) {
      return i;
    }
  }
  return -1;
}

// Gives the one sought position the digit that makes the check digit come out.
void SolveOne(const KindRule& kind, VehicleNumber& number, int position) {
  // Callers know a position is sought; said here too, so that an optimiser
  // inlining the search does not see a write before the digits (-Wstringop-overflow).
  if (position < 0) {
    return;
  }
  number.Digit[position] = SoughtDigit;
  int sought = 0;
  const int16_t others = SumOf(kind, number, sought);
  const int16_t weight = WeightOf(kind, static_cast<int16_t>(position + 1));
  const int16_t value = SoughtWeightedValue(others, number.CheckDigit);
  number.Digit[position] = static_cast<int8_t>(DigitOfWeightedValue(value, weight));
}

void AddCandidate(const KindRule& kind, VehicleNumber number, Completion& result) {
  number.CheckDigit = static_cast<int8_t>(CheckDigitOf(kind, number));
  if (result.CandidateCount < MaxCandidates) {
    result.Candidates[result.CandidateCount++] = number;
  }
}

// Every number the sought positions allow: the first sought digit runs through
// 0-9; a second one is solved from the check digit where it is given.
// Cold, as the correction below: most numbers need neither, and kept apart they
// leave the common path short.
[[gnu::cold]] void ListCandidates(const KindRule& kind, const VehicleNumber& number,
                                  Completion& result) {
  const int first = SoughtPosition(number, -1);
  const int second = SoughtPosition(number, first);
  for (int8_t d = 0; d <= 9; ++d) {
    VehicleNumber candidate = number;
    candidate.Digit[first] = d;
    if (second < 0) {
      AddCandidate(kind, candidate, result);
    } else if (number.CheckDigit != NoCheckDigit) {
      SolveOne(kind, candidate, second);
      AddCandidate(kind, candidate, result);
    } else {
      for (int8_t e = 0; e <= 9; ++e) {
        candidate.Digit[second] = e;
        AddCandidate(kind, candidate, result);
      }
    }
  }
}

void AddCorrection(const VehicleNumber& number, Completion& result) {
  if (result.CorrectionCount < MaxCorrections) {
    result.Corrections[result.CorrectionCount++] = number;
  }
}

// The valid numbers one slip away from a wrong one: its check digit, one digit
// changed, or two neighbours swapped, as numbers are miscopied. Every position
// is known, so each change moves the sum by what it takes out and puts in.
[[gnu::cold]] void ListCorrections(const KindRule& kind, const VehicleNumber& wrong, int sum,
                                   int16_t rightCheck, Completion& result) {
  const uint8_t* row = WeightsOf(kind);
  const auto valueAt = [row](int i, int digit) { return row[11 * i + digit + 1]; };
  const int8_t given = wrong.CheckDigit;
  VehicleNumber fixed = wrong;
  fixed.CheckDigit = static_cast<int8_t>(rightCheck);
  AddCorrection(fixed, result);
  for (int i = 0; i < wrong.Length; ++i) {
    const int16_t value =
        SoughtWeightedValue(static_cast<int16_t>(sum - valueAt(i, wrong.Digit[i])), given);
    const auto digit = static_cast<int8_t>(
        DigitOfWeightedValue(value, WeightOf(kind, static_cast<int16_t>(i + 1))));
    if (digit != wrong.Digit[i]) {
      fixed = wrong;
      fixed.Digit[i] = digit;
      AddCorrection(fixed, result);
    }
  }
  for (int i = 0; i + 1 < wrong.Length; ++i) {
    const int8_t a = wrong.Digit[i];
    const int8_t b = wrong.Digit[i + 1];
    if (a == b) {
      continue;
    }
    const int swapped = sum - valueAt(i, a) - valueAt(i + 1, b) + valueAt(i, b) + valueAt(i + 1, a);
    if (CheckDigits.Of[swapped] == given) {
      fixed = wrong;
      fixed.Digit[i] = b;
      fixed.Digit[i + 1] = a;
      AddCorrection(fixed, result);
    }
  }
  // The check digit stands beside the last position as printed ("865707-1").
  const int last = wrong.Length - 1;
  if (last >= 0 && wrong.Digit[last] != given) {
    const int8_t digit = wrong.Digit[last];
    if (CheckDigits.Of[sum - valueAt(last, digit) + valueAt(last, given)] == digit) {
      fixed = wrong;
      fixed.Digit[last] = given;
      fixed.CheckDigit = digit;
      AddCorrection(fixed, result);
    }
  }
}

// What follows once a position is sought, and the corrections of a wrong number,
// apart: the common path then needs few registers to keep.
[[gnu::cold]] [[gnu::noinline]] void CompleteSought(const KindRule& kind, Completion& result) {
  VehicleNumber& copy = result.Number;
  const int sought = result.SoughtCount;
  if (sought > MaxSoughtDigits) {
    result.Verdict = Outcome::TooManySought;
  } else if (sought == 1 && copy.CheckDigit != NoCheckDigit) {
    SolveOne(kind, copy, SoughtPosition(copy, -1));
    int none = 0;
    result.Sum = SumOf(kind, copy, none);
    result.Verdict = Outcome::Completed;
    copy.CheckDigit = static_cast<int8_t>(CheckDigitOfSum(result.Sum));
    return;
  } else {
    ListCandidates(kind, copy, result);
    result.Verdict = Outcome::Ambiguous;
  }
  copy.CheckDigit = NoCheckDigit;
}

[[gnu::cold]] [[gnu::noinline]] void CorrectWrong(const KindRule& kind, int16_t rightCheck,
                                                  Completion& result) {
  ListCorrections(kind, result.Number, result.Sum, rightCheck, result);
  result.Number.CheckDigit = static_cast<int8_t>(rightCheck);
}

} // namespace

Change ChangeOf(const VehicleNumber& given, const VehicleNumber& fixed) {
  int first = -1;
  int count = 0;
  for (int i = 0; i < given.Length; ++i) {
    if (given.Digit[i] != fixed.Digit[i]) {
      first = first < 0 ? i : first;
      ++count;
    }
  }
  if (count == 0) {
    return {ChangeKind::CheckDigit, 0};
  }
  if (count == 1 && given.CheckDigit != fixed.CheckDigit) {
    return {ChangeKind::SwapWithCheck, static_cast<int8_t>(first + 1)};
  }
  return {count == 1 ? ChangeKind::Digit : ChangeKind::Swap, static_cast<int8_t>(first + 1)};
}

const KindRule* KindOfLength(int length) {
  // Every line of a list asks, so the kinds stand in a table by length.
  static constexpr const KindRule* ByLength[MaxPositions + 1] = {
      nullptr,   nullptr,   nullptr, nullptr, nullptr, nullptr,
      &Kinds[0], &Kinds[1], nullptr, nullptr, nullptr, &Kinds[2]};
  return length >= 0 && length <= MaxPositions ? ByLength[length] : nullptr;
}

const KindRule& RuleOf(VehicleKind kind) {
  for (const KindRule& rule : Kinds) {
    if (rule.Kind == kind) {
      return rule;
    }
  }
  return Kinds[0];
}

int16_t SoughtWeightedValue(int16_t sumOfOthers, int16_t checkDigit) {
  if (checkDigit < 0 || checkDigit > 9) {
    return -1;
  }
  // The value 0-9 that takes the others' sum to a multiple of ten less the
  // check digit: the one that the check digit itself would take to a multiple
  // of ten, which is the check digit of the others' sum with it.
  return CheckDigitOfSum(static_cast<int16_t>(sumOfOthers + checkDigit));
}

int16_t DigitOfWeightedValue(int16_t value, int16_t weight) {
  if (weight == 1) {
    return value;
  }
  // Doubled digits 5 to 9 lose 9 by their digit sum, so they make the odd values.
  return value % 2 == 0 ? static_cast<int16_t>(value / 2) : static_cast<int16_t>((value + 9) / 2);
}

void CompleteVehicleNumber(const KindRule& kind, const VehicleNumber& number, Completion& result) {
  result.Kind = &kind;
  result.CandidateCount = 0;
  result.CorrectionCount = 0;
  // Only the sum is reckoned here; the steps are for those who ask (WeighPositions).
  // Byte by byte, as the number was just written: a wider load of bytes stored
  // one by one would wait for all of them. The same pass weighs the positions.
  VehicleNumber& copy = result.Number;
  copy.Length = number.Length;
  copy.CheckDigit = GivenCheckDigits.Of[static_cast<uint8_t>(number.CheckDigit)];
  // The length in a local too: the byte stores could alias it.
  const int length = number.Length;
  const uint8_t* row = WeightsOf(kind);
  int weighed = 0;
  // EVNs and DB numbers first, the lists' numbers.
  if (length == MaxPositions) {
    weighed = CopyAndWeigh<MaxPositions>(row, number.Digit, copy.Digit);
  } else if (length == 6) {
    weighed = CopyAndWeigh<6>(row, number.Digit, copy.Digit);
  } else if (length == 7) {
    weighed = CopyAndWeigh<7>(row, number.Digit, copy.Digit);
  } else {
    for (int i = 0; i < length; ++i, row += 11) {
      const int8_t digit = number.Digit[i];
      copy.Digit[i] = digit;
      weighed += row[digit + 1];
    }
  }
  const int sought = weighed / SoughtEntry;
  const auto sum = static_cast<int16_t>(weighed % SoughtEntry);
  result.Sum = sum;
  result.SoughtCount = static_cast<int16_t>(sought);
  if (sought > 0) {
    CompleteSought(kind, result);
    return;
  }
  const int16_t check = CheckDigits.Of[sum];
  if (copy.CheckDigit == NoCheckDigit) {
    result.Verdict = Outcome::Computed;
  } else if (check == number.CheckDigit) {
    result.Verdict = Outcome::Valid;
  } else {
    result.Verdict = Outcome::Wrong;
    CorrectWrong(kind, check, result);
    return;
  }
  result.Number.CheckDigit = static_cast<int8_t>(check);
}
