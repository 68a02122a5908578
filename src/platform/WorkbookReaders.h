#pragma once

#include <memory>

#include "platform/WorkbookReader.h"

namespace tarnwick {

// The reader for every workbook format the program understands (.xls, .xlsx,
// .ods, .csv), chosen by the file's content.
std::unique_ptr<WorkbookReader> makeWorkbookReader();

}  // namespace tarnwick
