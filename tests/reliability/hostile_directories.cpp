#include "reliability/hostile_directories.hpp"

#include <cstdint>
#include <string_view>

#include "reliability/raw_zip.hpp"
#include "support/docx_builder.hpp"

namespace dovrelle::test {

namespace {

constexpr std::size_t k_local_header_bytes = 30;
constexpr std::size_t k_end_record_bytes = 22;
const std::string k_blob_name = "word/media/blob.bin";

void put_le(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t le32_at(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    return value;
}

std::string end_record(std::uint64_t count, std::uint64_t size, std::uint64_t offset) {
    std::string end = "PK\x05\x06";
    put_le(end, 0, 4);  // disks
    put_le(end, count, 2);
    put_le(end, count, 2);
    put_le(end, size, 4);
    put_le(end, offset, 4);
    put_le(end, 0, 2);  // comment
    return end;
}

// The real core and app parts, then a stored blob with a bare local header every `step` bytes.
std::vector<RawEntry> parts_and_blob(std::size_t blob_bytes, std::size_t step) {
    // Where a record points into the blob: at one of those headers, and the bytes after it.
    std::string blob(blob_bytes, 'b');
    std::string header = "PK\x03\x04";
    header.resize(k_local_header_bytes, '\0');
    for (std::size_t at = 0; at + header.size() <= blob.size(); at += step) {
        blob.replace(at, header.size(), header);
    }
    return {
        stored_block_entry("docProps/core.xml", core_xml("<dc:title>Old</dc:title>")),
        stored_block_entry("docProps/app.xml", app_xml("<Pages>1</Pages>")),
        RawEntry{k_blob_name, 0, blob, crc_of(blob), static_cast<std::uint32_t>(blob.size())},
    };
}

// Where the stored bytes of entries[index] start in the package raw_zip writes of them.
std::size_t data_at(const std::vector<RawEntry>& entries, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < index; ++i) {
        at += k_local_header_bytes + entries[i].name.size() + entries[i].stream.size();
    }
    return at + k_local_header_bytes + entries[index].name.size();
}

// A byte within the first of the stored bytes of the real core part, which the package starts with.
constexpr std::size_t k_in_core_part = k_local_header_bytes + 17 + 100;

const char* property_name(std::size_t i, bool mixed) {
    static constexpr const char* k_names[] = {"docProps/core.xml", "docProps/app.xml", "docProps/custom.xml"};
    return k_names[mixed ? i % 3 : 0];
}

// `records` records that name a property part and point into the blob: record i at `step` × i
// bytes into it (or all at its start, and then with no real core part before them, so the first
// record of that name is one of them), declaring `size` bytes of data.
HostileDirectory into_blob(const char* what, std::size_t blob_bytes, std::size_t records, bool same_offset,
                           std::uint32_t size, bool mixed, LoadOutcome load) {
    const std::size_t step = blob_bytes / records;
    auto entries = parts_and_blob(blob_bytes, step);
    if (same_offset) {
        entries.erase(entries.begin());
    }
    const std::size_t blob = entries.size() - 1;
    for (std::size_t i = 0; i < records; ++i) {
        RawEntry record{property_name(i, mixed), 0, {}, 0, size};
        const std::size_t skip = k_local_header_bytes + k_blob_name.size() + (same_offset ? 0 : i * step);
        record.inside = InsideEntry{blob, static_cast<std::uint32_t>(skip), size};
        entries.push_back(std::move(record));
    }
    // Past the bare header the first record of the core part's name points at.
    const std::size_t telling = same_offset ? data_at(entries, blob) + 1000 : k_in_core_part;
    return {what, raw_zip(entries), load, telling};
}

// The core part's name on `records` entries of their own, one after another: names repeat, bytes
// do not. libzip keeps the first entry of a name, so the package loads.
HostileDirectory repeated_side_by_side(std::size_t blob_bytes, std::size_t records) {
    auto entries = parts_and_blob(0, 1);
    entries.pop_back();
    const std::string filler(blob_bytes / records, 'r');
    for (std::size_t i = 0; i < records; ++i) {
        entries.push_back(
            stored_block_entry(property_name(0, false), core_xml("<dc:title>" + filler + "</dc:title>")));
    }
    return {"a property part's name repeated at different offsets", raw_zip(entries), LoadOutcome::Loads,
            k_in_core_part};
}

// Many end records, none placed right after its directory, each naming `entries` records that start
// one record later than the last one's: the directories overlap like stairs, and each of them
// lists entries of the same sizes and CRCs.
HostileDirectory overlapping_directories(std::size_t blob_bytes, std::size_t entries, std::size_t ends) {
    std::vector<RawEntry> raw;
    const std::string content(blob_bytes / (entries + ends), 'c');
    for (std::size_t i = 0; i < entries + ends; ++i) {
        std::string name = "word/media/e" + std::to_string(100000 + i);  // one length for every record
        raw.push_back(RawEntry{std::move(name), 0, content, crc_of(content),
                               static_cast<std::uint32_t>(content.size())});
    }
    std::string bytes = raw_zip(raw);
    const std::string own_end = bytes.substr(bytes.size() - k_end_record_bytes);
    bytes.resize(bytes.size() - k_end_record_bytes);
    const std::uint32_t directory_at = le32_at(own_end, 16);
    const std::size_t record_bytes = le32_at(own_end, 12) / (entries + ends);
    for (std::size_t k = 0; k < ends; ++k) {
        bytes += end_record(entries, entries * record_bytes, directory_at + k * record_bytes);
    }
    const std::size_t telling = bytes.size() - k_end_record_bytes / 2;
    return {"end records naming directories that overlap like stairs", bytes, LoadOutcome::SeveralDirectories,
            telling};
}

}  // namespace

std::vector<HostileDirectory> hostile_directories(std::size_t blob_bytes, std::size_t records) {
    // The largest size a record can state without a ZIP64 field: far past the end of any of these files.
    constexpr std::uint32_t k_to_the_end = 0xFFFFFFFE;
    const auto whole = static_cast<std::uint32_t>(blob_bytes);
    std::vector<HostileDirectory> shapes;
    shapes.push_back(into_blob("a property part's name repeated at one offset", blob_bytes, records, true,
                               whole, false, LoadOutcome::Overlapping));
    shapes.push_back(repeated_side_by_side(blob_bytes, records));
    shapes.push_back(into_blob("records overlapping like stairs", blob_bytes, records, false, whole, false,
                               LoadOutcome::Overlapping));
    shapes.push_back(into_blob("sizes that run to the end of the file", blob_bytes, records, false,
                               k_to_the_end, false, LoadOutcome::Overlapping));
    shapes.push_back(into_blob("stairs under the three property names in turn", blob_bytes, records, false,
                               whole, true, LoadOutcome::Overlapping));
    shapes.push_back(overlapping_directories(blob_bytes, records / 4, records / 4));
    return shapes;
}

}  // namespace dovrelle::test
