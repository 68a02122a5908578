#include "platform/WorkbookReaders.h"

namespace tarnwick {

namespace {

class NoWorkbookReader : public WorkbookReader {
public:
    std::unique_ptr<Workbook> open(const QString &) override { return nullptr; }
};

}  // namespace

std::unique_ptr<WorkbookReader> makeWorkbookReader() { return std::make_unique<NoWorkbookReader>(); }

}  // namespace tarnwick
