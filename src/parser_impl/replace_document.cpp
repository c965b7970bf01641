#include "parser_impl/replace_document.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace dovrelle {

namespace {

DocxError persist_failed(int code) {
    return DocxError::temp_file("failed to persist temporary file: " +
                                std::error_code(code, std::generic_category()).message());
}

bool names_opened_file(const OpenedDocument& document, int folder, const char* name) {
    struct stat st {};
    return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && stamp_of(st) == document.stamp;
}

}  // namespace

DocxResult<void> replace_document(TempFile& temp, const OpenedDocument& document) {
    if (auto unchanged = check_document_unchanged(document); !unchanged) {
        return unchanged;
    }
    const int folder = temp.folder();
    const std::string temp_name = temp.name();
    const char* name = document.name.c_str();

    // Another program may still rename its own version onto the name between that check and a
    // plain rename, and lose it. Exchanging the two names instead leaves whatever the name held
    // under the temporary name, where it can be looked at: the opened file is removed as the
    // rename would have removed it, anything else is put back.
    if (::renameat2(folder, temp_name.c_str(), folder, name, RENAME_EXCHANGE) == 0) {
        if (names_opened_file(document, folder, temp_name.c_str())) {
            ::unlinkat(folder, temp_name.c_str(), 0);
            temp.disown();
            return {};
        }
        if (::renameat2(folder, temp_name.c_str(), folder, name, RENAME_EXCHANGE) != 0) {
            // The other version stays under the temporary name rather than being removed with it.
            temp.disown();
            return std::unexpected(
                DocxError::io("the document was changed by another program during the save; its "
                              "version is kept as " +
                              temp.path().string()));
        }
        return std::unexpected(changed_during_save());
    }
    const int exchange_error = errno;
    if (exchange_error == ENOENT) {
        return std::unexpected(changed_during_save());  // the name was taken away meanwhile
    }
    // File systems without the exchange get the plain rename after the check above.
    if (exchange_error != EINVAL && exchange_error != ENOSYS) {
        return std::unexpected(persist_failed(exchange_error));
    }
    if (::renameat(folder, temp_name.c_str(), folder, name) != 0) {
        return std::unexpected(persist_failed(errno));
    }
    temp.disown();
    return {};
}

}  // namespace dovrelle
