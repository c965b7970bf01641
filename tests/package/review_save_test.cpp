// Saving: what the rewritten entries carry regardless of the machine's settings, and how a
// damaged entry is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "core/save.hpp"
#include "package/package_inspect.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;

const std::string k_core = test::core_xml("<dc:title>Old</dc:title>");
const std::string k_app = test::app_xml("<Company>Old Co</Company>");

// Sets TZ for the lifetime of the object and puts the previous value back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

std::uint16_t u16_at(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The DOS date and time of the first local header, read as a calendar time with no zone.
std::int64_t first_entry_time(const std::string& archive) {
    const std::uint16_t time = u16_at(archive, 10);
    const std::uint16_t date = u16_at(archive, 12);
    const std::chrono::year_month_day day{std::chrono::year{1980 + (date >> 9)},
                                          std::chrono::month{static_cast<unsigned>((date >> 5) & 0x0F)},
                                          std::chrono::day{static_cast<unsigned>(date & 0x1F)}};
    const auto seconds = std::chrono::sys_days{day}.time_since_epoch() + std::chrono::hours{time >> 11} +
                         std::chrono::minutes{(time >> 5) & 0x3F} + std::chrono::seconds{(time & 0x1F) * 2};
    return std::chrono::duration_cast<std::chrono::seconds>(seconds).count();
}

std::int64_t utc_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(ReviewSave, EntryTimesAreTheCurrentUtcTimeWhateverTheLocalZone) {
    // Eight hours east of Greenwich: a local-time stamp would be eight hours off.
    const ScopedTimeZone zone("XXX-8");
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    test::docx_package(DocxParts{k_core, k_app, std::nullopt}).write(doc);
    const std::int64_t before = utc_now();
    ASSERT_TRUE(save_document(doc, MetadataUpdate{}, SaveOptions{}).has_value());
    const std::int64_t after = utc_now();
    const std::int64_t stamped = first_entry_time(test::read_file(doc));
    // DOS times count in steps of two seconds.
    EXPECT_GE(stamped, before - 2);
    EXPECT_LE(stamped, after + 2);
}

// Content that turns out damaged while it is copied is a failed copy (Io), not a failure to open
// the entry or to finish the archive (Zip); the document stays as it was either way.
TEST(ReviewSave, EntryDamagedWhileCopiedIsAnIoFailure) {
    for (const test::ZipMethod method :
         {test::ZipMethod::Stored, test::ZipMethod::Bzip2, test::ZipMethod::Zstd}) {
        test::TempDir dir;
        const auto doc = dir / "doc.docx";
        test::ZipEntrySpec damaged;
        damaged.name = "word/media/blob.bin";
        damaged.content = std::string(5000, 'x') + "tail";
        damaged.method = method;
        damaged.bad_crc = true;
        test::docx_package(DocxParts{k_core, k_app, std::nullopt}).add(damaged).write(doc);
        const std::string original = test::read_file(doc);

        MetadataUpdate update;
        update.core.emplace().title = "New";
        auto saved = save_document(doc, update, SaveOptions{});
        ASSERT_FALSE(saved.has_value());
        ASSERT_TRUE(saved.error().docx().has_value());
        EXPECT_EQ(saved.error().docx()->kind(), DocxErrorKind::Io) << saved.error().text();
        EXPECT_TRUE(saved.error().text().starts_with("IO error: ")) << saved.error().text();
        EXPECT_EQ(test::read_file(doc), original);
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
    }
}

}  // namespace
}  // namespace dovrelle
