/*
 * Finds the parallel port whose registers hold an address, claims it through ppdev and turns reads
 * and writes into ioctls. Every access goes through Open(), which does the search and the claim on
 * first use and afterwards only checks the address. The descriptor, the base and the last block
 * that failed are the state the calls share.
 */
#include "platform/linux/ppdev_port.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace orvex::platform {

namespace {
// Data at the base, status at base + 1, control at base + 2.
constexpr std::uint32_t kStatusOffset = 1;
constexpr std::uint32_t kControlOffset = 2;
constexpr std::uint32_t kLastRegisterOffset = kControlOffset;
// Clearing the low two bits takes 0x37A to 0x378, so the registers of a port based there share one
// block.
constexpr std::uint32_t kBlockMask = 0x3;
}  // namespace

PpdevPort::PpdevPort(QString procFolder, QString deviceFolder)
    : procFolder_(std::move(procFolder)), deviceFolder_(std::move(deviceFolder)) {}

PpdevPort::~PpdevPort() {
  if (fd_ < 0) return;
  ::ioctl(fd_, PPRELEASE);
  ::close(fd_);
}

std::optional<PpdevPort::FoundPort> PpdevPort::FindPort(const QString& procFolder,
                                                        std::uint32_t address) {
  const QDir folder(procFolder);
  const QStringList entries =
      folder.entryList({QStringLiteral("parport*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool numbered = false;
    const int number = entry.mid(static_cast<int>(qstrlen("parport"))).toInt(&numbered);
    if (!numbered) continue;
    QFile file(folder.filePath(entry + QStringLiteral("/base-addr")));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // "888\t1912": the base, then the ECP registers' base, in decimal.
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    bool ok = false;
    const std::uint32_t base = fields.value(0).toUInt(&ok);
    // The lower bound is tested first because the unsigned subtraction would wrap below the base.
    // With base 888, addresses 888 to 890 match and 891 does not.
    if (ok && address >= base && address - base <= kLastRegisterOffset) {
      return FoundPort{number, base};
    }
  }
  return std::nullopt;
}

bool PpdevPort::Open(std::uint32_t address) {
  // Once a port is claimed it stays the only one: addresses outside its three registers are
  // refused without a new search.
  if (fd_ >= 0) return address >= base_ && address - base_ <= kLastRegisterOffset;
  const std::uint32_t block = address & ~kBlockMask;
  if (missingBlock_ == block) return false;
  const std::optional<FoundPort> port = FindPort(procFolder_, address);
  if (!port) {
    missingBlock_ = block;
    return false;
  }
  const QByteArray device =
      QFile::encodeName(deviceFolder_ + QStringLiteral("/parport") + QString::number(port->number));
  const int fd = ::open(device.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    missingBlock_ = block;
    return false;
  }
  if (::ioctl(fd, PPCLAIM) != 0) {
    ::close(fd);
    missingBlock_ = block;
    return false;
  }
  // Set only after the claim succeeded, so a descriptor of 0 or more always means a claimed port,
  // which the destructor must release before closing.
  fd_ = fd;
  base_ = port->base;
  return true;
}

bool PpdevPort::Answers(std::uint32_t address) { return Open(address); }

void PpdevPort::WritePort(std::uint32_t address, std::uint8_t value) {
  if (!Open(address)) return;
  unsigned char byte = value;
  switch (address - base_) {
    case 0:
      ::ioctl(fd_, PPWDATA, &byte);
      break;
    case kControlOffset:
      ::ioctl(fd_, PPWCONTROL, &byte);
      break;
    default:
      // The status register cannot be written.
      break;
  }
}

std::uint8_t PpdevPort::ReadPort(std::uint32_t address) {
  if (!Open(address)) return 0;
  // Stays 0 when no case below fills it.
  unsigned char byte = 0;
  switch (address - base_) {
    case 0:
      ::ioctl(fd_, PPRDATA, &byte);
      break;
    case kStatusOffset:
      ::ioctl(fd_, PPRSTATUS, &byte);
      break;
    case kControlOffset:
      ::ioctl(fd_, PPRCONTROL, &byte);
      break;
    default:
      break;
  }
  return byte;
}

}  // namespace orvex::platform
