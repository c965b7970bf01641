// Reads a package through the linked package layer: a file that does not exist must come back as
// an I/O error.
#include <cstdio>

#include "core/load.hpp"

int main() {
    const auto loaded = dovrelle::load_document("no-such-folder/missing.docx");
    if (loaded || !loaded.error().docx() || loaded.error().docx()->kind() != dovrelle::DocxErrorKind::Io) {
        std::fputs("a missing file did not fail with an I/O error\n", stderr);
        return 1;
    }
    std::printf("%s\n", loaded.error().text().c_str());
    return 0;
}
