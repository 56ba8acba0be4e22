// Printing to a real CUPS queue: a private scheduler of the test's own (its own folders, listening on a socket in a
// temporary folder) with a queue whose device writes each job to a file; the print command delivers the document
// there. Skipped, with the reason, where the scheduler is not installed or cannot run.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "PrintFixture.h"
#include "Tools.h"
#include "platform/testing/PlatformTest.h"

namespace {

using printing_test::FindProgram;
using printing_test::MissingTool;
using printing_test::RunTool;

constexpr char kQueue[] = "orvtest";
// The queue's device: a backend that writes the job to the file its device URI names (with the job's title beside
// it), and names itself when asked for its devices.
constexpr char kBackend[] =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct orvfile \"Unknown\" \"Test file device\"'; exit 0; fi\n"
    "out=\"${DEVICE_URI#orvfile:}\"\n"
    "printf '%s' \"$3\" > \"$out.title\"\n"
    "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n";

bool WriteFile(const std::string& path, const std::string& text, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) return false;
  }
  return chmod(path.c_str(), mode) == 0;
}

std::string Tail(const std::string& path, size_t lines) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("E ", 0) == 0) all.push_back(line);
  std::string text;
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) text += all[i] + "\n";
  return text;
}

// A scheduler started for one test and stopped (with any job it runs) when the object goes.
class PrivateCups {
 public:
  ~PrivateCups() { Stop(); }

  // Empty when the scheduler runs and answers; otherwise why not.
  std::string Start() {
    const std::string cupsd = FindProgram("cupsd").empty() ? FindProgram("/usr/sbin/cupsd") : FindProgram("cupsd");
    if (cupsd.empty()) return "cupsd is not installed (package cups-daemon)";
    for (const char* tool : {"lpadmin", "lpstat", "lp"})
      if (FindProgram(tool).empty() && FindProgram(std::string("/usr/sbin/") + tool).empty())
        return std::string(tool) + " is not installed (package cups-client)";
    const std::string systemBin = "/usr/lib/cups";
    if (access((systemBin + "/daemon/cups-exec").c_str(), X_OK) != 0) return "no " + systemBin + "/daemon/cups-exec";

    root_ = orv::testing::MakeTemporaryFolder("orv-cups");
    if (root_.empty()) return "no temporary folder";
    chmod(root_.c_str(), 0755);
    for (const char* folder : {"spool", "cache", "state", "log", "out", "bin", "bin/backend"})
      if (mkdir((root_ + "/" + folder).c_str(), 0755) != 0) return std::string("cannot make ") + folder;
    chmod((root_ + "/spool").c_str(), 0777);
    chmod((root_ + "/out").c_str(), 0777);
    // The scheduler's programs are the system's, but for the backends, which are the test's device alone.
    if (symlink((systemBin + "/daemon").c_str(), (root_ + "/bin/daemon").c_str()) != 0) return "cannot link daemon";
    if (!WriteFile(root_ + "/bin/backend/orvfile", kBackend, 0700)) return "cannot write the backend";
    socket_ = root_ + "/cups.sock";
    const std::string conf = "Listen " + socket_ +
                             "\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n";
    const std::string files = "FileDevice Yes\nServerRoot " + root_ + "\nStateDir " + root_ + "/state\nCacheDir " +
                              root_ + "/cache\nRequestRoot " + root_ + "/spool\nTempDir " + root_ +
                              "/spool\nServerBin " + root_ + "/bin\nDataDir /usr/share/cups\nAccessLog " + root_ +
                              "/log/access_log\nErrorLog " + root_ + "/log/error_log\nPageLog " + root_ +
                              "/log/page_log\n";
    if (!WriteFile(root_ + "/cupsd.conf", conf, 0644) || !WriteFile(root_ + "/cups-files.conf", files, 0644))
      return "cannot write the configuration";

    std::vector<std::string> args = {cupsd, "-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = 0;
      return "cupsd could not be started";
    }
    const char* old = std::getenv("CUPS_SERVER");
    savedServer_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    // Up within ten seconds, or not at all.
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return "cupsd stopped at once: " + Tail(root_ + "/log/error_log", 3);
      }
      if (access(socket_.c_str(), F_OK) == 0) {
        auto answer = RunTool({"lpstat", "-r"}, 5);
        if (answer && answer->find("scheduler is running") != std::string::npos) return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "cupsd did not answer within 10 s: " + Tail(root_ + "/log/error_log", 3);
  }

