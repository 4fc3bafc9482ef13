#pragma once
// Terminfo strings with parameters (cursor addresses, counts, colours) expanded
// by the program itself: the terminfo library's tiparm analyses the string anew
// and formats through sprintf at every call, which cost more than all the rest
// of a frame. Plain code on plain strings, so that it can be held against tiparm.

constexpr int ParameterCount = 9;

// Expands text with numbers as its parameters %p1 to %p9 (missing ones are 0)
// into out, the padding ("$<5>") left out. Returns the length, or -1 for a
// string that takes text parameters (%s, %l), ends inside an operator, or does
// not fit capacity bytes.
int ExpandParameters(const char* text, const int* parameters, int count, char* out, int capacity);
