#pragma once
// Choosing one of up to 20 entries placed on the screen, with the cursor keys.

#include <cstdint>

#include "platform/text.h"

constexpr int MaxPickItems = 20;
constexpr int MaxLabelLength = 40;

struct PickItem {
  Text Label; // up to 40 characters
  uint8_t X, Y;
  Text Hint;
};

// items holds MaxPickItems entries, numbered from 1 at items[0]; the first count are used.
uint8_t PickList(const PickItem* items, uint8_t count, uint8_t start, bool horizontal);
