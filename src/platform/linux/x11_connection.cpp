/*
 * Sets the variable unless it is already present and records that in setHere_, so Opened() removes
 * only its own value and does nothing when repeated.
 */
#include "platform/linux/x11_connection.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvex::platform {

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}  // namespace

X11ConnectionChoice::X11ConnectionChoice() {
  if (qEnvironmentVariableIsSet(kNoSharedMemory)) return;
  setHere_ = qputenv(kNoSharedMemory, QByteArrayLiteral("1"));
}

void X11ConnectionChoice::Opened() {
  if (!setHere_) return;
  qunsetenv(kNoSharedMemory);
  setHere_ = false;
}

}  // namespace orvex::platform
