#include "reliability/raw_zip.hpp"

#include <algorithm>
#include <span>

#include "parser_impl/crc32.hpp"

namespace dovrelle::test {

namespace {

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Deflate writes its bits least significant first and its Huffman codes most significant first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << used_;
        used_ += count;
        for (; used_ >= 8; used_ -= 8, acc_ >>= 8) {
            out_ += static_cast<char>(acc_ & 0xFF);
        }
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed |= ((code >> i) & 1U) << (length - 1 - i);
        }
        bits(reversed, length);
    }
    // Fixed-Huffman code of a literal byte or of symbol 256 and above.
    void symbol(std::uint32_t s) {
        if (s < 144) {
            code(0x30 + s, 8);
        } else if (s < 256) {
            code(0x190 + (s - 144), 9);
        } else if (s < 280) {
            code(s - 256, 7);
        } else {
            code(0xC0 + (s - 280), 8);
        }
    }
    std::string finish() {
        if (used_ > 0) {
            out_ += static_cast<char>(acc_ & 0xFF);
        }
        acc_ = 0;
        used_ = 0;
        return std::move(out_);
    }

private:
    std::string out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

}  // namespace

std::string deflate_stored(std::string_view content) {
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(content.size() - at, 65535);
        const bool last = at + n == content.size();
        out += static_cast<char>(last ? 1 : 0);  // BFINAL, BTYPE 00, padded to the byte
        put16(out, static_cast<std::uint32_t>(n));
        put16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
        out.append(content.substr(at, n));
        at += n;
    } while (at < content.size());
    return out;
}

std::string deflate_repeated(std::string_view prefix, char byte, std::uint64_t count,
                             std::string_view suffix) {
    BitWriter w;
    w.bits(1, 1);  // BFINAL
    w.bits(1, 2);  // fixed Huffman codes
    for (const char c : prefix) {
        w.symbol(static_cast<unsigned char>(c));
    }
    std::uint64_t left = count;
    if (left > 0) {
        w.symbol(static_cast<unsigned char>(byte));
        --left;
    }
    // Length 258 (symbol 285, no extra bits) at distance 1 (distance code 0, five bits).
    for (; left >= 258; left -= 258) {
        w.symbol(285);
        w.code(0, 5);
    }
    for (; left > 0; --left) {
        w.symbol(static_cast<unsigned char>(byte));
    }
    for (const char c : suffix) {
        w.symbol(static_cast<unsigned char>(c));
    }
    w.symbol(256);
    return w.finish();
}

