// The Debian package as CPack makes it with the project's settings from what
// this build tree installs: what it holds, that its dependencies cover the
// libraries the program loads, and that the program from the package runs.
// The package is made afresh into a temporary directory (under a second), so
// that it matches the tree under test; a .deb left by an earlier
// `make package` may be older than the sources. The files are installed, not
// built: CPack's own install step would rebuild whatever is out of date and
// replace programs that other tests are running at that moment.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Output {
  std::string Text;
  int Status = -1;
};

Output Shell(const std::string& command) {
  Output out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    return out;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.Text.append(buffer, n);
  }
  const int status = pclose(pipe);
  out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Directory(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) {
    s.pop_back();
  }
  return s;
}

bool Has(const char* tool) {
  return Shell(std::string("command -v ") + tool).Status == 0;
}

class DebianPackage : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Has("dpkg-deb") || !Has("cpack") || !Has("cmake")) {
      GTEST_SKIP() << "dpkg-deb, cmake or cpack is not installed";
    }
    // inside the build tree: /tmp may forbid running the packaged program
    std::string dir = Directory(HELP_FILE) + "/package-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    Dir = dir;
  }
  void TearDown() override {
    if (!Dir.empty()) {
      Shell("rm -rf '" + Dir + "'");
    }
  }

  std::string Dir;
};

TEST_F(DebianPackage, HoldsTheProgramItsHelpAndManualAndRuns) {
  const std::string build = Directory(HELP_FILE);
  const Output installed =
      Shell("cmake --install '" + build + "' --prefix '" + Dir + "/stage/usr'");
  ASSERT_EQ(installed.Status, 0) << installed.Text;
  const Output made =
      Shell("cd '" + Dir + "' && cpack -G DEB --config '" + build + "/CPackConfig.cmake' -B '" +
            Dir + "/out' -D CPACK_INSTALL_CMAKE_PROJECTS= -D 'CPACK_INSTALLED_DIRECTORIES=" + Dir +
            "/stage;/'");
  ASSERT_EQ(made.Status, 0) << made.Text;
  const Output found = Shell("ls '" + Dir + "'/out/*.deb");
  ASSERT_EQ(found.Status, 0) << found.Text;
  const std::string deb = Trimmed(found.Text);
  ASSERT_EQ(deb.find('\n'), std::string::npos) << "more than one package: " << deb;

  // Only these files, whatever directories lead to them.
  const Output list = Shell("dpkg-deb -c '" + deb + "' | awk '$1 !~ /^d/ {print $6}'");
  ASSERT_EQ(list.Status, 0) << list.Text;
  std::set<std::string> files;
  std::istringstream lines(list.Text);
  for (std::string line; std::getline(lines, line);) {
    files.insert(line.rfind("./", 0) == 0 ? line.substr(2) : line);
  }
  const bool manual = files.erase("usr/share/man/man1/tarvosen.1") +
                      files.erase("usr/share/man/man1/tarvosen.1.gz");
  EXPECT_TRUE(manual) << "no manual page";
  EXPECT_EQ(files.erase("usr/bin/tarvosen"), 1U) << "no program";
  EXPECT_EQ(files.erase("usr/share/tarvosen/SysHelp.Hlp"), 1U) << "no help file";
  for (auto i = files.begin(); i != files.end();) {
    i = i->rfind("usr/share/doc/tarvosen/", 0) == 0 ? files.erase(i) : std::next(i);
  }
  EXPECT_TRUE(files.empty()) << "unexpected file " << *files.begin();

  const std::string root = Dir + "/root";
  const Output extracted = Shell("dpkg-deb -x '" + deb + "' '" + root + "'");
  ASSERT_EQ(extracted.Status, 0) << extracted.Text;
  EXPECT_EQ(ReadWhole(root + "/usr/share/tarvosen/SysHelp.Hlp"), ReadWhole(HELP_FILE));
  struct stat program {};
  ASSERT_EQ(stat((root + "/usr/bin/tarvosen").c_str(), &program), 0);
  EXPECT_NE(program.st_mode & S_IXOTH, 0U) << "the program is not executable for everyone";

  const std::string version = Trimmed(Shell("dpkg-deb -f '" + deb + "' Version").Text);
  const Output ran = Shell("'" + root + "/usr/bin/tarvosen' --version");
  EXPECT_EQ(ran.Status, 0);
  EXPECT_EQ(ran.Text, "tarvosen " + version + "\n");
  if (Has("dpkg")) {
    EXPECT_EQ(Trimmed(Shell("dpkg-deb -f '" + deb + "' Architecture").Text),
              Trimmed(Shell("dpkg --print-architecture").Text));
  }

  // Every library the program loads comes from a package it depends on. A
  // sanitizer build loads the sanitizers' runtimes, which no real package needs.
  const Output needed =
      Shell("objdump -p '" + root + "/usr/bin/tarvosen' | awk '$1 == \"NEEDED\" {print $2}'");
  if (needed.Status != 0 || needed.Text.find("libasan") != std::string::npos || !Has("dpkg")) {
    return;
  }
  // A program linked statically loads no library and needs no package for one.
  if (Trimmed(needed.Text).empty()) {
    return;
  }
  const std::string depends = ", " + Trimmed(Shell("dpkg-deb -f '" + deb + "' Depends").Text) + ",";
  // With dpkg-shlibdeps at hand the C library comes with the version the
  // program's symbols need, so the package cannot install where it cannot run.
  if (Has("dpkg-shlibdeps")) {
    const std::string glibc = Trimmed(
        Shell("objdump -T '" + root +
              "/usr/bin/tarvosen' | grep -o 'GLIBC_[0-9.]*' | cut -c7- | sort -uV | tail -1")
            .Text);
    const size_t at = depends.find(", libc6 (>= ");
    ASSERT_NE(at, std::string::npos) << "libc6 without a version in " << depends;
    const size_t from = at + std::string(", libc6 (>= ").size();
    const std::string declared = depends.substr(from, depends.find(')', from) - from);
    EXPECT_EQ(Shell("dpkg --compare-versions '" + declared + "' ge '" + glibc + "'").Status, 0)
        << "libc6 (>= " << declared << ") but the program needs GLIBC_" << glibc;
  }
  std::istringstream libraries(needed.Text);
  for (std::string library; std::getline(libraries, library);) {
    // "libc6:amd64: /lib/x86_64-linux-gnu/libc.so.6", one line per path found
    const Output owners = Shell("dpkg -S '*/" + library + "'");
    bool covered = false;
    std::istringstream paths(owners.Text);
    for (std::string line; std::getline(paths, line);) {
      std::istringstream packages(line.substr(0, line.find(": ")));
      for (std::string package; std::getline(packages >> std::ws, package, ',');) {
        package = package.substr(0, package.find(':'));
        covered = covered || depends.find(", " + package + ",") != std::string::npos ||
                  depends.find(", " + package + " ") != std::string::npos;
      }
    }
    EXPECT_TRUE(covered) << library << " comes from no package that Depends (" << depends
                         << ") names:\n"
                         << owners.Text;
  }
}

} // namespace
