#pragma once

namespace orvex {

// What is known when a recording has ended.
struct ExitActionInput {
  // The Stop button ended the recording.
  bool skipOnce = false;
  bool scheduled = false;
  int modeSched = 0;
  int modeNorm = 0;
  bool mediaMvpRunning = false;
  // chkMediaMVPNotSuspend: the media server vetoes suspending.
  bool mediaServerVeto = false;
};

enum class HibernateChange { Keep, Set, Clear };

struct ExitActionPlan {
  bool clearSkipOnce = false;
  HibernateChange hibernate = HibernateChange::Keep;
  bool close = false;
  bool openCountdown = false;
  // Whether the countdown follows a scheduled recording; it reads that kind's mode again at 0.
  bool countdownAfterScheduled = false;
};

ExitActionPlan PlanExitAction(const ExitActionInput& input);

}  // namespace orvex
