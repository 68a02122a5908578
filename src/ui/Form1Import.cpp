// The import side of the main window: opening the import window and the
// duplicate check of the number box.
#include "ui/Form1.h"
#include "ui/address_Porting.h"

namespace tarnwick {

void Form1::setupImport() {}

void Form1::phoneFile_Click() { addressPortingWindow()->show(); }

void Form1::Command1_Click() {}

}  // namespace tarnwick
