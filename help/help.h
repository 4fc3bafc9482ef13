#pragma once
// Help texts from the file "SysHelp.Hlp", shown in a framed window.

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/text.h"

constexpr uint8_t HelpWindowNumber = 25;
constexpr int MaxHelpLines = 23;

// The help file's full path once HelpInit has found it.
extern std::string HelpFileName;
extern bool HelpFileAssigned;

void HelpInit();
bool FileExists(const std::string& name);
void HelpOpen();
bool ShowHelpTopic(Text topic);
void HelpClose();
void HelpMessage(uint8_t kind);
