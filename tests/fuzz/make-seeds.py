#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/ beside this
script. The seeds are committed; run this again only to change them.

Workbooks come from the producers users have (python3-xlwt, python3-openpyxl,
python3-xlsxwriter, gnumeric's ssconvert) and from hand-made files that are
known to trouble readers, among them a compound file whose root directory entry
claims a name of 65535 bytes (FreeXL 1.0.6 reads past a stack buffer on it).

Run with Debian's /usr/bin/python3."""
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
import xlsxwriter
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

HEADING = "Mobile"
NUMBERS = [17387654321, 17387654321, "+12061234567", "12-34-56", 12345, 447700900123, "  123456  "]
PROFILE_KEY = "kwrt"  # the program's default key


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- replies --------------------------------------------------------------

def replies():
    # The decode target reads its first byte as the code page: 0 is the default one.
    put("decode", "ascii", b"\x00AB\r\n")
    put("decode", "byte-128", b"\x00A\x80B")
    put("decode", "pair-81-81", b"\x00\x81\x81")
    put("decode", "trailing-lead", b"\x00OK\xfe")
    put("decode", "gbk-text", b"\x00" + "Sent 2 SMS<br>\u5269\u4f59 98".encode("gbk"))
    put("decode", "big5-text", b"\x02" + "\u7c21\u8a0a".encode("big5"))
    put("decode", "unknown-code-page", b"\x05\x81\x40A")

    put("login_reply", "accepted", "OK*120*..user@example.com%..United Kingdom%")
    put("login_reply", "refused", "-Invalid email or password")
    put("login_reply", "one-star", "OK*120")
    put("login_reply", "no-account-field", "OK*120*..user@example.com")
    put("login_reply", "no-country-end", "OK*120*..a%..USA")
    put("login_reply", "short-after-percent", "*5*..%.")
    put("login_reply", "gbk-country", "OK*7*..a@b.cn%..".encode() + "\u4e2d\u56fd".encode("gbk") + b"%")

    put("credit_reply", "number", "98")
    put("credit_reply", "blanks", "  1234  \r\n")
    put("credit_reply", "url", "http://sms.example.com/cgi/credit?email=a@b.c")
    put("credit_reply", "negative-fraction", "-12.5 credits")
    put("credit_reply", "long-number", "9" * 40)

    put("send_reply", "sent", "Sent 3 SMS<br>Credit left 97")
    put("send_reply", "not-enough", "Sorry, your credit is not enough to send 60 SMS<br>Credit left 12")
    put("send_reply", "refused", "-Invalid email or password")
    put("send_reply", "split-break", "Sent<b\r\nr>1")
    put("send_reply", "tag-batch", "smssend120")
    put("send_reply", "tag-single", "smssend0")


# --- local files ------------------------------------------------------------

def scramble(text, key):
    k = sum(ord(c) + 4 for c in key)
    codes = [ord(c) + k for c in text]
    return "".join("." + str(c) for c in codes) + ".#" + str(sum(codes))


def local_files():
    email = scramble("user@example.com", PROFILE_KEY)
    password = scramble("secret pw", PROFILE_KEY)
    put("profile", "both-lines", email + "\r\n" + password + "\r\n")
    put("profile", "one-line", email + "\r\n")
    put("profile", "other-key", scramble("user@example.com", "abcd") + "\r\n" + password + "\r\n")
    put("profile", "bad-total", email[:-1] + "7\r\n" + password + "\r\n")
    put("profile", "no-hash", ".97.98.\r\n.#0\r\n")
    put("profile", "letters-first", "abc" + email + "\n" + password)
    put("profile", "empty-texts", ".#0\r\n.#0\r\n")

    put("scrambler", "line", bytes([4]) + PROFILE_KEY.encode() + scramble("abc", PROFILE_KEY).encode())
    put("scrambler", "empty", bytes([4]) + PROFILE_KEY.encode() + b".#0")
    put("scrambler", "latin1-text", bytes([4]) + PROFILE_KEY.encode() + "caf\u00e9 \u00ff".encode())
    put("scrambler", "overflowing-key", bytes([15]) + ("\u00ff" * 8).encode()[:15] + b"x")
    put("scrambler", "negative-runs", bytes([1]) + b"a.-5.-7.#-12")

    put("saved_state", "first-shutdown", "#\r\n166\r\n\r\n0\r\n")
    put("saved_state", "three-lines", "17387654321,\r\n12061234567,\r\n13456345678#\r\n44\r\nHello there\r\n1\r\n")
    put("saved_state", "marker-in-middle", "123#456\r\n3\r\ntext\r\n0\r\n")
    put("saved_state", "text-two-lines", "123#\r\n3\r\nfirst\r\nsecond\r\n")
    put("saved_state", "bad-country", "123#\r\nUSA\r\ntext\r\n0\r\n")
    put("saved_state", "blank-country-line", "123#\r\n\r\n7\r\ntext\r\n2.5\r\n")
    put("saved_state", "no-marker", "17387654321\n12061234567\n")

    put("history", "sample", "17387654321,12061234567,13456345678 phone numbers log\r\n")
    put("history", "entries", "  first  \r\n\r\n*unicode text\r\n1738765432,1206123456 ... more\r\nMore\r\n")
    put("history", "bom", "\ufeff\ufeffentry\r\nnext\r\n")
    put("history", "lone-cr", "a\rb\r\r\nc\n")
    put("history", "many", "".join("%d\r\n" % (17387654321 + i) for i in range(205)))

    put("path", "fields", "/home/user/numbers.xls\r\nSheet1\r\nB\r\n2\r\n9\r\n")
    put("path", "short", "/home/user/numbers.xlsx\r\nSheet1\r\n")
    put("path", "bom-blanks", "\ufeff C:\\data\\book.xls \r\n Sheet 1 \r\n b \r\n 2.5 \r\n x\r\n")


# --- workbooks ----------------------------------------------------------------

def cells():
    yield 1, 1, "Name"
    yield 1, 2, HEADING
    for i, value in enumerate(NUMBERS, start=2):
        yield i, 2, value
        yield i, 1, "Person %d" % i


def xls_xlwt():
    book = xlwt.Workbook()
    sheet = book.add_sheet("Sheet1")
    for row, col, value in cells():
        sheet.write(row - 1, col - 1, value)
    book.add_sheet("Sheet2").write(0, 0, "x")
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def compound_file(root_name_length):
    """A compound file of three sectors (header, FAT, directory) whose only entry is
    the root, with the given name length."""
    endofchain, freesect, fatsect, nostream = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16)
    header += struct.pack("<HHHHH6xIIIIIIIII", 0x3E, 3, 0xFFFE, 9, 6, 0, 1, 1, 0, 4096, endofchain, 0,
                          endofchain, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", freesect) * 108
    assert len(header) == 512
    fat = struct.pack("<II", fatsect, endofchain) + struct.pack("<I", freesect) * 126
    name = "Root Entry".encode("utf-16-le") + b"\0\0"
    root = name.ljust(64, b"\0") + struct.pack("<HBBIII", root_name_length, 5, 1, nostream, nostream, nostream)
    root += bytes(16) + bytes(4) + bytes(16) + struct.pack("<IQ", endofchain, 0)
    assert len(root) == 128
    unused = (bytes(64) + struct.pack("<HBBIII", 0, 0, 0, nostream, nostream, nostream)).ljust(128, b"\0")
    return header + fat + root + unused * 3


def ssconvert(source, suffix, exporter=None):
    if not shutil.which("ssconvert"):
        return None
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out" + suffix)
        command = ["ssconvert"] + (["--export-type=" + exporter] if exporter else []) + [source, out]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, "rb") as f:
            return f.read()


