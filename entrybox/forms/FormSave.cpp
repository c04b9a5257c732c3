// The crash-safe save of form files: a temporary file in the target's folder, flushed,
// then renamed over the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "entrybox/forms/FormFile.h"
#include "entrybox/forms/detail/FormRules.h"

namespace entrybox {

namespace {

using formfile::detail::Quoted;
using formfile::detail::SystemMessage;

// Closes and removes a temporary file unless the save went through.
class TemporaryFile {
 public:
  TemporaryFile(SaveSteps& steps, std::string path, int fd)
      : steps(steps), path(std::move(path)), fd(fd) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd >= 0) steps.Close(fd);
    if (!kept) ::unlink(path.c_str());
  }
  int Fd() const { return fd; }
  // The descriptor is gone after a close, whatever close returned.
  int Close() {
    const int result = steps.Close(fd);
    fd = -1;
    return result;
  }
  void Keep() { kept = true; }
  const std::string& Path() const { return path; }

 private:
  SaveSteps& steps;
  std::string path;
  int fd;
  bool kept = false;
};

std::string RandomSuffix() {
  std::random_device device;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%08x%08x", device(), device());
  return buf;
}

}  // namespace

int SaveSteps::Open(const char* path, int flags, int mode) {
  return ::open(path, flags, mode);
}
std::ptrdiff_t SaveSteps::Write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int SaveSteps::Sync(int fd) {
  return ::fsync(fd);
}
int SaveSteps::Close(int fd) {
  return ::close(fd);
}
int SaveSteps::Rename(const char* from, const char* to) {
  return ::rename(from, to);
}

void SaveForm(const std::filesystem::path& path, const FormModel& form) {
  SaveSteps steps;
  SaveForm(path, form, steps);
}

void SaveForm(const std::filesystem::path& path, const FormModel& form, SaveSteps& steps) {
  namespace fs = std::filesystem;
  const std::string file = path.string();
  const std::string text = FormToText(form, file);

  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(path, ec)) {
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target = resolved;
  }
  struct stat previous {};
  const bool existed = ::stat(target.c_str(), &previous) == 0;
  const std::string unchanged =
      existed ? "; the previous file is unchanged" : "; no file was written";
  const auto fail = [&](const std::string& what, int error) {
    throw FormFileError(file, "", "cannot save: " + what + ": " + SystemMessage(error) + unchanged);
  };

  // The temporary file must lie in the target's folder: rename replaces atomically only
  // within one file system.
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = (folder / ("." + target.filename().string() + "." + RandomSuffix() + ".tmp"));
    fd = steps.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int error = errno;
    if (fd < 0 && (error != EEXIST || attempt >= 100)) {
      fail("cannot create a temporary file in its folder", error);
    }
  }
  TemporaryFile temp(steps, temporary, fd);
  // A form replaced in place keeps who may read it; failing to copy the bits costs nothing
  // worth refusing the save for.
  if (existed && S_ISREG(previous.st_mode)) (void)::fchmod(fd, previous.st_mode & 0777);

  size_t done = 0;
  while (done < text.size()) {
    const size_t chunk = std::min<size_t>(text.size() - done, 1u << 16);
    const std::ptrdiff_t written = steps.Write(fd, text.data() + done, chunk);
    const int error = errno;
    if (written < 0 && error == EINTR) continue;
    if (written < 0) fail("writing failed", error);
    // A write that makes no progress would loop for ever; a full disk is the usual cause.
    if (written == 0) fail("writing failed", ENOSPC);
    done += static_cast<size_t>(written);
  }
  if (steps.Sync(fd) != 0) {
    const int error = errno;
    fail("flushing to the disk failed", error);
  }
  if (temp.Close() != 0) {
    const int error = errno;
    fail("closing failed", error);
  }
  if (steps.Rename(temp.Path().c_str(), target.c_str()) != 0) {
    const int error = errno;
    fail(target == path ? std::string("cannot replace the file")
                        : "cannot replace " + Quoted(target.string()) + ", where the link points",
         error);
  }
  temp.Keep();
  // Make the rename itself durable. The new file is in place by now, so a folder that
  // cannot be flushed (some file systems refuse) is no reason to report a failure.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

}  // namespace entrybox
