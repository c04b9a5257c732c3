// Form files: the entry points, which turn what the writer, the tree builder and the
// reader report into FormFileError naming the file; and loading from a path.
#include "entrybox/forms/FormFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "entrybox/forms/detail/FormReader.h"
#include "entrybox/forms/detail/FormRules.h"
#include "entrybox/forms/detail/FormTree.h"
#include "entrybox/forms/detail/FormWriter.h"

namespace entrybox {

using formfile::detail::Failure;
using formfile::detail::Printable;
using formfile::detail::Quoted;
using formfile::detail::SystemMessage;

// The base gets its description from the parameters before they are moved into the members,
// because the base is initialized first.
FormFileError::FormFileError(std::string file, std::string place, std::string reason)
    : Error(errors::kLibrary, Describe(file, place, reason)),
      file(std::move(file)),
      place(std::move(place)),
      reason(std::move(reason)) {}

std::string FormFileError::Describe(std::string_view file, std::string_view place,
                                    std::string_view reason) {
  // A part left empty drops its segment: ("", "", "bad") gives "form file: bad". The file and
  // place are escaped; the reason is appended as given.
  std::string out = "form file";
  if (!file.empty()) out += " " + Quoted(file);
  if (!place.empty()) out += ": " + Printable(place);
  return out + ": " + std::string(reason);
}

std::string FormToText(const FormModel& form, const std::string& file) {
  try {
    return formfile::detail::WriteForm(form);
  } catch (const Failure& f) {
    // Failures of the writer carry a place and a reason, and the reason gets the "cannot save: "
    // prefix.
    throw FormFileError(file, f.place, "cannot save: " + f.reason);
  }
}

FormModel FormFromText(std::string_view bytes, const std::string& file) {
  try {
    // The size is checked here too, so text handed in directly meets the same limit as a loaded
    // file. The Failure with no place is caught below like the others.
    if (bytes.size() > formfile::kMaxFileBytes) {
      throw Failure{"", "larger than " + std::to_string(formfile::kMaxFileBytes) + " bytes"};
    }
    // Any Failure from parsing or reading becomes a FormFileError that names the file.
    return formfile::detail::ReadForm(formfile::detail::ParseTree(bytes));
  } catch (const Failure& f) {
    throw FormFileError(file, f.place, f.reason);
  }
}

FormModel LoadForm(const std::filesystem::path& path) {
  const std::string file = path.string();
  // Non-blocking, so that a FIFO cannot hang the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // errno is saved at once, before building the message can change it.
    const int error = errno;
    throw FormFileError(file, "", "cannot open: " + SystemMessage(error));
  }
  // The descriptor is closed on every way out, each throw below and the return included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    throw FormFileError(file, "", "cannot open: " + SystemMessage(error));
  }
  // Directories, FIFOs and devices are refused here.
  if (!S_ISREG(info.st_mode)) throw FormFileError(file, "", "not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(formfile::kMaxFileBytes) + " bytes";
  if (static_cast<uintmax_t>(info.st_size) > formfile::kMaxFileBytes) {
    throw FormFileError(file, "", tooLarge);
  }
  // Read to the end but never past the limit: the file may have grown since fstat.
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // errno is read straight after read, since later calls may change it.
    const int error = errno;
    // An interrupted read is simply retried.
    if (n < 0 && error == EINTR) continue;
    if (n < 0) throw FormFileError(file, "", "cannot read: " + SystemMessage(error));
    if (n == 0) break;
    // The check comes before appending, so the string never holds more than kMaxFileBytes.
    if (bytes.size() + static_cast<size_t>(n) > formfile::kMaxFileBytes) {
      throw FormFileError(file, "", tooLarge);
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return FormFromText(bytes, file);
}

}  // namespace entrybox
