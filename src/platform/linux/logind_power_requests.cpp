#include "platform/linux/logind_power_requests.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace orvex::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// The call blocks the window; logind answers in milliseconds when it runs at all.
constexpr int kCallTimeoutMs = 2000;
}  // namespace

LogindPowerRequests::LogindPowerRequests(QDBusConnection bus) : bus_(std::move(bus)) {}

LogindPowerRequests::~LogindPowerRequests() = default;

void LogindPowerRequests::Hold(const QString& who, const QString& why) {
  if (!bus_.isConnected()) return;
  // The inhibitor travels as a file descriptor.
  if (!(bus_.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << who << why << QStringLiteral("block");
  const QDBusReply<QDBusUnixFileDescriptor> reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  // The new inhibitor is in force before the old one goes, so sleep is never let through.
  if (reply.isValid() && reply.value().isValid()) inhibitor_ = reply.value();
}

void LogindPowerRequests::Release() { inhibitor_ = QDBusUnixFileDescriptor(); }

}  // namespace orvex::platform
