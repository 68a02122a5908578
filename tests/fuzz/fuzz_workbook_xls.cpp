// Binary Excel workbooks (.xls) of any content, read as the import reads a user's file.
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    return tarnwick::fuzz::readWorkbook(QStringLiteral("book.xls"), data, size);
}
