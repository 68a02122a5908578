// The account side of the main window: the login menu, the delivered-log pages
// and the country lookup.
#include "ui/Form1.h"
#include "ui/logon.h"

namespace tarnwick {

void Form1::setupAccount() {}

void Form1::login_Click() { logonWindow()->show(); }

void Form1::ShowLog_Click() {}

void Form1::AsyncRead2_AsyncReadComplete(const AsyncProperty &) {}

}  // namespace tarnwick
