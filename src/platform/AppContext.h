#pragma once

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "platform/Platform.h"

#include <functional>

namespace tarnwick {

class WorkbookReader;

// What every window is given: the shared record, the settings, the program
// folder, the outside world and the workbook readers an import reads through.
struct AppContext {
    AppState *state = nullptr;
    Settings settings;
    ProgramFolder folder;
    Platform platform;
    WorkbookReader *workbookReader = nullptr;
    // Ends the program at once (no further handler runs, nothing else is saved).
    std::function<void()> endProgram;
};

}  // namespace tarnwick
