#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include "platform/linux/logind_power.h"
#include "platform/linux/logind_power_requests.h"
#include "platform/power_requests.h"

namespace orvex::platform {
namespace {

constexpr int kWaitMs = 10000;

// A private message bus with the stand-in logind on it. Nothing here reaches the system bus.
class LogindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    // Without forking the daemon stays our own child, so TearDown can kill it. It prints its
    // address as the first line, which is all that is read from it.
    bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
    ASSERT_TRUE(bus_.waitForReadyRead(kWaitMs));
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    ASSERT_FALSE(address_.isEmpty());
  }

  void TearDown() override {
    QDBusConnection::disconnectFromBus(kConnection);
    for (QProcess* process : {&logind_, &bus_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(kWaitMs);
    }
  }

  void StartLogind() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
    logind_.setProcessEnvironment(environment);
    logind_.start(QStringLiteral(ORVEX_FAKE_LOGIND), {});
    ASSERT_EQ(NextLine(), QStringLiteral("ready"));
  }

  // Qt keeps connections by name, so repeated calls in a test share one connection, and TearDown
  // has to drop it before the next test brings a new address.
  QDBusConnection Bus() const { return QDBusConnection::connectToBus(address_, kConnection); }

  // The stand-in's next line; empty when none comes.
  QString NextLine() {
    QElapsedTimer elapsed;
    elapsed.start();
    // Waits in slices of 50 ms so that both the bus connection and the process get their turn, for
    // 10 seconds at most. After that the empty line makes the caller's comparison fail.
    while (!logind_.canReadLine() && elapsed.elapsed() < kWaitMs) {
      // Our own bus connection answers while we wait.
      QCoreApplication::processEvents();
      logind_.waitForReadyRead(50);
    }
    return QString::fromUtf8(logind_.readLine()).trimmed();
  }
  // Whether the stand-in says nothing for a while.
  bool Quiet() {
    // Returns early when output comes, so only real silence costs the full 300 ms.
    logind_.waitForReadyRead(300);
    return !logind_.canReadLine();
  }

  static inline const QString kConnection = QStringLiteral("orvex-logind-test");
  QProcess bus_;
  QProcess logind_;
  QString address_;
};

// Answers with kPwrFail so that a reply from the hook differs from kPwrOk, which Send gives once
// nothing is hooked.
std::intptr_t Refuse(std::uint32_t, std::uintptr_t) { return kPwrFail; }

TEST_F(LogindTest, TheHookHoldsABlockInhibitorForSleepUntilItIsRemoved) {
  StartLogind();
  LogindPowerRequests requests(Bus());
  const WindowProc saved =
      requests.Hook(&Refuse, QStringLiteral("Orvex Start"),
                    QStringLiteral("Serves suspend requests after a recording"));
  EXPECT_EQ(
      NextLine(),
      QStringLiteral("inhibit sleep|Orvex Start|Serves suspend requests after a recording|block"));
  EXPECT_TRUE(requests.IsHolding());
  EXPECT_EQ(requests.Send(kWmPower, kPwrSuspendRequest), kPwrFail);

  // The new reason is held before the old one goes.
  requests.SetReason(QStringLiteral("Recording TV"));
  // The order of these two lines is the point: with the release first, there would be a moment in
  // which the machine could go to sleep.
  EXPECT_EQ(NextLine(), QStringLiteral("inhibit sleep|Orvex Start|Recording TV|block"));
  EXPECT_EQ(
      NextLine(),
      QStringLiteral("release sleep|Orvex Start|Serves suspend requests after a recording|block"));
  EXPECT_TRUE(requests.IsHolding());

  requests.Unhook(saved);
  EXPECT_EQ(NextLine(), QStringLiteral("release sleep|Orvex Start|Recording TV|block"));
  EXPECT_FALSE(requests.IsHolding());
  // With the hook gone the request is no longer refused.
  EXPECT_EQ(requests.Send(kWmPower, kPwrSuspendRequest), kPwrOk);

  // Unhooked, a new reason takes nothing.
  requests.SetReason(QStringLiteral("Recording TV"));
  EXPECT_TRUE(Quiet());
  EXPECT_FALSE(requests.IsHolding());
}

