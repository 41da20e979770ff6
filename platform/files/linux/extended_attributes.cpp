// Through the xattr calls, which carry POSIX ACLs too. Lists and values are at most 64 KiB each
// (the kernel's own limits), so each is read into one buffer of that size.
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/posix/system_files.h"

namespace lw {

namespace {
constexpr std::size_t maxXattrBytes = 64 * 1024;

bool noAttributesHere(int error) { return error == ENOTSUP || error == ENOSYS; }

// The attribute names of the file; empty where its file system keeps none; nothing with errno.
std::optional<std::vector<std::string>> namesOf(int fd) {
  std::string list(maxXattrBytes, '\0');
  ssize_t n = flistxattr(fd, list.data(), list.size());
  if (n < 0) return noAttributesHere(errno) ? std::optional(std::vector<std::string>{}) : std::nullopt;
  std::vector<std::string> names;
  for (std::size_t at = 0; at < std::size_t(n);) {
    std::string name(list.c_str() + at);
    at += name.size() + 1;
    names.push_back(std::move(name));
  }
  return names;
}

std::optional<std::string> valueOf(int fd, const std::string& name) {
  std::string value(maxXattrBytes, '\0');
  ssize_t n = fgetxattr(fd, name.c_str(), value.data(), value.size());
  if (n < 0) return std::nullopt;
  value.resize(std::size_t(n));
  return value;
}
}  // namespace

bool copyExtendedAttributes(int from, int to) {
  std::optional<std::vector<std::string>> wanted = namesOf(from), present = namesOf(to);
  if (!wanted || !present) return false;
  for (const std::string& name : wanted.value()) {
    std::optional<std::string> value = valueOf(from, name);
    if (!value) {
      if (errno == ENODATA) continue;  // gone since it was listed
      return false;
    }
    // One the new file has already (a security label given by the same policy) needs no right to set.
    if (valueOf(to, name) == value) continue;
    if (fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  // Inherited from the directory (a default ACL) but not on the old file: a failure to drop one is
  // no failure to keep what the old file had.
  for (const std::string& name : present.value()) {
    if (std::find(wanted->begin(), wanted->end(), name) == wanted->end()) fremovexattr(to, name.c_str());
  }
  return true;
}

}  // namespace lw
