// The composer, the history lists, the country list, the saved state and the
// small conveniences of the main window.
#include <QEvent>
#include <QMouseEvent>

#include "ui/Form1.h"

namespace tarnwick {

void Form1::setupComposer() {}

void Form1::UpdateTotalCount() {}
void Form1::txtMobil_Change() { UpdateTotalCount(); }
void Form1::txtMobil_Click() {}
void Form1::txtMsg_Change() {}
void Form1::txtMsg_Click() {}
void Form1::chkUnicode_Click() {}
void Form1::LoadCountryList() {}
void Form1::Country_Code_Click() {}
void Form1::Hphone_Click() {}
void Form1::hSent_Click() {}
void Form1::hPhoneClr_Click() {}
void Form1::hSentClr_Click() {}
void Form1::ReadWriteHphone(std::int16_t) {}
void Form1::ReadWriteHsent(std::int16_t) {}
void Form1::ReadWriteInfo(std::int16_t) {}
void Form1::checklocal_Click() { openSentLog(); }
void Form1::openSentLog() {}
void Form1::addToHphone(const QString &) {}
void Form1::addToHsent(const QString &) {}
void Form1::ON_Top_Click() {}
void Form1::Label7_Click() {}
void Form1::iAddress_Clear_Click() {}
void Form1::mExit_Click() { close(); }
void Form1::linkHover() {}
void Form1::addTrayIcon() {}
void Form1::removeTrayIcon() {}
void Form1::restoreFromTray() {}

void Form1::changeEvent(QEvent *event) { QMainWindow::changeEvent(event); }

void Form1::mouseMoveEvent(QMouseEvent *event) { QMainWindow::mouseMoveEvent(event); }

}  // namespace tarnwick
