#include "support/docx_builder.hpp"

#include <string>

namespace dovrelle::test {

namespace {

constexpr std::string_view k_xml_decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                        "\n";

std::string content_types(const DocxParts& parts) {
    std::string text =
        std::string(k_xml_decl) +
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)";
    if (parts.core) {
        text +=
            R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)";
    }
    if (parts.app) {
        text +=
            R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)";
    }
    if (parts.custom) {
        text +=
            R"(<Override PartName="/docProps/custom.xml" ContentType="application/vnd.openxmlformats-officedocument.custom-properties+xml"/>)";
    }
    return text + "</Types>";
}

std::string relationships(const DocxParts& parts) {
    std::string text =
        std::string(k_xml_decl) +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)";
    if (parts.core) {
        text +=
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)";
    }
    if (parts.app) {
        text +=
            R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)";
    }
    if (parts.custom) {
        text +=
            R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>)";
    }
    return text + "</Relationships>";
}

constexpr std::string_view k_document =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:body><w:p><w:r><w:t>Hello</w:t></w:r></w:p></w:body></w:document>)";

}  // namespace

ZipBuilder docx_package(const DocxParts& parts) {
    ZipBuilder zip;
    zip.add("[Content_Types].xml", content_types(parts), parts.method);
    zip.add("_rels/.rels", relationships(parts), parts.method);
    zip.add("word/document.xml", std::string(k_document), parts.method);
    if (parts.core) {
        zip.add("docProps/core.xml", *parts.core, parts.method);
    }
    if (parts.app) {
        zip.add("docProps/app.xml", *parts.app, parts.method);
    }
    if (parts.custom) {
        zip.add("docProps/custom.xml", *parts.custom, parts.method);
    }
    return zip;
}

std::string core_xml(std::string_view elements) {
    return std::string(k_xml_decl) +
           R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
           R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
           R"(xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)" +
           std::string(elements) + "</cp:coreProperties>";
}

std::string app_xml(std::string_view elements) {
    return std::string(k_xml_decl) +
           R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
           R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)" +
           std::string(elements) + "</Properties>";
}

std::string custom_xml(std::string_view properties) {
    return std::string(k_xml_decl) +
           R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" )"
           R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)" +
           std::string(properties) + "</Properties>";
}

std::string custom_property(int pid, std::string_view name, std::string_view vt_type,
                            std::string_view value) {
    return R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid=")" + std::to_string(pid) +
           R"(" name=")" + std::string(name) + R"("><vt:)" + std::string(vt_type) + ">" + std::string(value) +
           "</vt:" + std::string(vt_type) + "></property>";
}

}  // namespace dovrelle::test
