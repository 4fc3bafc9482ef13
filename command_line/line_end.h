#pragma once
// The search for the end of a line, shared by the list and the table reader:
// the first CR or LF, as a lone CR ends a line as LF and CR LF do.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first CR or LF in [p, end), or end; with OrQuote the first quote too,
// where a table's line may hold one. Sixteen bytes are compared at once while
// there are as many, their hits gathered in one mask (with Wide thirty-two, for
// the long rest of a table's line; a list's short lines are faster by sixteen):
// one search for any of the bytes, as fast as the library's for one, with no
// call (it runs once a line, and a line is a few dozen bytes).
template <bool OrQuote = false, bool Wide = false>
[[gnu::always_inline]] inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i quote = _mm_set1_epi8('"');
  const auto hits = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
    if constexpr (OrQuote) {
      return _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, quote));
    } else {
      return ends;
    }
  };
  if constexpr (Wide) {
    for (; end - p >= 32; p += 32) {
      const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits(p))) |
                        static_cast<uint32_t>(_mm_movemask_epi8(hits(p + 16))) << 16;
      if (mask != 0) {
        return p + std::countr_zero(mask);
      }
    }
  }
  for (; end - p >= 16; p += 16) {
    const int mask = _mm_movemask_epi8(hits(p));
    if (mask != 0) {
      return p + std::countr_zero(static_cast<unsigned>(mask));
    }
  }
#endif
  while (p != end && *p != '\n' && *p != '\r' && !(OrQuote && *p == '"')) {
    ++p;
  }
  return p;
}