TEST_F(LogindTest, TheEndOfTheServiceReleasesItsInhibitor) {
  StartLogind();
  {
    // The inner block ends the object's life without Unhook, so the release line has to come from
    // its destruction.
    LogindPowerRequests requests(Bus());
    requests.Hook(&Refuse, QStringLiteral("Orvex Start"), QStringLiteral("Recording TV"));
    EXPECT_EQ(NextLine(), QStringLiteral("inhibit sleep|Orvex Start|Recording TV|block"));
  }
  EXPECT_EQ(NextLine(), QStringLiteral("release sleep|Orvex Start|Recording TV|block"));
}

TEST_F(LogindTest, WithoutLogindOrWithoutABusNothingIsHeldAndTheQueriesStillCome) {
  // The bus runs, but StartLogind was not called, so nobody owns logind's name and the inhibitor
  // cannot be taken. The hook has to answer all the same.
  LogindPowerRequests withoutLogind(Bus());
  withoutLogind.Hook(&Refuse, QStringLiteral("Orvex Start"), QStringLiteral("Recording TV"));
  EXPECT_FALSE(withoutLogind.IsHolding());
  EXPECT_EQ(withoutLogind.Send(kWmPowerBroadcast, kPbtApmQuerySuspend), kPwrFail);

  // No bus listens at this path, so the connection is never made; hooking, a new reason and
  // unhooking still have to work without one.
  LogindPowerRequests withoutBus(QDBusConnection::connectToBus(
      QStringLiteral("unix:path=/nonexistent/orvex-no-bus"), QStringLiteral("orvex-no-bus")));
  withoutBus.Hook(&Refuse, QStringLiteral("Orvex Start"), QStringLiteral("Recording TV"));
  withoutBus.SetReason(QStringLiteral("Serves suspend requests after a recording"));
  EXPECT_FALSE(withoutBus.IsHolding());
  EXPECT_EQ(withoutBus.Send(kWmPower, kPwrSuspendRequest), kPwrFail);
  withoutBus.Unhook({});
  QDBusConnection::disconnectFromBus(QStringLiteral("orvex-no-bus"));
}

// The flags carry the difference: 1 for an ordinary power-off and 0 for a forced one. In both
// cases the call returns false and passes on the text of the error reply.
TEST_F(LogindTest, PowerOffAsksLogindToHonourInhibitorsUnlessForced) {
  StartLogind();
  LogindPower power(Bus());
  // The stand-in refuses, as polkit may: the call reports it with logind's reason.
  QString failure;
  EXPECT_FALSE(power.PowerOff(false, &failure));
  EXPECT_EQ(NextLine(), QStringLiteral("poweroff-with-flags 1"));
  EXPECT_EQ(failure, QStringLiteral("a stand-in powers nothing off"));
  // Cleared between calls so that the text of the last failure cannot satisfy the next check.
  failure.clear();
  EXPECT_FALSE(power.PowerOff(true, &failure));
  EXPECT_EQ(NextLine(), QStringLiteral("poweroff-with-flags 0"));
  EXPECT_EQ(failure, QStringLiteral("a stand-in powers nothing off"));
  failure.clear();
  EXPECT_FALSE(power.Hibernate(&failure));
  // The 0 is the interactive argument, so logind is not asked to let the user authenticate.
  EXPECT_EQ(NextLine(), QStringLiteral("hibernate 0"));
  EXPECT_EQ(failure, QStringLiteral("a stand-in powers nothing off"));
}

// With no connection there is no error reply to pass on, so the reason has to come from
// LogindPower itself.
TEST_F(LogindTest, WithoutTheSystemBusPowerOffAndHibernationSayWhy) {
  LogindPower power(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                  QStringLiteral("orvex-no-power-bus")));
  QString failure;
  EXPECT_FALSE(power.PowerOff(false, &failure));
  EXPECT_EQ(failure, QStringLiteral("the system bus is not available"));
  failure.clear();
  EXPECT_FALSE(power.Hibernate(&failure));
  EXPECT_EQ(failure, QStringLiteral("the system bus is not available"));
  QDBusConnection::disconnectFromBus(QStringLiteral("orvex-no-power-bus"));
}

}  // namespace
}  // namespace orvex::platform
