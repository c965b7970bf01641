#include <array>

#include "core/load.hpp"
#include "core/text.hpp"
#include "parser_impl/entry_overlap.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_parts/app/app_part.hpp"
#include "parser_parts/core/core_part.hpp"
#include "parser_parts/custom/custom_part.hpp"

namespace dovrelle {

namespace {

enum class PartKind { Core, App, Custom };

struct PartSpec {
    const char* name;
    PartKind kind;
};

constexpr std::array<PartSpec, 3> k_parts{{
    {k_core_part, PartKind::Core},
    {k_app_part, PartKind::App},
    {k_custom_part, PartKind::Custom},
}};

std::optional<std::string> read_part(const std::filesystem::path& source, const char* name) {
    // One archive per part, closed before the next, so no handle outlives the part it served.
    auto archive = ZipArchive::open(source);
    if (!archive) {
        return std::nullopt;
    }
    auto text = read_optional_part(*archive, name);
    if (!text) {
        return std::nullopt;
    }
    return std::move(*text);
}

}  // namespace

void parse_all_parts(const std::filesystem::path& source, DocumentMetadata& doc) {
    for (const PartSpec& part : k_parts) {
        const auto text = read_part(source, part.name);
        if (!text) {
            continue;
        }
        switch (part.kind) {
            case PartKind::Core:
                if (auto parsed = parse_core_xml(*text, doc); !parsed) {
                    doc.warnings.push_back("Failed to parse core.xml: " + parsed.error().text());
                }
                break;
            case PartKind::App:
                if (auto parsed = parse_app_xml(*text, doc); !parsed) {
                    doc.warnings.push_back("Failed to parse app.xml: " + parsed.error().text());
                }
                break;
            case PartKind::Custom:
                parse_custom_xml(*text, doc);
                break;
        }
    }
}

Result<DocumentMetadata> load_document(const std::filesystem::path& path) {
    DocumentMetadata doc;
    doc.file_path = path_display_text(path);
    // The checks the load may fail on: the file opens, its central directory reads, and no two
    // entries share their bytes.
    auto archive = ZipArchive::open(path);
    if (!archive) {
        return std::unexpected(Error(std::move(archive.error())));
    }
    if (auto disjoint = check_entries_disjoint(*archive); !disjoint) {
        return std::unexpected(Error(std::move(disjoint.error())));
    }
    // The parts are read from the real path: file_path is lossy for names that are not valid
    // Unicode, and reopening by it would find no file and load an empty record.
    parse_all_parts(path, doc);
    doc.normalize();
    return doc;
}

}  // namespace dovrelle
