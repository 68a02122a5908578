#!/usr/bin/python3
"""Writes the small workbooks the import tests read, into the folder given as
the only argument:

  <name>.xls   python3-xlwt
  <name>.ods   a zip of OpenDocument XML written here
  <name>.csv   plain text (only for workbooks whose cells a CSV can hold)
  cells.txt    every cell, one per line, for make-fixtures-xlsx (libxlsxwriter)

Run with Debian's /usr/bin/python3 (python3-xlwt)."""
import datetime
import os
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

import xlwt

# Cells: (row, column, kind, value); rows and columns count from 1.
# Kinds: s text, n number, b true/false, d date, e error value, f a text-only cell.
WORKBOOKS = {
    # The import window's worked example: heading, a number twice, a "+" number
    # and a text with dashes; column A holds other numbers that must not be read.
    "example": {
        "Sheet1": [
            (1, 1, "s", "Name"),
            (2, 2, "s", "Mobile"),
            (3, 1, "n", 19999999999),
            (3, 2, "n", 17387654321),
            (4, 2, "n", 17387654321),
            (5, 2, "s", "+12061234567"),
            (6, 2, "s", "12-34-56"),
        ],
        "Numbers": [
            (1, 2, "s", "Phones"),
            (2, 2, "n", 447700900123),
        ],
    },
    # Every kind of value a cell can hold, under a heading.
    "kinds": {
        "Kinds": [
            (1, 2, "s", "Heading"),
            (2, 2, "n", 123456),
            (3, 2, "n", 12345),
            (4, 2, "n", 1234567.5),
            (5, 2, "n", -1234567),
            (6, 2, "n", 1234567890123456),
            (7, 2, "n", 999999999999999),
            (8, 2, "d", datetime.date(2200, 1, 1)),
            (9, 2, "b", True),
            (10, 2, "s", " 1234567 "),
            (11, 2, "s", "0012345678"),
            (13, 2, "s", "+44 7700 900123"),
        ],
    },
    # A cell holding an error value in the middle of the column.
    "errorcell": {
        "Sheet1": [
            (1, 2, "s", "Mobile"),
            (2, 2, "n", 17387654321),
            (3, 2, "e", "#DIV/0!"),
            (4, 2, "n", 12061234567),
        ],
    },
}

# Workbooks a CSV file can hold unchanged (text and whole numbers only, one sheet).
CSV_WORKBOOKS = {"example": "Sheet1"}


def write_xls(path, sheets):
    book = xlwt.Workbook()
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for name, cells in sheets.items():
        sheet = book.add_sheet(name)
        for row, col, kind, value in cells:
            r, c = row - 1, col - 1
            if kind == "e":
                sheet.row(r).set_cell_error(c, value)
            elif kind == "d":
                sheet.write(r, c, value, date_style)
            else:
                sheet.write(r, c, value)
    book.save(path)


def ods_cell(kind, value):
    if kind == "s":
        return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)
    if kind == "n":
        return ('<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p>'
                '</table:table-cell>' % (repr(value), repr(value)))
    if kind == "b":
        text = "true" if value else "false"
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s"><text:p>%s</text:p>'
                '</table:table-cell>' % (text, text.upper()))
    if kind == "d":
        return ('<table:table-cell office:value-type="date" office:date-value="%s"><text:p>%s</text:p>'
                '</table:table-cell>' % (value.isoformat(), value.isoformat()))
    raise ValueError("no OpenDocument form for kind " + kind)


def write_ods(path, sheets):
    tables = []
    for name, cells in sheets.items():
        rows = {}
        for row, col, kind, value in cells:
            rows.setdefault(row, {})[col] = (kind, value)
        xml_rows = []
        last = 0
        for row in sorted(rows):
            if row - last > 1:
                xml_rows.append('<table:table-row table:number-rows-repeated="%d"><table:table-cell/>'
                                '</table:table-row>' % (row - last - 1))
            parts = []
            col_last = 0
            for col in sorted(rows[row]):
                if col - col_last > 1:
                    parts.append('<table:table-cell table:number-columns-repeated="%d"/>' % (col - col_last - 1))
                parts.append(ods_cell(*rows[row][col]))
                col_last = col
            xml_rows.append("<table:table-row>%s</table:table-row>" % "".join(parts))
            last = row
        tables.append("<table:table table:name=%s>%s</table:table>" % (quoteattr(name), "".join(xml_rows)))
    content = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
        "<office:body><office:spreadsheet>%s</office:spreadsheet></office:body></office:document-content>"
        % "".join(tables))
    manifest = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"'
        ' manifest:version="1.2">'
        '<manifest:file-entry manifest:full-path="/"'
        ' manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
        '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
        "</manifest:manifest>")
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", manifest, compress_type=zipfile.ZIP_DEFLATED)


def write_csv(path, cells):
    rows = {}
    for row, col, kind, value in cells:
        rows.setdefault(row, {})[col] = str(value)
    width = max(col for r in rows.values() for col in r)
    lines = []
    for row in range(1, max(rows) + 1):
        fields = [rows.get(row, {}).get(col, "") for col in range(1, width + 1)]
        lines.append(",".join('"%s"' % f.replace('"', '""') if ("," in f or '"' in f) else f for f in fields))
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def cell_line(book, sheet, row, col, kind, value):
    if kind == "d":
        value = value.isoformat()
    elif kind == "b":
        value = "1" if value else "0"
    elif kind == "n":
        value = repr(value)
    return "\t".join([book, sheet, str(row), str(col), kind, value])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for book, sheets in WORKBOOKS.items():
        write_xls(os.path.join(out, book + ".xls"), sheets)
        if not any(kind == "e" for cells in sheets.values() for _, _, kind, _ in cells):
            write_ods(os.path.join(out, book + ".ods"), sheets)
        for sheet, cells in sheets.items():
            lines.append("\t".join([book, sheet, "0", "0", "-", ""]))  # the sheet itself, in order
            lines.extend(cell_line(book, sheet, *cell) for cell in cells)
    for book, sheet in CSV_WORKBOOKS.items():
        write_csv(os.path.join(out, book + ".csv"), WORKBOOKS[book][sheet])
    with open(os.path.join(out, "cells.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
