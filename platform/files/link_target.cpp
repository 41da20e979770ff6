/*
 * Follows a chain of links from a plain name, one hop at a time, to a path in the same directory
 * that is not a link. For each link, targetInside asks mayFollow, reads the link's text and has
 * nameLinkedTo reduce it to a bare name, which becomes the next one to look at. A refusal comes
 * back as text in LinkTarget, with no path.
 */
#include "platform/files/link_target.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/files/file_system.h"

namespace lw {

namespace {
constexpr int maxLinkHops = 40;  // as the kernel's limit
constexpr mode_t stickyBit = 01000, writableByAll = 0002;
constexpr std::string_view notPlain = "not a plain file name";
constexpr std::string_view leadsOut = "a link leads out of the directory";
constexpr std::string_view loops = "its links loop: one leads back to a link before it";

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), fitsPlainName);
}

LinkTarget refused(std::string_view why) { return {std::nullopt, std::string(why)}; }

// The name in `directory` that the link's text names; nothing with the refusal when it leads out.
std::optional<std::string> nameLinkedTo(const std::string& directory, std::string link, std::string& refusal) {
  refusal = leadsOut;
  if (link.empty()) return std::nullopt;
  std::size_t slash = link.rfind('/');
  if (slash == std::string::npos) return link;
  // For "/x" the slash is at 0 and the parent stays "/"; for "../d/x" it is "../d", taken from the
  // directory that holds the link.
  std::string parent = link.substr(0, slash == 0 ? 1 : slash);
  if (parent.front() != '/') parent = directory + "/" + parent;
  std::optional<std::string> at = canonicalPath(parent);
  // errno is read before the next canonicalPath, which may overwrite it.
  if (!at && errno == ELOOP) refusal = loops;
  std::optional<std::string> home = canonicalPath(directory);
  if (!at || !home || *at != *home) return std::nullopt;
  return link.substr(slash + 1);
}
}  // namespace

bool mayFollow(const FileStatus& link, const std::optional<FileStatus>& folder) {
  const bool shared = folder && (folder->mode & stickyBit) != 0 && (folder->mode & writableByAll) != 0;
  return !shared || link.ours || link.owner == folder->owner;
}

LinkTarget targetInside(const std::string& directory, std::string_view name) {
  if (!isPlainName(name)) return refused(notPlain);
  const std::optional<FileStatus> folder = pathStatus(directory, Links::followed);
  std::vector<std::string> seen;
  std::string current(name);
  for (int hops = 0; hops < maxLinkHops; ++hops) {
    const std::string path = directory + "/" + current;
    std::optional<FileStatus> st = pathStatus(path, Links::taken);
    // A status that cannot be taken ends the walk too, so a missing file still yields its path.
    if (!st || st->kind != FileKind::link) return {path, {}};
    if (!mayFollow(*st, folder)) return refused(strangersLink);
    seen.push_back(current);
    std::optional<std::string> text = linkText(path);
    if (!text) return refused(errorText(errno));
    std::string refusal;
    std::optional<std::string> next = nameLinkedTo(directory, std::move(*text), refusal);
    if (!next) return refused(refusal);
    if (!isPlainName(*next)) return refused(leadsOut);
    // `seen` already holds the current name, so a link to itself is caught on the first hop.
    if (std::find(seen.begin(), seen.end(), *next) != seen.end()) return refused(loops);
    current = std::move(*next);
  }
  return refused(errorText(ELOOP));
}

}  // namespace lw
