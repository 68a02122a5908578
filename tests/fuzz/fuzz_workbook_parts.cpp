// The small members of an .xlsx package of any content: the first byte picks which
// member the rest of the input replaces in a small valid package (the workbook
// part, its relationships, the package's relationships, the styles, the shared
// strings), which is then opened and read as the import reads a user's file. The
// same bytes are also read as a relationships part held whole.
#include <zip.h>

#include <QFile>
#include <array>

#include "WorkbookFuzz.h"
#include "workbooks/ZipPackage.h"

namespace {

const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct Member {
    const char *name;
    QByteArray text;
};

std::array<Member, 6> members() {
    return {{
        {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + kRel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"" + kRel +
             "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + kRel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + kRel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + kRel +
             "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml",
         "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
         "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml", "<sst><si><t>Mobile</t></si><si><t>17387654321</t></si></sst>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>2</v></c>"
         "</row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\"><v>12061234567</v></c></row>"
         "</sheetData></worksheet>"},
    }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace tarnwick;
    const std::uint8_t pick = fuzz::takeByte(data, size);
    const QByteArray input = fuzz::bytesOf(data, size);
    ReadFailure failure;
    workbooks::parseRelationships(input, QStringLiteral("xl/workbook.xml"), &failure);

    std::array<Member, 6> parts = members();
    parts[pick % 5].text = input;  // the sheet stays as it is: other targets fuzz it
    const QString path = fuzz::scratchFolder() + QStringLiteral("/parts.xlsx");
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    FUZZ_CHECK(archive);
    for (const Member &m : parts) {
        zip_source_t *source = zip_source_buffer(archive, m.text.constData(), zip_uint64_t(m.text.size()), 0);
        FUZZ_CHECK(source);
        const zip_int64_t index = zip_file_add(archive, m.name, source, ZIP_FL_ENC_UTF_8);
        FUZZ_CHECK(index >= 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    FUZZ_CHECK(zip_close(archive) == 0);
    return tarnwick::fuzz::readExistingWorkbook(path);
}
