#pragma once
// Every key press reduced to one byte. Characters keep their code page 437 code,
// ESC becomes 164, extended keys 157 to 250 by their scan code.

#include <cstdint>

constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t KeyCtrlT = 20;
constexpr uint8_t KeyCtrlY = 25;
constexpr uint8_t KeyEsc = 164;
constexpr uint8_t KeyF1 = 250;
constexpr uint8_t KeyF10 = 241;
constexpr uint8_t KeyAltH = 194;
constexpr uint8_t KeyHome = 173;
constexpr uint8_t KeyPgUp = 172;
constexpr uint8_t KeyEnd = 171;
constexpr uint8_t KeyPgDn = 170;
constexpr uint8_t KeyCtrlLeft = 169;
constexpr uint8_t KeyCtrlRight = 168;
constexpr uint8_t KeyCtrlEnd = 167;
constexpr uint8_t KeyCtrlPgDn = 166;
constexpr uint8_t KeyCtrlPrtSc = 165;
constexpr uint8_t KeyIns = 163;
constexpr uint8_t KeyDel = 162;
constexpr uint8_t KeyUp = 161;
constexpr uint8_t KeyDown = 160;
constexpr uint8_t KeyRight = 159;
constexpr uint8_t KeyLeft = 158;
constexpr uint8_t KeyCtrlHome = 157;

// The KeyCode of an extended key's scan code; 0 for a scan code the table lacks.
uint8_t ScanCodeToKeyCode(uint8_t scanCode);
uint8_t ReadKeyCode();
