/*
 * Runs two program instances in one process over a shared table of named mutexes and checks
 * whether the second may record while the first does. The first start click returns only when its
 * recording ends, so the second click and the checks run from a timer inside it.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "support/program_instance.h"
#include "support/recording_setup.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using testing::MakeToolFolder;
using testing::ProgramInstance;
using testing::RecordingSettings;
using testing::Runs;
using testing::WriteBytes;

const QString kAnotherInstance =
    QStringLiteral("Another instance of OrvexStart is already recording.");

// Two programs in their own folders on one machine, sharing the named mutexes.
class TwoInstancesTest : public ::testing::Test {
 protected:
  void Load(const QByteArray& settings) {
    for (ProgramInstance* instance : {&first, &second}) {
      const QString tool = MakeToolFolder(instance->programFolder);
      WriteBytes(instance->program->paths.SettingsFile,
                 RecordingSettings(tool, instance->temp.filePath(QStringLiteral("rec")), settings));
      instance->LoadMain();
    }
    // Only the first instance's program runs until told to finish; without that the recordings
    // might not overlap.
    first.fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  }

  // The second instance's start button, pressed while the first one records.
  void PressSecondWhileFirstRecords(std::function<void()> check) {
    // Queued before the click, because that call blocks; finishing the process at the end lets it
    // return.
    QTimer::singleShot(0, first.forms.main, [this, check = std::move(check)] {
      second.forms.main->recordNow->cmdStart->click();
      check();
      first.fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
    });
    first.forms.main->recordNow->cmdStart->click();
  }

  // Declared before the instances, which receive it in their initialisers.
  std::shared_ptr<platform::FakeNamedMutexes::Table> mutexes =
      std::make_shared<platform::FakeNamedMutexes::Table>();
  ProgramInstance first{mutexes};
  ProgramInstance second{mutexes};
};

// The first recording holds a mutex, released at its end, so the same button then works; the
// message count stays at the earlier refusal.
TEST_F(TwoInstancesTest, WithOneBoardTheSecondRefusesUntilTheFirstHasEnded) {
  Load({});
  PressSecondWhileFirstRecords([this] {
    EXPECT_EQ(second.fakes.dialogs.MessageTexts(), QStringList{kAnotherInstance});
    EXPECT_TRUE(second.fakes.processes.commandLines.isEmpty());
    EXPECT_FALSE(second.program->recording.recorder.Recording);
    EXPECT_TRUE(first.program->recording.recorder.Recording);
  });
  EXPECT_TRUE(first.fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(mutexes->isEmpty());

  second.forms.main->recordNow->cmdStart->click();
  EXPECT_EQ(second.fakes.processes.commandLines.size(), 1);
  EXPECT_EQ(second.fakes.dialogs.messages.size(), 1);
  EXPECT_TRUE(mutexes->isEmpty());
}

// With several boards no named mutex is held, even during a recording, so nothing stops the
// second.
TEST_F(TwoInstancesTest, WithSeveralBoardsBothRecordAtOnce) {
  Load("MultipleCards=1\r\n");
  PressSecondWhileFirstRecords([this] {
    EXPECT_EQ(second.fakes.processes.commandLines.size(), 1);
    EXPECT_TRUE(mutexes->isEmpty());
  });
  EXPECT_EQ(first.fakes.processes.commandLines.size(), 1);
  EXPECT_TRUE(first.fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(second.fakes.dialogs.messages.isEmpty());
}

}  // namespace
}  // namespace orvex
