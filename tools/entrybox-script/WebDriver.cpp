/*
 * Runs web-platform scripts from the command line by starting Node on a driver script and talking
 * to it over two pipes, one request and one answer per script file. RunWebFiles checks that the
 * web build exists, starts one Driver for every file, sends each file's bytes, echoes what comes
 * back and merges the statuses. Run needs Started to be true. The destructor closes the request
 * pipe before waiting for the child, so the driver sees end of input and can exit.
 */
#include "WebDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "Runner.h"

#ifndef ENTRYBOX_SOURCE_DIR
// Without a defined source tree, the build folder and driver script are looked up from the working
// directory.
#define ENTRYBOX_SOURCE_DIR "."
#endif

namespace entrybox::script {

namespace {

// The Node driver as a child process: requests on its standard input, answers on its
// standard output. Each request is "run|check PATHBYTES TEXTBYTES\n" then the path and
// the script; each answer "STATUS OUTBYTES ERRBYTES\n" then the output and the errors.
class Driver {
 public:
  Driver(const std::string& script, const std::string& build) {
    int in[2];
    int out[2];
    // On a failed pipe, pid stays -1 and both streams stay null, so Started reports false and the
    // destructor waits for nothing.
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid = ::fork();
    // In the child, standard input becomes the read end of `in` and standard output the write end
    // of `out`. All four original descriptors are closed, so the parent's close of its write end
    // is the child's only end of input.
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      ::execlp("node", "node", script.c_str(), build.c_str(), static_cast<char*>(nullptr));
      // Reached only when execlp fails. _exit skips the atexit handlers and stdio buffers copied
      // from the parent.
      std::fprintf(stderr, "entrybox-script: cannot run node: %s\n", std::strerror(errno));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // A failed fork leaves the parent's ends open, so they are closed here and Started stays
    // false.
    if (pid < 0) {
      ::close(in[1]);
      ::close(out[0]);
      return;
    }
    // A driver that dies must not end this process with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // FILE streams let Run write and parse the text headers with fprintf and fscanf.
    toDriver = ::fdopen(in[1], "w");
    fromDriver = ::fdopen(out[0], "r");
  }
  ~Driver() {
    if (toDriver != nullptr) std::fclose(toDriver);  // end of input: the driver quits
    if (fromDriver != nullptr) std::fclose(fromDriver);
    if (pid > 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  bool Started() const { return toDriver != nullptr && fromDriver != nullptr; }

  /// Runs one script; false when the driver did not answer.
  bool Run(const std::string& path, const std::string& text, bool check, int& status,
           std::string& out, std::string& err) {
    // A 9-byte path and a 120-byte script give the header "check 9 120\n", followed by the raw
    // bytes with no separator. A failed write also shows up as a failed fflush.
    std::fprintf(toDriver, "%s %zu %zu\n", check ? "check" : "run", path.size(), text.size());
    std::fwrite(path.data(), 1, path.size(), toDriver);
    std::fwrite(text.data(), 1, text.size(), toDriver);
    if (std::fflush(toDriver) != 0) return false;
    size_t outBytes = 0;
    size_t errBytes = 0;
    if (std::fscanf(fromDriver, "%d %zu %zu", &status, &outBytes, &errBytes) != 3) return false;
    // fscanf stops after the last digit, so the single newline that ends the header is consumed
    // here before the exact byte counts are read.
    if (std::fgetc(fromDriver) != '\n') return false;
    out.assign(outBytes, '\0');
    err.assign(errBytes, '\0');
    return std::fread(out.data(), 1, outBytes, fromDriver) == outBytes &&
           std::fread(err.data(), 1, errBytes, fromDriver) == errBytes;
  }

 private:
  pid_t pid = -1;
  FILE* toDriver = nullptr;
  FILE* fromDriver = nullptr;
};

}  // namespace

int RunWebFiles(const std::vector<std::string>& files, bool check, std::ostream& out,
                std::ostream& err) {
  const char* fromEnvironment = std::getenv("ENTRYBOX_WEB_BUILD");
  const std::string build = fromEnvironment != nullptr && *fromEnvironment != '\0'
                                ? fromEnvironment
                                : std::string(ENTRYBOX_SOURCE_DIR) + "/build-web";
  if (!std::ifstream(build + "/entrybox-script.js")) {
    err << "entrybox-script: no web build in " << build
        << " (scripts/web.sh build makes it; ENTRYBOX_WEB_BUILD names another folder)\n";
    return 2;
  }
  Driver driver(std::string(ENTRYBOX_SOURCE_DIR) + "/web/script-driver.mjs", build);
  if (!driver.Started()) {
    err << "entrybox-script: cannot start the web driver\n";
    return 2;
  }
  // Statuses skipped, 0 and 1 give 1. Only skipped statuses give kSkipped, and so does an empty
  // file list. A file that cannot be opened counts as 2 and as not skipped.
  int worst = 0;
  bool allSkipped = true;
  for (const std::string& path : files) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      err << path << ": cannot open\n";
      worst = std::max(worst, 2);
      allSkipped = false;
      continue;
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    int status = 0;
    std::string printed;
    std::string errors;
    // One missing answer ends the whole run, and the remaining files are not sent.
    if (!driver.Run(path, text, check, status, printed, errors)) {
      err << "entrybox-script: the web driver stopped answering (see its messages above)\n";
      return 2;
    }
    // Flushing keeps this output ordered with what the driver prints to the shared standard error.
    out << printed << std::flush;
    err << errors << std::flush;
    // A skipped script neither raises worst nor clears allSkipped.
    if (status == kSkipped) continue;
    allSkipped = false;
    worst = std::max(worst, status);
  }
  return allSkipped ? kSkipped : worst;
}

}  // namespace entrybox::script