  // A queue whose jobs land in out/<queue>.pdf, made the default.
  std::string AddQueue(const std::string& queue) {
    const std::string device = "orvfile:" + Output(queue);
    if (!RunTool({"lpadmin", "-p", queue, "-v", device, "-m", "raw", "-E"}))
      return "the scheduler refused a raw queue: " + Tail(root_ + "/log/error_log", 3);
    if (!RunTool({"lpadmin", "-d", queue})) return "the queue could not become the default";
    return {};
  }
  std::string Output(const std::string& queue) const { return root_ + "/out/" + queue + ".pdf"; }
  std::string Log() const { return Tail(root_ + "/log/error_log", 10); }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      bool ended = false;
      for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!ended) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
      }
      pid_ = 0;
    }
    if (savedServer_)
      setenv("CUPS_SERVER", savedServer_->c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
    savedServer_.reset();
    if (!root_.empty()) orv::testing::RemoveFolderTree(root_);
    root_.clear();
  }

 private:
  std::string root_;
  std::string socket_;
  pid_t pid_ = 0;
  std::optional<std::string> savedServer_;
};

class CupsServer : public PrintFixture {
 protected:
  void TearDown() override {
    cups_.Stop();
    PrintFixture::TearDown();
  }
  PrivateCups cups_;
};

TEST_F(CupsServer, ThePrintCommandDeliversTheDocumentToTheDefaultQueue) {
  const std::string why = cups_.Start();
  if (!why.empty()) return MissingTool("no CUPS scheduler can run here: " + why);
  const std::string refused = cups_.AddQueue(kQueue);
  if (!refused.empty()) return MissingTool(refused);

  // The system's printers: the private queue first (the default), then printing to a PDF file.
  orv::platform::SetPrinterSource(orv::platform::CupsPrinters);
  const auto printers = orv::platform::ListPrinters();
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0].name, kQueue);
  EXPECT_EQ(printers[1].name, orv::platform::kPdfPrinterName);

  // Printed directly on the default printer: no dialog, no file name, straight to the queue.
  Command(ID_FILE_PRINT_DIRECT);
  const std::vector<std::string> expected = {"prepare direct", "begin", "print 1", "print 2", "end"};
  EXPECT_EQ(view_.calls, expected);
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());

  const std::string out = cups_.Output(kQueue);
  for (int i = 0; i < 200 && access(out.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(access(out.c_str(), F_OK), 0) << "the job did not arrive within 20 s\n" << cups_.Log();
  std::ifstream job(out, std::ios::binary);
  std::string head(5, '\0');
  job.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  std::ifstream titleFile(out + ".title");
  std::stringstream title;
  title << titleFile.rdbuf();
  EXPECT_EQ(title.str(), "Kat plan\xC4\xB1");  // the document's title, in UTF-8
  if (!FindProgram("pdfinfo").empty() || orv::testing::UnderCi()) {
    auto info = RunTool({"pdfinfo", out});
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  }
  // The queue counts the job as done; no spooled copy stays with the program.
  auto done = RunTool({"lpstat", "-W", "completed", "-o", kQueue});
  ASSERT_TRUE(done);
  EXPECT_NE(done->find(std::string(kQueue) + "-"), std::string::npos) << *done;
  EXPECT_TRUE(Files().empty());
}

}  // namespace