def restored(data):
    """The same zip package with its members stored, not deflated: a fuzzer's
    changes then land in the XML itself."""
    src = zipfile.ZipFile(io.BytesIO(data))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as dst:
        for info in src.infolist():
            dst.writestr(zipfile.ZipInfo(info.filename, info.date_time), src.read(info.filename))
    return out.getvalue()


def oversized(data, member, size=0xF0000000):
    """The zip package with the central directory claiming that member is size
    bytes long (compressed and not) while the file stays as small as it was."""
    data = bytearray(data)
    at = 0
    while True:
        at = data.index(b"PK\x01\x02", at)
        name_length = struct.unpack_from("<H", data, at + 28)[0]
        if bytes(data[at + 46:at + 46 + name_length]) == member.encode():
            struct.pack_into("<II", data, at + 20, size, size)
            return bytes(data)
        at += 4


def xlsx_openpyxl():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    for row, col, value in cells():
        sheet.cell(row=row, column=col, value=value)
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def xlsx_xlsxwriter(options):
    # A file, not memory: constant_memory (inline strings) works only on files.
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "book.xlsx")
        book = xlsxwriter.Workbook(path, options)
        sheet = book.add_worksheet("Sheet1")
        for row, col, value in cells():
            sheet.write(row - 1, col - 1, value)
        sheet.write_formula(10, 1, "=B3+1", None, 17387654322)
        sheet.write_formula(11, 1, "=1/0")
        book.add_worksheet("Sheet2").write_boolean(0, 0, True)
        book.close()
        with open(path, "rb") as f:
            return f.read()


