// The records of an .xls workbook stream of any content, read straight (without the
// compound file around them): the sheet list and the cells of the first columns of
// every sheet.
#include <cstddef>
#include <cstdint>

#include "workbooks/BiffCells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using tarnwick::workbooks::BiffWorkbook;
    std::optional<BiffWorkbook> book =
        BiffWorkbook::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!book) {
        return 0;
    }
    for (std::size_t sheet = 0; sheet < book->sheetNames().size() && sheet < 4; ++sheet) {
        for (int column = 0; column < 3; ++column) {
            (void)book->column(sheet, column);
        }
    }
    return 0;
}
