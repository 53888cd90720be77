// packages_e2e_test.cpp — tools/packages, which make runs before every build: the missing
// Debian packages are installed with apt-get (through sudo when not root), and when that
// cannot be done one message names them. dpkg-query, id, sudo and apt-get are stand-ins.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::readFile;
using e2e::shellQuote;
using e2e::TempFolder;

class PackagesE2E : public ::testing::Test {
 protected:
  // A stand-in command in the folder that is the whole PATH.
  void tool(const std::string& name, const std::string& body) {
    std::string path = bin.file(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  // dpkg-query knows every package but tmux and libgtest-dev; the user is uid.
  void machine(int uid) {
    tool("dpkg-query",
         "for p; do :; done\n"
         "case \"$p\" in tmux|libgtest-dev) exit 1;; esac\n"
         "printf 'install ok installed'");
    tool("id", "echo " + std::to_string(uid));
    tool("apt-get", "echo \"apt-get $*\" >> " + shellQuote(log.file("calls")));
    fs::create_symlink("/usr/bin/env", bin.file("env"));
  }

  int run() {
    std::string command = "env PATH=" + shellQuote(bin.path()) + " /bin/bash " +
                          shellQuote(GQ_SOURCE_DIR "/tools/packages") + " >" +
                          shellQuote(log.file("out")) + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder bin;
  TempFolder log;
};

TEST_F(PackagesE2E, RootInstallsWhatIsMissing) {
  machine(0);
  EXPECT_EQ(run(), 0) << readFile(log.file("out"));
  EXPECT_EQ(readFile(log.file("calls")),
            "apt-get update\n"
            "apt-get install -y --no-install-recommends libgtest-dev tmux\n");
}

TEST_F(PackagesE2E, OtherUsersInstallThroughSudo) {
  machine(1000);
  tool("sudo", "echo sudo >> " + shellQuote(log.file("calls")) + "; exec \"$@\"");
  EXPECT_EQ(run(), 0) << readFile(log.file("out"));
  EXPECT_EQ(readFile(log.file("calls")),
            "sudo\napt-get update\nsudo\n"
            "apt-get install -y --no-install-recommends libgtest-dev tmux\n");
}

TEST_F(PackagesE2E, WithoutSudoOneMessageNamesThePackages) {
  machine(1000);
  EXPECT_EQ(run(), 1);
  std::string out = readFile(log.file("out"));
  EXPECT_NE(out.find("not installed: libgtest-dev tmux"), std::string::npos) << out;
  EXPECT_NE(out.find("sudo apt-get install libgtest-dev tmux"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(log.file("calls")));
}

TEST_F(PackagesE2E, AFailedInstallNamesThePackages) {
  machine(0);
  tool("apt-get", "exit 100");
  EXPECT_EQ(run(), 1);
  EXPECT_NE(readFile(log.file("out")).find("not installed: libgtest-dev tmux"),
            std::string::npos);
}

TEST_F(PackagesE2E, NothingToDoWhenEverythingIsThere) {
  tool("dpkg-query", "printf 'install ok installed'");
  tool("id", "echo 1000");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(readFile(log.file("out")), "");
}

}  // namespace
