#!/usr/bin/python3
"""Writes resources/sample.xls, the sample workbook "Load Sample" points the
import window at: sheet "Sheet1", a heading in B2 and seven mobile numbers in
B3:B9 (from the range set aside for drama and examples, so nobody is texted).
Run with Debian's /usr/bin/python3 (python3-xlwt)."""
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "sample.xls")

NUMBERS = [447700900001, 447700900002, 447700900003, 447700900004, 447700900005, 447700900006, 447700900007]


def main():
    book = xlwt.Workbook()
    sheet = book.add_sheet("Sheet1")
    sheet.write(0, 1, "Sample list of mobile numbers")
    sheet.write(1, 1, "Mobile")
    for i, number in enumerate(NUMBERS):
        sheet.write(2 + i, 1, number)
    sheet.col(1).width = 256 * 20
    book.save(OUT)


if __name__ == "__main__":
    main()
