// The archive's output buffer against a plain model of a file: whatever mix of writes and seeks
// libzip makes, the file ends up holding exactly what unbuffered writes would have left.
#include "parser_impl/buffered_file_writer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle {
namespace {

// What lseek + write would do to a file's bytes.
struct FileModel {
    std::string bytes;
    std::size_t position = 0;

    void write(const std::string& piece) {
        if (bytes.size() < position + piece.size()) {
            bytes.resize(position + piece.size(), '\0');
        }
        bytes.replace(position, piece.size(), piece);
        position += piece.size();
    }
};

TEST(BufferedFileWriter, AnyMixOfWritesAndSeeksLeavesWhatDirectWritesWould) {
    for (const std::size_t capacity : {1U, 7U, 64U, 4096U}) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            test::TempDir dir;
            const auto path = dir / "out.bin";
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
            ASSERT_GE(fd, 0);
            BufferedFileWriter writer(fd, capacity);
            FileModel model;
            std::mt19937 rng(seed);
            for (int step = 0; step < 200; ++step) {
                const auto choice = rng() % 10;
                if (choice < 6) {
                    std::string piece(rng() % (2 * capacity + 3), '\0');
                    for (char& c : piece) {
                        c = static_cast<char>('a' + rng() % 26);
                    }
                    ASSERT_FALSE(writer.write(piece));
                    model.write(piece);
                } else if (choice < 8) {
                    // A header rewrite: back to an earlier offset.
                    const std::size_t at = model.bytes.empty() ? 0 : rng() % (model.bytes.size() + 1);
                    ASSERT_FALSE(writer.seek(static_cast<std::int64_t>(at), SEEK_SET));
                    model.position = at;
                } else if (choice < 9) {
                    ASSERT_FALSE(writer.seek(0, SEEK_END));
                    model.position = model.bytes.size();
                } else {
                    ASSERT_FALSE(writer.flush());
                }
                ASSERT_EQ(writer.tell(), model.position) << "capacity " << capacity << " seed " << seed;
            }
            ASSERT_FALSE(writer.flush());
            ::close(fd);
            EXPECT_EQ(test::read_file(path), model.bytes) << "capacity " << capacity << " seed " << seed;
        }
    }
}

TEST(BufferedFileWriter, SeekBeforeTheStartIsRefusedAndTruncateEmptiesTheFile) {
    test::TempDir dir;
    const auto path = dir / "out.bin";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    BufferedFileWriter writer(fd, 16);
    ASSERT_FALSE(writer.write(std::string(40, 'x')));
    EXPECT_EQ(writer.seek(-41, SEEK_CUR), std::errc::invalid_argument);
    ASSERT_FALSE(writer.truncate());
    ASSERT_FALSE(writer.write(std::string("ok")));
    ASSERT_FALSE(writer.flush());
    ::close(fd);
    EXPECT_EQ(test::read_file(path), "ok");
}

}  // namespace
}  // namespace dovrelle
