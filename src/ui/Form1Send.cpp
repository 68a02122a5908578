// Sending from the main window: the Send button and the replies to the batches.
#include "ui/Form1.h"

namespace tarnwick {

void Form1::setupSending() {}

void Form1::cmdSend_Click() {}

void Form1::AsyncRead1_AsyncReadComplete(const AsyncProperty &) {}

}  // namespace tarnwick
