#pragma once
// The program's start-up, its notice and start screens and the main loop.

#include <cstdint>

constexpr uint8_t HeaderWindow = 1;
constexpr uint8_t WorkWindow = 2;
constexpr uint8_t StatusWindow = 3;
constexpr uint8_t NoticeWindow = 4;

// The start-ups in their order, then the main loop; ends the process with 0.
[[noreturn]] void RunProgram();
void StartUp();
void ShowNotice();
void ShowStartScreen();
void ClearNumberState();
