/*
 * Answers where the program and its data lie, and which user and host it runs on. The program's
 * paths are read once at construction; the other answers are looked up at each call.
 */
#include "platform/linux/linux_system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

namespace orvex::platform {

LinuxSystemInfo::LinuxSystemInfo() {
  // The kernel's link names the running executable whatever the working folder or argv[0]; for
  // /opt/a/tool the folder becomes /opt/a.
  executable_ = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString folder = QFileInfo(executable_).absolutePath();
  folder_ = folder == QLatin1String("/") ? folder : QDir::cleanPath(folder);
}

QString LinuxSystemInfo::SystemFolder() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/orvex-start");
}

QString LinuxSystemInfo::UserName() const {
  // The effective user's account entry comes first; the environment, which can be changed freely,
  // is only the fallback.
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

QString LinuxSystemInfo::HostName() const {
  // The zeroed array and the size less one keep a final zero byte even when a long name is cut.
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) == 0) return QString::fromLocal8Bit(name.data());
  return QStringLiteral("localhost");
}

}  // namespace orvex::platform
