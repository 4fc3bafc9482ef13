#pragma once
// The headless backend: keys come from a queue, tones are counted, the screen is
// read back as text. The replay tool and the tests run the system on it.

#include <cstdint>
#include <string>

// Replaces the queue of keys still to be read (bytes in the PC convention).
void HeadlessSetKeys(const std::string& bytes);
size_t HeadlessKeysLeft();
void HeadlessSetMonochrome(bool monochrome);

// Called when the program wants a key and none is left, and when it ends. The
// replay tool prints the screen there and exits; a test that runs out of keys
// has a fault, so by default it aborts with a message.
extern void (*HeadlessOnIdle)();
extern void (*HeadlessOnEnd)(int exitCode);
// Called before every key is handed out, for checks of the program's state
// between keys; nullptr for none.
extern void (*HeadlessOnKeyRead)();

// Tones so far, and every speaker call as "S500 D200 N " for the tests.
int HeadlessBeepCount();
const std::string& HeadlessSpeakerLog();

// Back to a fresh machine: blank console, empty queue, no tones, colour display.
void HeadlessReset();

bool HeadlessCursorVisible();
// 25 lines of 80 glyphs in UTF-8, each ending in a newline.
std::string HeadlessScreenText();
// 25 lines of 80 attributes as two lower-case hex digits each.
std::string HeadlessAttributeText();
// One screen row as UTF-8 (row from 1), for compact test expectations.
std::string HeadlessRowText(int row);
