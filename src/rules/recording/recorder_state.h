#pragma once

#include <QDateTime>
#include <memory>

#include "platform/named_mutex.h"

namespace orvex {

// What the recorder is doing. At most one of OneTouch, Limited and Scheduled is set; none of
// them while Recording means a recording without limit.
struct RecorderState {
  bool Recording = false;
  bool OneTouch = false;
  bool Limited = false;
  bool Scheduled = false;
  // From the entry of RunOrvex_Init until it returns. Its message boxes run nested event loops
  // before Recording is set; meanwhile nothing may start another recording or close the window.
  bool StartInProgress = false;
  QTime RecStart;
  // RecStart plus the limit; may lie past midnight.
  QDateTime RecEnd;
  std::unique_ptr<platform::NamedMutex> RecordingMutex;
};

enum class RecordingKind { Unlimited, OneTouch, Limited, Scheduled };

// Sets the kind's flag and clears the others' (Unlimited clears them all).
inline void SetRecordingKind(RecorderState& recorder, RecordingKind kind) {
  recorder.OneTouch = kind == RecordingKind::OneTouch;
  recorder.Limited = kind == RecordingKind::Limited;
  recorder.Scheduled = kind == RecordingKind::Scheduled;
}

}  // namespace orvex
