/*
 * Tests the answer to the two Windows messages that ask whether the machine may suspend.
 * AnswerSuspendQuery first decides whether a message is such a query, then refuses it with the
 * value that message expects, and says whether the suspend is kept pending or dropped with a log
 * text. The last test covers the reason text given for holding off sleep.
 */
#include "rules/power/suspend_query.h"

#include <gtest/gtest.h>

#include "platform/power_requests.h"

namespace orvex {
namespace {

using platform::kBroadcastQueryDeny;
using platform::kPbtApmQuerySuspend;
using platform::kPwrFail;
using platform::kPwrSuspendRequest;
using platform::kWmPower;
using platform::kWmPowerBroadcast;

const QString kVetoed = QStringLiteral("Suspend rejected, because MediaMVP is running.");

TEST(AnswerSuspendQuery, BothQueriesAreRefusedInTheirOwnTerms) {
  EXPECT_EQ(kWmPower, 0x48u);
  EXPECT_EQ(kWmPowerBroadcast, 0x218u);
  // Veto and server are both off here, yet the query is still refused; suspendPending tells the
  // caller that the request is to be served later.
  const SuspendQueryAnswer power = AnswerSuspendQuery(kWmPower, kPwrSuspendRequest, false, false);
  EXPECT_TRUE(power.isSuspendQuery);
  EXPECT_EQ(power.result, -1);
  EXPECT_EQ(power.result, kPwrFail);
  const SuspendQueryAnswer broadcast =
      AnswerSuspendQuery(kWmPowerBroadcast, kPbtApmQuerySuspend, false, false);
  EXPECT_TRUE(broadcast.isSuspendQuery);
  // The literal pins the number itself, and the next line ties it to the platform constant, so a
  // wrong constant cannot pass by agreeing with itself.
  EXPECT_EQ(broadcast.result, 0x424D5144);
  EXPECT_EQ(broadcast.result, kBroadcastQueryDeny);
}

TEST(AnswerSuspendQuery, TheVetoNeedsTheSettingAndTheRunningServer) {
  const struct {
    bool veto;
    bool running;
    bool pending;
    bool message;
  } kCases[] = {{false, false, true, false},
                {true, false, true, false},
                {false, true, true, false},
                {true, true, false, true}};
  for (const auto& c : kCases) {
    // Both kinds of query run through each row, since the veto must not depend on which message
    // asked.
    for (const auto& [message, wParam] : {std::pair{kWmPower, kPwrSuspendRequest},
                                          std::pair{kWmPowerBroadcast, kPbtApmQuerySuspend}}) {
      const SuspendQueryAnswer answer = AnswerSuspendQuery(message, wParam, c.veto, c.running);
      SCOPED_TRACE(::testing::Message() << message << ' ' << c.veto << ' ' << c.running);
      EXPECT_TRUE(answer.isSuspendQuery);
      // Pending and message are opposites: only veto and running together drop the request and
      // give a text.
      EXPECT_EQ(answer.suspendPending, c.pending);
      EXPECT_EQ(answer.message, c.message ? std::optional(kVetoed) : std::nullopt);
    }
  }
}

TEST(AnswerSuspendQuery, OtherMessagesAndParametersGoOn) {
  const struct {
    std::uint32_t message;
    std::uintptr_t wParam;
  } kCases[] = {
      {kWmPower, 0},  // PWR_SUSPENDRESUME and others
      {kWmPower, 2},
      {kWmPowerBroadcast, 1},  // PBT_APMQUERYSTANDBY
      {kWmPowerBroadcast, 4},  // PBT_APMSUSPEND: told, not asked
      {0x0010, 0},             // WM_CLOSE
      {0x0047, 1},
  };
  for (const auto& c : kCases) {
    // Veto and server are both on, so a message wrongly taken for a query would also show up
    // through its text.
    const SuspendQueryAnswer answer = AnswerSuspendQuery(c.message, c.wParam, true, true);
    EXPECT_FALSE(answer.isSuspendQuery) << c.message << ' ' << c.wParam;
    EXPECT_FALSE(answer.message.has_value());
  }
}

TEST(SleepInhibitReason, SaysWhatTheHoldIsFor) {
  EXPECT_EQ(SleepInhibitReason(true), QStringLiteral("Recording TV"));
  EXPECT_EQ(SleepInhibitReason(false), QStringLiteral("Serves suspend requests after a recording"));
}

}  // namespace
}  // namespace orvex
