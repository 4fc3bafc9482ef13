#include "help/help.h"
#include "help/help_reader.h"

// A std::string, not a Text: a full Linux path is often longer than 79
// characters, and a cut path would name another file or none.
std::string HelpFileName = "SysHelp.Hlp";
bool HelpFileAssigned = false;

void HelpInit() {
  // A bare name may also stand in the installed data directory; a name with a
  // directory means that very file.
  const bool bareName = HelpFileName.find('/') == std::string::npos;
  const std::string name = HelpFileName;
  HelpFileName = PlatformFullPath(name);
  HelpFileAssigned = FileExists(HelpFileName);
  if (HelpFileAssigned || !bareName || PlatformDataDirectory().empty()) {
    return;
  }
  const std::string installed = PlatformDataDirectory() + "/" + name;
  if (FileExists(installed)) {
    HelpFileName = installed;
    HelpFileAssigned = true;
  }
}

// The help is only ever read, so a file that may only be read is there. The
// test is the very opening each help request makes, so that start-up and a
// request cannot disagree; it neither creates nor changes the file.
bool FileExists(const std::string& name) {
  TextFile file;
  const bool opened = TextFileOpen(file, name, MaxHelpFileBytes);
  TextFileClose(file);
  return opened;
}
