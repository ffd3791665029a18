#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/port_io.h"

namespace orvex::platform {

// The parallel port through the kernel's ppdev driver: the /dev/parportN whose base address
// (from /proc/sys/dev/parport/parportN/base-addr) is the block an address falls in, claimed once
// on first use. ppdev passes the register bytes through raw, inverting nothing. A port that
// cannot be opened or claimed (no device, or the user is not in group lp) does not answer.
class PpdevPort final : public PortIo {
 public:
  // The folders are parameters so that a test can point them at a fake tree.
  explicit PpdevPort(QString procFolder = QStringLiteral("/proc/sys/dev/parport"),
                     QString deviceFolder = QStringLiteral("/dev"));
  ~PpdevPort() override;
  PpdevPort(const PpdevPort&) = delete;
  PpdevPort& operator=(const PpdevPort&) = delete;

  // Whether a port with the register block of the address can be opened and claimed.
  bool Answers(std::uint32_t address);

  bool Available() const override { return fd_ >= 0; }
  void WritePort(std::uint32_t address, std::uint8_t value) override;
  std::uint8_t ReadPort(std::uint32_t address) override;
  bool NeedsTransferDelays(std::uint32_t) const override { return true; }

  struct FoundPort {
    int number;
    std::uint32_t base;
  };
  // The parportN whose registers include the address, if any.
  static std::optional<FoundPort> FindPort(const QString& procFolder, std::uint32_t address);

 private:
  // Opens and claims the port of the address once; true when it is (now) the open one.
  bool Open(std::uint32_t address);

  QString procFolder_;
  QString deviceFolder_;
  int fd_ = -1;
  std::uint32_t base_ = 0;
  // The last address block searched in vain, so a missing port is not looked for on every
  // transfer.
  std::optional<std::uint32_t> missingBlock_;
};

}  // namespace orvex::platform
