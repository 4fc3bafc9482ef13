#pragma once
// Key scripts of the replay tool: characters stand for themselves, <Name> for a
// special key. The result is the byte stream a PC keyboard would deliver.

#include <string>

struct KeyScriptResult {
  bool Ok;
  std::string Bytes; // PC convention: a character, or 0 and a scan code
  std::string Error; // what was wrong, for the message
};

KeyScriptResult ParseKeyScript(const std::string& script);
