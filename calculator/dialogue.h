#pragma once
// The dialogue of one number: status line, the two fields, echo and result.

#include "platform/text.h"

void ShowStatus(Text text);
void EnterNumber();
void EnterCheckDigit();
void ShowEnteredNumber();
void ShowResult();
