#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/: small property parts,
date-time texts and .docx packages built here, so every target starts from inputs that reach deep."""
import io
import pathlib
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"

CORE = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        '<dc:title>  Quarterly &amp; annual  report </dc:title><dc:creator>Li Wei</dc:creator>'
        '<cp:lastModifiedBy>王芳</cp:lastModifiedBy><cp:revision>007</cp:revision>'
        '<dcterms:created xsi:type="dcterms:W3CDTF">2024-03-01T08:30:00Z</dcterms:created>'
        '<dcterms:modified xsi:type="dcterms:W3CDTF">2024-03-02 09:15:30.5+08:00</dcterms:modified>'
        '<dc:subject/><!-- kept --><dc:description><![CDATA[raw]]></dc:description></cp:coreProperties>')
APP = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
       '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" '
       'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">'
       '<Template>Normal.dotm</Template><TotalTime>12</TotalTime><Pages>3</Pages><Words>420</Words>'
       '<Characters>2400</Characters><Application>Microsoft Office Word</Application>'
       '<DocSecurity>0</DocSecurity><Lines>20</Lines><Paragraphs>5</Paragraphs><ScaleCrop>false</ScaleCrop>'
       '<Company></Company><LinksUpToDate>false</LinksUpToDate><CharactersWithSpaces>2800</CharactersWithSpaces>'
       '<SharedDoc>true</SharedDoc><AppVersion>16.0000</AppVersion></Properties>')
CUSTOM = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" '
          'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">'
          '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Client"><vt:lpwstr>Acme &amp; Co</vt:lpwstr></property>'
          '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="3" name="Count"><vt:i4>42</vt:i4></property>'
          '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="4" name="Done"><vt:bool>true</vt:bool></property>'
          '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="5" name="List"><vt:vector size="1" baseType="lpwstr">'
          '<vt:lpwstr>a</vt:lpwstr></vt:vector></property>'
          '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="6" name="Empty"><vt:lpwstr/></property>'
          '</Properties>')
# What a save must keep or refuse: texts split by comments and CDATA, references the reader cannot
# resolve, blanks and character references in untouched elements, a self-closing tag whose
# attributes end in "/"; custom properties with attributes, CR LF values, duplicate names, vectors,
# prefixes bound on the root, and damage in the middle.
FIDELITY_CORE = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
                 '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
                 'xmlns:dc="http://purl.org/dc/elements/1.1/">\n  <dc:title>Old<!--x-->Title</dc:title>\n'
                 '  <dc:creator><![CDATA[Ann]]> </dc:creator><dc:subject>caf&eacute;</dc:subject>'
                 '<dc:description>  a &amp; b&#13;&#10; </dc:description><cp:lastModifiedBy a//>'
                 '<cp:revision>3<x/>4</cp:revision>\n</cp:coreProperties>')
FIDELITY_APP = ('<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
                '<Template> Normal.dotm </Template><Company//><Lines////><!-- </Properties> -->'
                '<Pages>1</Pages></Properties><!-- </Properties> -->')
FIDELITY_CUSTOM = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" '
                   'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes" xmlns:o="urn:o">'
                   '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Chapter" linkTarget="_Toc1">'
                   '<vt:lpwstr>Intro</vt:lpwstr></property>'
                   '<property pid="3" name="Lines"><vt:lpwstr>  one&#13;&#10;two </vt:lpwstr></property>'
                   '<property pid="4" name="Dup"><vt:lpwstr>first</vt:lpwstr></property>'
                   '<property pid="5" name="Dup"><vt:lpwstr>second</vt:lpwstr></property>'
                   '<property pid="6" name="Tags"><vt:vector size="2" baseType="lpwstr"><vt:lpwstr>a</vt:lpwstr>'
                   '<vt:lpwstr>b</vt:lpwstr></vt:vector></property>'
                   '<property pid="7" name="Mixed"><vt:vector size="2" baseType="variant"><vt:variant><vt:i4>1</vt:i4>'
                   '</vt:variant><vt:variant><vt:lpwstr>x<!--c-->y</vt:lpwstr></vt:variant></vt:vector></property>'
                   '<property pid="8" name="Note"><o:note o:kind="k">n</o:note></property>'
                   '<property pid="9" name="Count"><vt:i4>4</vt:i4></property>'
                   '<property pid="10" name="Closed"/></Properties>')
# Edits that need an element the part lacks, and root elements that are no plain property.
MISSING_CORE = ('<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
                'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Ann</dc:creator>tail</cp:coreProperties>')
MENTIONED_APP = ('<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
                 '<!-- <Company>x</Company> --><appVersion>1.0</appVersion><CompanyName>y</CompanyName></Properties>')
OTHER_ELEMENTS_CUSTOM = ('<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" '
                         'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes" '
                         'xmlns:cu="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties">'
                         '<property pid="2" name="Client"><vt:lpwstr>Globex</vt:lpwstr></property>'
                         '<ext:data xmlns:ext="urn:ext" pid="7">kept</ext:data>'
                         '<cu:property pid="9" name="Prefixed"><vt:lpwstr>p</vt:lpwstr></cu:property>'
                         '<w><property pid="3" name="Wrapped"><vt:lpwstr>w</vt:lpwstr></property></w></Properties>')
DAMAGED_CUSTOM = FIDELITY_CUSTOM.replace('<vt:lpwstr>first</vt:lpwstr>', '<vt:lpwstr>first</vt:i4>')
SMALL = ['<a>x</a>', '<?xml version="1.0"?><!DOCTYPE a><a b="1">t&#x41;&lt;<b/><?pi x?></a>',
         '\ufeff<x:title>\u3000</x:title>', '<Properties><Company>A</Company>tail</Properties>',
         '<a><b></a>', '<a>&nbsp;</a>']

CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="xml" ContentType="application/xml"/></Types>')
DOCUMENT = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/'
            'wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Hello</w:t></w:r></w:p></w:body></w:document>')


def package(parts, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr("word/document.xml", DOCUMENT)
        for name, text in parts:
            archive.writestr(name, text)
    return out.getvalue()


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))


def main():
    parts = {"core": CORE, "app": APP, "custom": CUSTOM}
    for i, text in enumerate(list(parts.values()) + SMALL + [FIDELITY_CORE, FIDELITY_APP, FIDELITY_CUSTOM,
                                                             MISSING_CORE, MENTIONED_APP, OTHER_ELEMENTS_CUSTOM]):
        for target in ("xml_reader_fuzz", "part_parsers_fuzz", "rewrite_fuzz"):
            write(target, f"part{i}.xml", text)
    # The edit targets read their edits from the input too: a few bytes of choices ahead of the part.
    write("custom_merge_fuzz", "custom.xml", b"\x01Client\x00Acme\x00" + CUSTOM.encode())
    write("custom_merge_fuzz", "empty.xml", b"\x02New\x00v\x00Old\x00\xe3\x80\x80\x00<Properties/>")
    write("custom_merge_fuzz", "fidelity.xml", b"\x03Dup\x00new\x00Tags\x00z\x00" + FIDELITY_CUSTOM.encode())
    write("custom_merge_fuzz", "other_elements.xml", b"\x02Client\x00Initech\x00Wrapped\x00v\x00" +
          OTHER_ELEMENTS_CUSTOM.encode())
    write("custom_merge_fuzz", "damaged.xml", b"\x01Count\x00Qehepaco\x00" + DAMAGED_CUSTOM.encode())
    for i, text in enumerate(["2024-03-01T08:30:00Z", "2024-03-01t08:30:00.5-05:30", "2024-03-01 08:30:60+23:59",
                              "2024-03-01T08:30:00.123456789123+00:00", "2024-03-01", "2024-13-01T00:00:00Z"]):
        write("normalize_datetime_fuzz", f"date{i}.txt", text)
    packages = {
        "full.docx": package([("docProps/core.xml", CORE), ("docProps/app.xml", APP), ("docProps/custom.xml", CUSTOM)]),
        "stored.docx": package([("docProps/core.xml", CORE), ("docProps/app.xml", APP)], zipfile.ZIP_STORED),
        "bzip2.docx": package([("docProps/core.xml", CORE), ("docProps/app.xml", APP)], zipfile.ZIP_BZIP2),
        "no_parts.docx": package([]),
        "broken_core.docx": package([("docProps/core.xml", CORE[:200]), ("docProps/app.xml", APP),
                                     ("docProps/custom.xml", CUSTOM[:300])]),
        "fidelity.docx": package([("docProps/core.xml", FIDELITY_CORE), ("docProps/app.xml", FIDELITY_APP),
                                  ("docProps/custom.xml", FIDELITY_CUSTOM)]),
        "missing_elements.docx": package([("docProps/core.xml", MISSING_CORE), ("docProps/app.xml", MENTIONED_APP),
                                          ("docProps/custom.xml", OTHER_ELEMENTS_CUSTOM)]),
        "damaged_custom.docx": package([("docProps/core.xml", CORE), ("docProps/app.xml", APP[:150]),
                                        ("docProps/custom.xml", DAMAGED_CUSTOM)]),
    }
    for name, data in packages.items():
        for target in ("load_document_fuzz", "save_round_trip_fuzz"):
            write(target, name, data)


if __name__ == "__main__":
    main()
