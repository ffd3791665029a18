/*
 * Checks how a parallel port is found by register address and what happens when its device cannot
 * be opened. The fixture writes a small proc tree and an empty dev folder into a temporary
 * directory, and the tests point PpdevPort at them. The last test puts such a port behind
 * PanelPort and follows the transfers to the emulated panel.
 */
#include "platform/linux/ppdev_port.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/emulated_front_panel.h"
#include "platform/linux/panel_port.h"

namespace orvex::platform {
namespace {

// A /proc/sys/dev/parport tree with two ports, and a /dev without their device files.
class PpdevPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file holds decimal numbers while the tests ask in hexadecimal: 888 is 0x378 and 632 is
    // 0x278.
    AddPort(0, "888\t1912\n");
    AddPort(1, "632\t-1\n");
    QDir().mkpath(temp.filePath(QStringLiteral("dev")));
  }
  void AddPort(int number, const QByteArray& baseAddr) {
    const QString folder = temp.filePath(QStringLiteral("proc/parport%1").arg(number));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/base-addr"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(baseAddr);
  }
  QString Proc() const { return temp.filePath(QStringLiteral("proc")); }

  QTemporaryDir temp;
};

TEST_F(PpdevPortTest, FindsThePortWhoseRegistersHoldTheAddress) {
  const struct {
    std::uint32_t address;
    int number;
    std::uint32_t base;
  } cases[] = {{0x378, 0, 0x378}, {0x37A, 0, 0x378}, {0x278, 1, 0x278}, {0x279, 1, 0x278}};
  // 0x37A is base 0x378 plus 2 and still belongs to port 0; 0x37B, one further, is refused below.
  for (const auto& c : cases) {
    const auto found = PpdevPort::FindPort(Proc(), c.address);
    ASSERT_TRUE(found) << c.address;
    EXPECT_EQ(found->number, c.number);
    EXPECT_EQ(found->base, c.base);
  }
  EXPECT_FALSE(PpdevPort::FindPort(Proc(), 0x3BC));
  EXPECT_FALSE(PpdevPort::FindPort(Proc(), 0x37B));
  EXPECT_FALSE(PpdevPort::FindPort(temp.filePath(QStringLiteral("none")), 0x378));
}

TEST_F(PpdevPortTest, APortThatCannotBeOpenedDoesNotAnswer) {
  PpdevPort port(Proc(), temp.filePath(QStringLiteral("dev")));
  EXPECT_FALSE(port.Answers(0x378));
  EXPECT_FALSE(port.Available());
  // With no open device the write has no visible effect and the read gives 0.
  port.WritePort(0x378, 0x55);
  EXPECT_EQ(port.ReadPort(0x379), 0);
}

}  // namespace
}  // namespace orvex::platform

namespace orvex::platform {
namespace {

TEST_F(PpdevPortTest, WithoutAnAnsweringPortTheEmulatedPanelTakesTheTransfers) {
  PpdevPort parallel(Proc(), temp.filePath(QStringLiteral("dev")));
  EmulatedFrontPanel emulated;
  PanelPort port(parallel, emulated);
  EXPECT_TRUE(port.Available());
  EXPECT_FALSE(port.NeedsTransferDelays(0x378));
  port.WritePort(0x37A, 8);
  EXPECT_TRUE(emulated.LedOn());
  EXPECT_EQ(port.ReadPort(0x379), 127);
  EXPECT_TRUE(emulated.Addressed());
}

}  // namespace
}  // namespace orvex::platform