std::uint32_t crc_of(std::string_view bytes) {
    return crc32_update(0, std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

namespace {

// zlib's crc32_combine, by squaring the GF(2) operator that appends zero bits: the CRC of A then B
// from the CRCs of A and B and the length of B. It lets a gigabyte's CRC cost microseconds.
std::uint32_t gf2_times(const std::uint32_t* matrix, std::uint32_t vector) {
    std::uint32_t sum = 0;
    for (; vector != 0; vector >>= 1, ++matrix) {
        if ((vector & 1U) != 0) {
            sum ^= *matrix;
        }
    }
    return sum;
}

void gf2_square(std::uint32_t* square, const std::uint32_t* matrix) {
    for (int n = 0; n < 32; ++n) {
        square[n] = gf2_times(matrix, matrix[n]);
    }
}

std::uint32_t crc_combine(std::uint32_t crc1, std::uint32_t crc2, std::uint64_t len2) {
    if (len2 == 0) {
        return crc1;
    }
    std::uint32_t even[32];
    std::uint32_t odd[32];
    odd[0] = 0xEDB88320U;
    for (int n = 1; n < 32; ++n) {
        odd[n] = 1U << (n - 1);
    }
    gf2_square(even, odd);
    gf2_square(odd, even);
    for (;;) {
        gf2_square(even, odd);
        if ((len2 & 1U) != 0) {
            crc1 = gf2_times(even, crc1);
        }
        len2 >>= 1;
        if (len2 == 0) {
            break;
        }
        gf2_square(odd, even);
        if ((len2 & 1U) != 0) {
            crc1 = gf2_times(odd, crc1);
        }
        len2 >>= 1;
        if (len2 == 0) {
            break;
        }
    }
    return crc1 ^ crc2;
}

}  // namespace

std::uint32_t crc_of_repeated(std::string_view prefix, char byte, std::uint64_t count,
                              std::string_view suffix) {
    std::uint32_t crc = crc_of(prefix);
    // The run as powers of two of a one-byte block, each the previous one twice.
    std::uint32_t block = crc_of(std::string_view(&byte, 1));
    std::uint64_t block_size = 1;
    for (std::uint64_t left = count; left != 0; left >>= 1) {
        if ((left & 1U) != 0) {
            crc = crc_combine(crc, block, block_size);
        }
        block = crc_combine(block, block, block_size);
        block_size *= 2;
    }
    return crc_combine(crc, crc_of(suffix), suffix.size());
}

RawEntry stored_block_entry(std::string name, std::string_view content) {
    return RawEntry{std::move(name),
                    8,
                    deflate_stored(content),
                    crc_of(content),
                    static_cast<std::uint32_t>(content.size()),
                    0};
}

std::string raw_zip(const std::vector<RawEntry>& entries, DirectoryOrder order) {
    constexpr std::uint32_t k_dos_time = (12U << 11) | (30U << 5);
    constexpr std::uint32_t k_dos_date = ((2024U - 1980U) << 9) | (5U << 5) | 17U;
    std::string out;
    std::vector<std::string> records;
    std::vector<std::uint32_t> offsets;
    for (const RawEntry& e : entries) {
        const auto offset =
            e.inside ? offsets.at(e.inside->entry) + e.inside->skip : static_cast<std::uint32_t>(out.size());
        offsets.push_back(offset);
        const auto header = [&](std::string& to, bool central) {
            const bool zip64_offset = central && e.offset_in_zip64_extra;
            put32(to, central ? 0x02014b50U : 0x04034b50U);
            if (central) {
                put16(to, zip64_offset ? 45 : 20);
            }
            put16(to, zip64_offset ? 45 : 20);
            put16(to, e.flags);
            put16(to, e.method);
            put16(to, k_dos_time);
            put16(to, k_dos_date);
            put32(to, e.crc);
            put32(to, e.inside ? e.inside->compressed_size : static_cast<std::uint32_t>(e.stream.size()));
            put32(to, e.size);
            put16(to, static_cast<std::uint32_t>(e.name.size()));
            put16(to, zip64_offset ? 12 : 0);
            if (central) {
                put16(to, 0);  // comment
                put16(to, 0);  // disk
                put16(to, 0);  // internal attributes
                put32(to, 0);  // external attributes
                put32(to, zip64_offset ? 0xFFFFFFFFU : offset);
            }
            to += e.name;
            if (zip64_offset) {
                put16(to, 0x0001);
                put16(to, 8);
                put32(to, offset);
                put32(to, 0);
            }
        };
        if (!e.inside) {
            header(out, false);
            out += e.stream;
        }
        header(records.emplace_back(), true);
    }
    if (order == DirectoryOrder::Reversed) {
        std::reverse(records.begin(), records.end());
    }
    std::string directory;
    for (const std::string& record : records) {
        directory += record;
    }
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    out += directory;
    // More entries than the end record's 16-bit counts hold: the ZIP64 end record and its locator
    // carry the counts, and the classic end record says 0xFFFF.
    const bool zip64 = entries.size() > 0xFFFE;
    if (zip64) {
        const auto put64 = [&](std::uint64_t v) {
            put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFU));
            put32(out, static_cast<std::uint32_t>(v >> 32));
        };
        const std::uint64_t record_offset = out.size();
        put32(out, 0x06064b50U);
        put64(44);  // size of the rest of the record
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(entries.size());
        put64(entries.size());
        put64(directory.size());
        put64(directory_offset);
        put32(out, 0x07064b50U);
        put32(out, 0);
        put64(record_offset);
        put32(out, 1);
    }
    const std::uint32_t count = zip64 ? 0xFFFF : static_cast<std::uint32_t>(entries.size());
    put32(out, 0x06054b50U);
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}

}  // namespace dovrelle::test
