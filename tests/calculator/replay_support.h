#pragma once
// Runs the whole program through the replay tool and reads back what it printed:
// the 25 screen rows, the status line and, with --attrs, the attributes.

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct ReplayScreen {
  std::vector<std::string> Rows;  // 25 rows of UTF-8, row 1 at index 0
  std::string Status;             // "-- waiting ..." or "-- ended ..."
  std::vector<std::string> Attrs; // 25 rows of 160 hex digits, when asked for
  int ToolExit = -1;
};

inline ReplayScreen RunReplay(const std::vector<std::string>& args) {
  std::vector<std::string> all = {REPLAY_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  int pipeEnds[2];
  ReplayScreen screen;
  if (pipe(pipeEnds) != 0) {
    return screen;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  screen.ToolExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(out.substr(start, end - start));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i < 25) {
      screen.Rows.push_back(lines[i]);
    } else if (i == 25) {
      screen.Status = lines[i];
    } else {
      screen.Attrs.push_back(lines[i]);
    }
  }
  return screen;
}

// count glyphs of a UTF-8 row from column (counted from 1).
inline std::string Glyphs(const std::string& row, int column, int count) {
  auto isStart = [](unsigned char c) { return (c & 0xC0) != 0x80; };
  size_t at = 0;
  for (int c = 1; c < column && at < row.size(); ++c) {
    do {
      ++at;
    } while (at < row.size() && !isStart(static_cast<unsigned char>(row[at])));
  }
  size_t end = at;
  for (int c = 0; c < count && end < row.size(); ++c) {
    do {
      ++end;
    } while (end < row.size() && !isStart(static_cast<unsigned char>(row[end])));
  }
  return row.substr(at, end - at);
}

inline int GlyphCount(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

// The text as it stands on the screen from (column, row), or what stands there instead.
inline std::string TextAt(const ReplayScreen& s, int column, int row, const std::string& text) {
  if (row < 1 || row > static_cast<int>(s.Rows.size())) {
    return "<no row>";
  }
  return Glyphs(s.Rows[static_cast<size_t>(row - 1)], column, GlyphCount(text));
}

inline int AttrAt(const ReplayScreen& s, int column, int row) {
  if (row < 1 || row > static_cast<int>(s.Attrs.size())) {
    return -1;
  }
  return std::stoi(
      s.Attrs[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(column - 1) * 2, 2), nullptr,
      16);
}
