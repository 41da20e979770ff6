// Where a plain file name of the program's directory leads: its links followed only within the
// directory, and as the kernel's protected-symlinks rule would let them be followed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace lw {

// Why a link of another user in a shared folder is not followed.
inline constexpr std::string_view strangersLink =
    "it is a link of another user in a folder that all may write (sticky): such a link is not followed";

// Whether a user may follow the link of status `link` in the folder of status `folder`, as the
// protected-symlinks rule has it: always outside a sticky folder that all may write; inside one
// only a link of the user or of the folder's owner.
bool mayFollow(const FileStatus& link, const std::optional<FileStatus>& folder);

// The path a name reaches, or why it reaches none.
struct LinkTarget {
  std::optional<std::string> path;
  std::string refusal;  // when there is no path
};

// The file that `name` reaches in `directory`: a path in it that is no link (possibly missing).
// Links are followed while each leads to a name of the same directory, never when it leads out;
// in a folder that all may write and that has the sticky bit (a shared one, as /tmp is), only a
// link of the user or of the folder's owner is followed. A loop, or a name that is not plain, is
// refused with what it is.
LinkTarget targetInside(const std::string& directory, std::string_view name);

}  // namespace lw
