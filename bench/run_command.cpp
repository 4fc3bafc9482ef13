#include "bench/run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

void ExecArgv(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

CommandResult RunCommand(const std::vector<std::string>& argv, bool keepStderr,
                         const std::string& workDir) {
  CommandResult result;
  int pipeEnds[2];
  if (argv.empty() || pipe(pipeEnds) != 0) {
    return result;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return result;
  }
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    if (!keepStderr) {
      dup2(null, STDERR_FILENO);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
      _exit(127);
    }
    ExecArgv(argv);
  }
  close(pipeEnds[1]);
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    result.Output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid) {
    result.Ran = WIFEXITED(status) && WEXITSTATUS(status) != 127;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}
