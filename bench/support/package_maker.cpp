#include "support/package_maker.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "support/zip_stream.hpp"

namespace dovrelle::bench {

namespace {

constexpr std::size_t k_mi_b = 1024 * 1024;

// splitmix64: fast, fixed seed, so a package is the same bytes in every run.
class Noise {
public:
    void fill(std::string& out, std::size_t n) {
        out.resize(n);
        for (std::size_t i = 0; i < n; i += 8) {
            const std::uint64_t v = next();
            std::memcpy(out.data() + i, &v, std::min<std::size_t>(8, n - i));
        }
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_ = 0x5eed;
};

constexpr const char* k_xml_decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

std::string content_types() {
    return fmt::format(
        "{}\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "<Override PartName=\"/docProps/custom.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>"
        "</Types>",
        k_xml_decl);
}

std::string package_relationships() {
    return fmt::format(
        "{}\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
        "Target=\"docProps/app.xml\"/>"
        "<Relationship Id=\"rId4\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties\" "
        "Target=\"docProps/custom.xml\"/>"
        "</Relationships>",
        k_xml_decl);
}

std::string document_xml() {
    std::string body;
    for (int i = 0; i < 40; ++i) {
        body += fmt::format("<w:p><w:r><w:t>Paragraph {} of the benchmark document.</w:t></w:r></w:p>", i);
    }
    return fmt::format(
        "{}\n<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>{}</w:body></w:document>",
        k_xml_decl, body);
}

// Every media entry is the target of an image relationship: a package reader that follows the
// relationships (python-docx does) then loads and rewrites all of them, as it would real pictures.
std::string document_relationships(std::size_t media) {
    std::string rels;
    for (std::size_t i = 1; i <= media; ++i) {
        rels += fmt::format(
            "<Relationship Id=\"rId{0}\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
            "Target=\"media/image{0}.jpeg\"/>",
            i);
    }
    return fmt::format(
        "{}\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">{}"
        "</Relationships>",
        k_xml_decl, rels);
}

std::string core_xml() {
    return fmt::format(
        "{}\n<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dc:title>Quarterly report</dc:title><dc:creator>Zhang San</dc:creator>"
        "<cp:lastModifiedBy>Li Si</cp:lastModifiedBy><cp:revision>7</cp:revision>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-05-01T08:00:00Z</dcterms:created>"
        "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2024-05-02T09:30:00Z</dcterms:modified>"
        "</cp:coreProperties>",
        k_xml_decl);
}

std::string app_xml() {
    return fmt::format(
        "{}\n<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        "<Template>Normal.dotm</Template><TotalTime>42</TotalTime><Pages>3</Pages><Words>812</Words>"
        "<Characters>4630</Characters><Application>Microsoft Office Word</Application>"
        "<DocSecurity>0</DocSecurity><Lines>38</Lines><Paragraphs>40</Paragraphs>"
        "<ScaleCrop>false</ScaleCrop><Company>Acme Corp</Company><LinksUpToDate>false</LinksUpToDate>"
        "<CharactersWithSpaces>5431</CharactersWithSpaces><SharedDoc>false</SharedDoc>"
        "<AppVersion>16.0000</AppVersion></Properties>",
        k_xml_decl);
}

// `count` prefixes bound to namespaces of their own, with vt among them, halfway down the list.
std::string prefix_declarations(std::size_t count) {
    constexpr const char* k_vt =
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"";
    std::string declarations;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == count / 2) {
            declarations += fmt::format(" {}", k_vt);
        }
        declarations += fmt::format(" xmlns:n{}=\"urn:b{}\"", i, i);
    }
    return count == 0 ? fmt::format(" {}", k_vt) : declarations;
}

std::string custom_xml(std::size_t count, std::size_t prefixes) {
    std::string properties;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string value = i % 2 == 0 ? fmt::format("<vt:lpwstr>Value {}</vt:lpwstr>", i)
                                             : fmt::format("<vt:i4>{}</vt:i4>", i * 10);
        properties += fmt::format(
            "<property fmtid=\"{{D5CDD505-2E9C-101B-9397-08002B2CF9AE}}\" pid=\"{}\" name=\"Property {}\">{}"
            "</property>",
            i + 2, i, value);
    }
    return fmt::format(
        "{}\n<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\"{}>"
        "{}</Properties>",
        k_xml_decl, prefix_declarations(prefixes), properties);
}