def ods_by_hand():
    rows = "".join(
        '<table:table-row><table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
        '<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell>'
        "</table:table-row>" % ("Person", n, n) for n in (17387654321, 12061234567))
    content = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
        '<office:body><office:spreadsheet><table:table table:name="Sheet1">'
        '<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="3"/>'
        "</table:table-row>%s</table:table></office:spreadsheet></office:body></office:document-content>" % rows)
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        when = (2026, 1, 1, 0, 0, 0)
        z.writestr(zipfile.ZipInfo("mimetype", when), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr(zipfile.ZipInfo("content.xml", when), content)
    return out.getvalue()


def workbooks():
    csv = "Name,Mobile\r\n" + "".join('Person %d,"%s"\r\n' % (i, v) for i, v in enumerate(NUMBERS, start=2))
    put("workbook_csv", "comma", csv)
    put("workbook_csv", "semicolon-bom", "\ufeffName;Mobile\n\"Doe; J\";17387654321\n;+12061234567\n")
    put("workbook_csv", "tab-cp1252", "Name\tMobile\r\nJos\xe9\t17387654321\r\n".encode("cp1252"))
    put("workbook_csv", "quoted-breaks", 'a,"line one\r\nline ""two""",c\rd,e\n"unclosed,f')

    put("workbook_xls", "xlwt", xls_xlwt())
    put("workbook_xls", "root-name-length-65535", compound_file(65535))
    put("workbook_xls", "root-name-length-22", compound_file(22))

    put("workbook_xlsx", "openpyxl", xlsx_openpyxl())
    put("workbook_xlsx", "openpyxl-stored", restored(xlsx_openpyxl()))
    put("workbook_xlsx", "xlsxwriter-stored", restored(xlsx_xlsxwriter({})))
    put("workbook_xlsx", "xlsxwriter-inline-strings-stored", restored(xlsx_xlsxwriter({"constant_memory": True})))

    put("workbook_ods", "by-hand-stored", ods_by_hand())
    # A corrupt package whose member claims 4 GB: a reader must not try to hold it.
    put("workbook_xlsx", "member-claims-4-gb", oversized(restored(xlsx_openpyxl()), "xl/worksheets/sheet1.xml"))
    put("workbook_ods", "member-claims-4-gb", oversized(ods_by_hand(), "content.xml"))

    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "Sheet1.csv")
        with open(source, "w") as f:
            f.write(csv)
        gnumeric_xls = ssconvert(source, ".xls", "Gnumeric_Excel:excel_biff8")
        if gnumeric_xls:
            put("workbook_xls", "gnumeric-biff8", gnumeric_xls)
        gnumeric_xlsx = ssconvert(source, ".xlsx", "Gnumeric_Excel:xlsx2")
        if gnumeric_xlsx:
            put("workbook_xlsx", "gnumeric-stored", restored(gnumeric_xlsx))
        gnumeric_ods = ssconvert(source, ".ods", "Gnumeric_OpenCalc:openoffice")
        if gnumeric_ods:
            put("workbook_ods", "gnumeric-stored", restored(gnumeric_ods))


def main():
    if len(sys.argv) > 1:
        sys.exit("usage: make-seeds.py (writes corpus/ beside itself)")
    replies()
    local_files()
    workbooks()


if __name__ == "__main__":
    main()
