#pragma once

#include <QtGlobal>
#include <memory>

#include "workbooks/WorkbookReader.h"

namespace tarnwick {

// Bounds on what reading one workbook may cost.
struct ReadLimits {
    // The most bytes one member of a zipped workbook (.xlsx, .ods) may inflate
    // to; a workbook holding a larger one is not read.
    qint64 partBytes = qint64(512) * 1024 * 1024;
    // The largest .xls file read. It is read where needed, never held (what
    // stays is 4 bytes a sector of its allocation table), so this bounds the time.
    qint64 binaryBytes = qint64(1024) * 1024 * 1024;
};

// The reader for every workbook format the program understands (.xls, .xlsx,
// .ods, .csv), chosen by the file's content.
std::unique_ptr<WorkbookReader> makeWorkbookReader(const ReadLimits &limits = {});

}  // namespace tarnwick