bool add_deflated(ZipStream& zip, std::string_view name, std::string_view content, int level,
                  std::string& error) {
    const std::string deflated = deflate_raw(content, level);
    if (deflated.empty() || !zip.add(name, deflated, crc_of(content), content.size(), true)) {
        error = fmt::format("cannot write entry {}", name);
        return false;
    }
    return true;
}

// The file's last 22 bytes, its end record (the generated archives have no comment), `copies`
// times more after it.
bool append_end_record_copies(const std::filesystem::path& path, std::size_t copies, std::string& error) {
    constexpr std::size_t k_end_record_bytes = 22;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string end(k_end_record_bytes, '\0');
    in.seekg(-static_cast<std::streamoff>(k_end_record_bytes), std::ios::end);
    in.read(end.data(), static_cast<std::streamsize>(end.size()));
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (std::size_t i = 0; in && out && i < copies; ++i) {
        out.write(end.data(), static_cast<std::streamsize>(end.size()));
    }
    out.flush();
    if (!in || !out) {
        error = fmt::format("cannot append end records to {}", path.string());
        return false;
    }
    return true;
}

}  // namespace

const PackageShape& small_package() {
    static const PackageShape k_shape{"100KB", 1, 96 * 1024, 20};
    return k_shape;
}

const PackageShape& medium_package() {
    static const PackageShape k_shape{"50MB", 100, k_mi_b / 2, 20};
    return k_shape;
}

const PackageShape& large_package() {
    static const PackageShape k_shape{"300MB", 100, 3 * k_mi_b, 20};
    return k_shape;
}

const PackageShape& many_entries_package() {
    static const PackageShape k_shape{"5000entries", 5000, 2 * 1024, 20};
    return k_shape;
}

const PackageShape& one_large_entry_package() {
    static const PackageShape k_shape{"17MB", 1, 16 * k_mi_b, 20};
    return k_shape;
}

const PackageShape& repeated_core_records_package() {
    static const PackageShape k_shape{"17MB_4000core_records", 1, 16 * k_mi_b, 20, 0, 0, 4000};
    return k_shape;
}

bool write_package(const std::filesystem::path& path, const PackageShape& shape, std::string& error) {
    ZipStream zip;
    if (!zip.open(path)) {
        error = fmt::format("cannot create {}", path.string());
        return false;
    }
    constexpr int k_level = 6;  // what office suites use for their XML
    if (!add_deflated(zip, "[Content_Types].xml", content_types(), k_level, error) ||
        !add_deflated(zip, "_rels/.rels", package_relationships(), k_level, error) ||
        !add_deflated(zip, "word/document.xml", document_xml(), k_level, error) ||
        !add_deflated(zip, "word/_rels/document.xml.rels", document_relationships(shape.media_entries),
                      k_level, error) ||
        !add_deflated(zip, "docProps/core.xml", core_xml(), k_level, error) ||
        !add_deflated(zip, "docProps/app.xml", app_xml(), k_level, error) ||
        !add_deflated(zip, "docProps/custom.xml", custom_xml(shape.custom_properties, shape.custom_prefixes),
                      k_level, error)) {
        return false;
    }
    Noise noise;
    std::string media;
    for (std::size_t i = 1; i <= shape.media_entries; ++i) {
        noise.fill(media, shape.media_bytes);
        // Level 0: random bytes would not shrink anyway, and stored Deflate blocks cost no time.
        if (!add_deflated(zip, fmt::format("word/media/image{}.jpeg", i), media, 0, error)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < shape.core_part_repeats; ++i) {
        if (!zip.repeat_last("docProps/core.xml")) {
            error = "no media entry to name again";
            return false;
        }
    }
    if (!zip.finish()) {
        error = fmt::format("cannot finish {}", path.string());
        return false;
    }
    return shape.end_record_copies == 0 || append_end_record_copies(path, shape.end_record_copies, error);
}

}  // namespace dovrelle::bench
