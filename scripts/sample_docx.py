#!/usr/bin/env python3
"""Writes a sample .docx package with every property group filled in, for the screenshots and the
real-window tests.

Usage: sample_docx.py <path> [report|revision]
  report    the quarterly report (the default)
  revision  a revision of it: the same author, company, application and project number, another
            title, editor, date and review flag, and one custom property of its own
"""
import sys
import zipfile

SAMPLES = {
    "report": {
        "title": "2026 第三季度经营报告",
        "creator": "林晓雯",
        "last_modified_by": "Martin Keller",
        "created": "2026-09-14T08:30:00Z",
        "modified": "2026-10-02T16:45:12Z",
        "custom": [("项目编号", "lpwstr", "KR-2026-Q3"), ("Reviewed", "bool", "true")],
    },
    "revision": {
        "title": "2026 第三季度经营报告（修订稿）",
        "creator": "林晓雯",
        "last_modified_by": "陈子昂",
        "created": "2026-09-14T08:30:00Z",
        "modified": "2026-10-09T11:20:05Z",
        "custom": [("项目编号", "lpwstr", "KR-2026-Q3"), ("Reviewed", "bool", "false"),
                   ("审批人", "lpwstr", "周嘉怡")],
    },
}

CORE = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"
 xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<dc:title>{title}</dc:title><dc:creator>{creator}</dc:creator>
<cp:lastModifiedBy>{last_modified_by}</cp:lastModifiedBy>
<dcterms:created xsi:type="dcterms:W3CDTF">{created}</dcterms:created>
<dcterms:modified xsi:type="dcterms:W3CDTF">{modified}</dcterms:modified>
</cp:coreProperties>"""
APP = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">
<Template>Normal.dotm</Template><Application>Microsoft Office Word</Application>
<AppVersion>16.0000</AppVersion><Company>Kestrune Analytics</Company></Properties>"""
CUSTOM = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties"
 xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">
{properties}
</Properties>"""
PROPERTY = ('<property fmtid="{{D5CDD505-2E9C-101B-9397-08002B2CF9AE}}" pid="{pid}" name="{name}">'
            '<vt:{kind}>{value}</vt:{kind}></property>')
TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>
<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>
<Override PartName="/docProps/custom.xml" ContentType="application/vnd.openxmlformats-officedocument.custom-properties+xml"/>
</Types>"""
RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>
</Relationships>"""
DOCUMENT = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/></w:body></w:document>"""


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] not in SAMPLES):
        sys.exit(__doc__)
    sample = SAMPLES[sys.argv[2] if len(sys.argv) == 3 else "report"]
    properties = "\n".join(PROPERTY.format(pid=pid, name=name, kind=kind, value=value)
                           for pid, (name, kind, value) in enumerate(sample["custom"], start=2))
    with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", TYPES)
        z.writestr("_rels/.rels", RELS)
        z.writestr("word/document.xml", DOCUMENT)
        z.writestr("docProps/core.xml", CORE.format(**sample))
        z.writestr("docProps/app.xml", APP)
        z.writestr("docProps/custom.xml", CUSTOM.format(properties=properties))


if __name__ == "__main__":
    main()
