#pragma once
// The framed windows of the program's own screens, drawn from one table.

#include <cstdint>

// HeaderWindow, WorkWindow, StatusWindow or NoticeWindow; its inside becomes current.
void OpenProgramWindow(uint8_t number);
