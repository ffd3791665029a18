/*
 * These tests check what DecideEnd makes of a recording at a given moment. Each case pairs
 * hand-made EndFacts, such as how the programs ended, how long it has been silent and what bytes
 * came first, with a RecordingPlan that PlanRecording builds from a small ini file. The decision
 * is turned into a line of text and compared with the expected one. No program runs and no clock
 * is read: times are plain numbers in the facts.
 */
#include "end_decision.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "sources/sources.h"

namespace orvexrec {
namespace {

using Event = EndFacts::Event;

// The facts count in milliseconds, while the timeouts of the code under test, such as
// kReconnectWindowSecs, count in seconds.
constexpr qint64 kSecond = 1000;

// The three kinds of source, as their planners fill in what the runner must know.
RecordingPlan PlanOf(const QString& preset) {
  // The form of a preset's value picks its source: a frequency, a dvb: name or an address. No
  // capture device is configured, so News gets the test picture.
  static const QString kIni = QStringLiteral(
      "[PRESETS]\nNews=471.25\nArte=dvb:Arte\nTuner=http://tuner.local/auto/v1\n"
      "[Capture]\nDvbChannels=channels.conf\n");
  // DvbChannels is a relative name that is looked up in iniFolder, so this folder must exist until
  // PlanRecording has returned.
  QTemporaryDir dir;
  QFile channels(dir.filePath(QStringLiteral("channels.conf")));
  EXPECT_TRUE(channels.open(QIODevice::WriteOnly) &&
              channels.write("[Arte]\n\tSERVICE_ID = 28724\n"));
  // Closing writes the buffered bytes to disk, where the planner can read them.
  channels.close();
  SourceContext context;
  // Pretends that each program is installed, so the result does not depend on the machine.
  context.findProgram = [](const QString& name) { return QStringLiteral("/usr/bin/") + name; };
  context.iniFolder = dir.path();
  // Hands out a path without creating a pipe.
  context.makeFifo = [] { return QStringLiteral("/run/orvexrec/dvb.ts"); };
  const ParseResult parsed =
      ParseOptions({QStringLiteral("-p") + preset, QStringLiteral("-startr:/rec/a.ts")}, {preset});
  auto planned = PlanRecording(*parsed.options, IniFile::Parse(kIni), context);
  // A failed plan marks the test as failed and yields an empty plan, so that the remaining cases
  // still run; std::get on the wrong alternative would throw.
  if (auto* failure = std::get_if<Failure>(&planned)) {
    ADD_FAILURE() << failure->reason.toStdString();
    return {};
  }
  return std::get<PlannedRecording>(planned).plan;
}

struct Case {
  const char* name;
  const char* preset;  // News: the test picture; Arte: DVB; Tuner: a network stream
  // What the runner would have observed at the moment of the decision.
  EndFacts facts;
  // The decision, as "keep", "end read", "stop and fail: REASON", "finish CODE: REASON",
  // "read again" or "read again now".
  QString expected;
};

// Text makes a mismatch readable in the test's output and lets one table hold decisions of
// different types.
QString Describe(const EndDecision& decision) {
  if (std::holds_alternative<KeepRecording>(decision)) return QStringLiteral("keep");
  if (std::holds_alternative<EndRead>(decision)) return QStringLiteral("end read");
  if (std::holds_alternative<ReadAsPlaylist>(decision)) return QStringLiteral("read as playlist");
  if (const auto* fail = std::get_if<StopAndFail>(&decision))
    return QStringLiteral("stop and fail: ") + fail->failure.reason;
  if (const auto* finish = std::get_if<FinishRecording>(&decision))
    return QStringLiteral("finish %1: %2").arg(finish->exitCode).arg(finish->reason);
  // ReadAgain is the last alternative expected; for another one std::get would throw and the test
  // would fail.
  return std::get<ReadAgain>(decision).now ? QStringLiteral("read again now")
                                           : QStringLiteral("read again");
}

// Must match the wording of Describe for FinishRecording. It serves cases whose exit code comes
// from the Failure itself.
QString Finished(const Failure& failure) {
  return QStringLiteral("finish %1: %2").arg(failure.exitCode).arg(failure.reason);
}

// Two MPEG-TS packets: the start of a stream's bytes as they came.
const QByteArray kTransportStream(2 * 188, 0x47);

// The defaults describe a recording that was going well: data had come, without silence. Cases
// pass hadData or silentMs, or use With, to depart from that.
EndFacts Ended(std::initializer_list<ProgramEnd> programs, bool hadData = true,
               qint64 silentMs = 0) {
  EndFacts facts;
  facts.event = Event::kProgramsEnded;
  facts.programs = programs;
  facts.hadData = hadData;
  facts.silentMs = silentMs;
  facts.fileSize = 3 * 1024 * 1024;
  // Bytes that pass for MPEG-TS keep the look at the content out of cases that are about something
  // else.
  facts.firstBytes = kTransportStream;
  return facts;
}

// The facts are taken by value, so a change stays within its case.
EndFacts With(EndFacts facts, const std::function<void(EndFacts&)>& change) {
  change(facts);
  return facts;
}

// silentMs is the time without data and attemptMs the age of the current read. They differ once a
// stream is read again, because the silence runs on across reads.
EndFacts Watch(bool hadData, qint64 silentMs, qint64 attemptMs) {
  EndFacts facts;
  facts.event = Event::kWatch;
  facts.hadData = hadData;
  facts.silentMs = silentMs;
  facts.attemptMs = attemptMs;
  return facts;
}

// The values are the program's name, its exit code, whether it crashed and its last lines of
// output.
const ProgramEnd kOk{QStringLiteral("ffmpeg"), 0, false, {}};
const ProgramEnd kZapOk{QStringLiteral("dvbv5-zap"), 0, false, {}};

TEST(EndDecisionTest, DecidesEveryWayARecordingGoesOnOrEnds) {
  const ProgramEnd ffmpegFailed{QStringLiteral("ffmpeg"), 1, false, {"Conversion failed!"}};
  const ProgramEnd ffmpegNoSpace{
      QStringLiteral("ffmpeg"), 1, false, {"/rec/a.ts: No space left on device"}};
  // A failure recognised in dvbv5-zap's lines ends the recording with code 6, where an unexplained
  // end would be tuned again.
  const ProgramEnd zapBusy{
      QStringLiteral("dvbv5-zap"), 1, false, {"ERROR    Device or resource busy"}};
  // The exit code is 0, so the crash flag alone tells of the trouble. On a DVB channel it counts
  // as a lost signal, in contrast to the crash of a plain capture.
  const ProgramEnd zapCrashed{QStringLiteral("dvbv5-zap"), 0, true, {"segfault"}};
  // The text after "Server returned" becomes the reason. Such a status ends the recording even
  // though data had come.
  const ProgramEnd stream503{
      QStringLiteral("ffmpeg"), 1, false, {"Server returned 503 Service Unavailable"}};
  const ProgramEnd refused{QStringLiteral("ffmpeg"), 1, false, {"tuner.local: Connection refused"}};
  // No output at all, so the decision has to rest on the data and the silence.
  const ProgramEnd quiet{QStringLiteral("ffmpeg"), 1, false, {}};
  const QString tuner = QStringLiteral("http://tuner.local/auto/v1");
  // Shared by two cases that reach the same end, one when a read ends and one while waiting for
  // the next. Their fileSize must be the 3 MiB named here.
  const QString lost = reasons::StreamLost(tuner, kReconnectWindowSecs, 3 * 1024 * 1024).reason;
  const QString arte = QStringLiteral("Arte");
  // A lock moves the limit for the first data: without one the tuner fails at 10 seconds, with one
  // the read ends at 20.
  const auto locked = [](EndFacts facts) {
    facts.locked = true;
    return facts;
  };

  // The pairs of neighbouring values mark the limits: 9 seconds without a lock is kept and 10
  // fails, 19 seconds locked without data is kept and 20 ends the read. The stream read again has
  // been silent for 25 seconds, but its own read is 3 seconds old, so it is kept.
  const Case cases[] = {
      // The programs ended.
      {"a capture that ends by itself has reached its limit", "News", Ended({kOk}), "finish 0: "},
      {"a stop is a success for every kind", "Tuner",
       With(Ended({quiet}), [](EndFacts& f) { f.stopRequested = true; }), "finish 0: "},
      {"a failure decided while stopping wins over the stop", "Arte",
       With(Ended({kZapOk}),
            [](EndFacts& f) {
              // A stop alone would give "finish 0", so this case shows that the failure decided
              // earlier is looked at first.
              f.stopRequested = true;
              f.decided = reasons::DvbNoData(QStringLiteral("Arte"), 20);
            }),
       "finish 7: " + reasons::DvbNoData(QStringLiteral("Arte"), 20).reason},
      {"a failed program with nothing known names itself", "News", Ended({ffmpegFailed}),
       "finish 1: " + reasons::ProgramFailed("ffmpeg", 1, "Conversion failed!").reason},
      {"a full disk is read from any program's lines", "News", Ended({ffmpegNoSpace}),
       Finished(*ReadOutsideFailure(ffmpegNoSpace.lastLines, "News", "/rec/a.ts"))},
      {"DVB reads dvbv5-zap's own failure", "Arte", Ended({zapBusy, kOk}),
       "finish 6: " + reasons::DvbAdapterBusy(0).reason},
      {"a crash counts as a failure", "News",
       Ended({{QStringLiteral("ffmpeg"), 0, true, {"segfault"}}}),
       "finish 1: " + reasons::ProgramFailed("ffmpeg", 0, "segfault").reason},
      // A DVB channel's end without a stop is a loss of signal: it is tuned again.
      {"a DVB channel whose programs end is tuned again", "Arte", Ended({zapCrashed, kOk}),
       "read again"},
      {"even when they end well", "Arte", Ended({kZapOk, kOk}, true, 2 * kSecond), "read again"},
      {"a tuner that locked but sent nothing ends without data", "Arte",
       With(Ended({kZapOk, kOk}, false), [](EndFacts& f) { f.endedBySilence = true; }),
       "finish 7: " + reasons::DvbNoData(arte, kFirstDataTimeoutSecs).reason},
      {"a DVB channel lost for the whole window ends keeping what came", "Arte",
       Ended({kZapOk, kOk}, true, kReconnectWindowSecs * kSecond),
       "finish 7: " + reasons::DvbLost(arte, kReconnectWindowSecs, 3 * 1024 * 1024).reason},
      // What came is looked at.
      {"a stream that sent a playlist is read as one", "Tuner",
       With(Ended({kOk}), [](EndFacts& f) { f.firstBytes = "#EXTM3U\n#EXT-X-VERSION:3\n"; }),
       "read as playlist"},
      {"also while it runs", "Tuner",
       With(Watch(true, 0, 2 * kSecond), [](EndFacts& f) { f.firstBytes = "#EXTM3U\n"; }),
       "read as playlist"},
      {"bytes that are no MPEG-TS are no recording", "Tuner",
       With(Ended({quiet}),
            [](EndFacts& f) {
              // The stop does not turn a web page into a success: the first bytes are judged
              // before the stop counts.
              f.stopRequested = true;
              f.firstBytes = "<html><body>Welcome";
            }),
       "finish 8: " + reasons::StreamNotMedia(tuner).reason},
      {"nor is a stream stopped before it sent anything", "Tuner",
       With(Ended({quiet}, false, 5 * kSecond),
            [](EndFacts& f) {
              // Here too the stop does not count as a success, as nothing was received. The 5
              // seconds of silence given above appear in the reason.
              f.stopRequested = true;
              f.fileSize = 0;
              f.firstBytes.clear();
            }),
       "finish 8: " + reasons::StreamNoData(tuner, 5).reason},
      // A network stream's end is a loss.
      {"an HTTP error status ends a stream at once", "Tuner", Ended({stream503}),
       "finish 8: " + reasons::StreamStatus(tuner, "503 Service Unavailable").reason},
      {"a stream that never came is unreachable", "Tuner", Ended({refused}, false),
       Finished(*ReadOutsideFailure(refused.lastLines, tuner, "/rec/a.ts"))},
      {"a stream that ended without a word and without data", "Tuner", Ended({quiet}, false),
       "finish 8: " + reasons::StreamUnreachable(tuner, "the stream ended without data").reason},
      {"a stream silent from the start sent no data", "Tuner",
       With(Ended({quiet}, false), [](EndFacts& f) { f.endedBySilence = true; }),
       "finish 8: " + reasons::StreamNoData(tuner, kFirstDataTimeoutSecs).reason},
      {"a stream that dropped is read again", "Tuner", Ended({quiet}, true, 2 * kSecond),
       "read again"},
      {"even one that ended well", "Tuner", Ended({kOk}, true, 2 * kSecond), "read again"},
      {"a stream lost for the whole window ends", "Tuner",
       Ended({quiet}, true, kReconnectWindowSecs * kSecond), "finish 8: " + lost},
      // The watchdog.
      {"a capture is not watched", "News", Watch(false, 60 * kSecond, 60 * kSecond), "keep"},
      {"a tuner may take its time to lock", "Arte", Watch(false, 9 * kSecond, 9 * kSecond), "keep"},
      {"one without lock after it finds no signal", "Arte",
       Watch(false, 10 * kSecond, 10 * kSecond),
       "stop and fail: " + reasons::DvbNoLock(arte).reason},
      {"a locked tuner may take its time for the first data", "Arte",
       locked(Watch(false, 19 * kSecond, 19 * kSecond)), "keep"},
      {"then its read ends", "Arte", locked(Watch(false, 20 * kSecond, 20 * kSecond)), "end read"},
      {"DVB that stops sending is tuned again", "Arte", Watch(true, 10 * kSecond, 60 * kSecond),
       "end read"},
      {"a stream that stops sending is read again", "Tuner",
       Watch(true, 10 * kSecond, 60 * kSecond), "end read"},
      {"a stream read again gets its own time", "Tuner", Watch(true, 25 * kSecond, 3 * kSecond),
       "keep"},
      {"nothing more is decided while stopping", "Arte",
       With(Watch(true, 60 * kSecond, 60 * kSecond), [](EndFacts& f) { f.stopRequested = true; }),
       "keep"},
      {"nor once the read was ended", "Tuner",
       With(Watch(true, 60 * kSecond, 60 * kSecond), [](EndFacts& f) { f.endedBySilence = true; }),
       "keep"},
      // Between two reads of a lost stream.
      {"a stop between reads keeps what was received", "Tuner",
       With(Ended({}), [](EndFacts& f) { f.event = Event::kStopBetweenReads; }), "finish 0: "},
      {"a read that is due starts at once", "Tuner",
       With(EndFacts{},
            [](EndFacts& f) {
              // 12 seconds of silence is still inside the reconnect window, so the waiting read
              // may start.
              f.event = Event::kReadAgainDue;
              f.silentMs = 12 * kSecond;
            }),
       "read again now"},
      {"unless the window has passed while waiting", "Tuner",
       With(EndFacts{},
            [](EndFacts& f) {
              f.event = Event::kReadAgainDue;
              // One millisecond past the window is enough to give up, even though a read was due.
              // The file size is set because the reason mentions it.
              f.silentMs = kReconnectWindowSecs * kSecond + 1;
              f.fileSize = 3 * 1024 * 1024;
            }),
       "finish 8: " + lost},
  };
  for (const Case& c : cases) {
    // The plan is built anew for each case, so nothing carries over from one to the next.
    const RecordingPlan plan = PlanOf(QString::fromLatin1(c.preset));
    EXPECT_EQ(Describe(DecideEnd(c.facts, plan)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvexrec
