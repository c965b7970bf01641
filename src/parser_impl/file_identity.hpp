// Giving a new file the identity of the file it stands in for, as `cp -p` does, so that replacing
// a document (or copying it to a backup) changes nobody's access to it.
#pragma once

#include <system_error>

namespace dovrelle {

// Gives the file open as `to` the owner and group of the file open as `from` where the system lets
// this process set them (the owner only with the privilege to give files away, the group where the
// user belongs to it), its extended attributes (access control lists among them) where the file
// system takes them, and its permission bits. What cannot be kept is left as the new file has it;
// the errno of reading the source's status or of setting the permission bits.
[[nodiscard]] std::error_code copy_file_identity(int from, int to);

}  // namespace dovrelle
