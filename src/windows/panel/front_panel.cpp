/*
 * Works out what the front-panel LCD shows, and sends it both to the display and to its copies on
 * screen. The shared state is in program.panel: LcdLines holds the status rows, while LcdCaption
 * and its point size hold what the copies show. Every change of the caption goes through
 * SetLcdCaption, whose event makes the copies read it again. ShowStatusScreen chooses between the
 * big clock and the status rows. The buttons come the other way: PollPanelButtons turns them into
 * a start request, a channel step or a duration step.
 */
#include "windows/panel/front_panel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/panel/big_clock.h"
#include "rules/panel/lcd_panel.h"
#include "rules/panel/panel_buttons.h"
#include "rules/panel/status_screen.h"
#include "widgets/lcd_copy_view.h"

namespace orvex {

namespace {

constexpr int kClockPointSize = kLcdClockPointSize;
constexpr int kStatusPointSize = kLcdStatusPointSize;

void SetLcdCaption(Program& program, const QString& caption, int pointSize) {
  // All three values are stored before the event, since the copies read them while it is being
  // handled. LcdCaptionSet tells a copy made later that there is already something to show.
  program.panel.LcdCaption = caption;
  program.panel.LcdCaptionPointSize = pointSize;
  program.panel.LcdCaptionSet = true;
  emit program.events.LcdCaptionChanged();
}

void WriteRows(LcdPanel& lcd, const LcdScreen& rows) {
  // LcdText counts rows and columns from 1, the array from 0.
  for (int row = 0; row < kLcdRows; ++row) lcd.LcdText(row + 1, 1, rows[row]);
}

StatusSnapshot TakeSnapshot(const Program& program, QTime now) {
  const Options& options = program.options;
  const RecorderState& recorder = program.recording.recorder;
  StatusSnapshot snapshot;
  snapshot.now = now;
  snapshot.source = options.Source();
  snapshot.channel = options.Channel();
  snapshot.recording = recorder.Recording;
  snapshot.limited = recorder.Limited;
  snapshot.oneTouch = recorder.OneTouch;
  snapshot.scheduled = recorder.Scheduled;
  snapshot.recStart = recorder.RecStart;
  snapshot.recEnd = recorder.RecEnd;
  snapshot.remainingSeconds = program.recording.RemainingSeconds;
  snapshot.countdownOpen = program.power.ShutdownCountdownActive;
  snapshot.countdownCaption = QString::number(program.power.ShutdownSecondsLeft);
  snapshot.next = program.scheduling.nextRecording[0];
  snapshot.fileName = options.FileName();
  snapshot.readSensor = options.ReadSensor();
  snapshot.sensorName = program.sensor.MbmSensorName;
  snapshot.sensorValue = program.sensor.MbmSensorValue;
  // Free space is looked up only if the function is called, and for a folder that is not local it
  // gives nothing without asking the file system. The folder is captured as it stands now.
  snapshot.freeSpace = [folder = options.RecordingsFolder()]() -> std::optional<std::int64_t> {
    if (!IsLocalFolder(folder)) return std::nullopt;
    return platform::files::FreeSpace(folder);
  };
  return snapshot;
}

}  // namespace

bool InitFrontPanel(Program& program) {
  const bool available =
      program.panel.lcd.LcdInit(program.options.LcdPort(), program.options.UseLcd());
  emit program.events.LcdDriverChecked(available);
  emit program.events.LcdOptionApplied();
  return available;
}

void LedOn(Program& program) { program.panel.lcd.LedOn(); }

void LedOff(Program& program) { program.panel.lcd.LedOff(); }

void ShowStatusScreen(Program& program) { ShowStatusScreen(program, program.services.clock.Now()); }

void ShowStatusScreen(Program& program, const QDateTime& now) {
  const RecorderState& recorder = program.recording.recorder;
  if (ShowsBigClock(recorder.Recording, program.power.ShutdownCountdownActive,
                    program.options.IdleClock())) {
    DrawBigClock(program, now.time());
    return;
  }
  // The previous rows go in along with the new snapshot, and the result replaces them. The caption
  // is set even when no LCD is in use, so the copies on screen work without one.
  program.panel.LcdLines = StatusScreenLines(TakeSnapshot(program, now.time()),
                                             program.panel.statusScreen, program.panel.LcdLines);
  SetLcdCaption(program,
                QStringList(program.panel.LcdLines.begin(), program.panel.LcdLines.end())
                    .join(QLatin1Char('\n')),
                kStatusPointSize);
  if (program.panel.lcd.LcdInUse) WriteRows(program.panel.lcd, program.panel.LcdLines);
}

void DrawBigClock(Program& program, QTime now) {
  SetLcdCaption(program, BigClockCaption(now), kClockPointSize);
  LcdPanel& lcd = program.panel.lcd;
  if (!lcd.LcdInUse) return;
  // Sent on every refresh: a display that lost power comes back with the right digits.
  const auto& characters = BigClockCharacters();
  for (std::size_t code = 0; code < characters.size(); ++code) {
    // Each character's pixel rows follow those of the one before, so its address is the base plus
    // its code times the rows per character: with eight rows, code 2 starts 16 above the base.
    lcd.LcdCommand(static_cast<std::uint8_t>(lcd::kSetCharacterGeneratorAddress +
                                             lcd::kCustomCharacterRows * code));
    for (const std::uint8_t pixels : characters[code]) lcd.LcdWriteChar(pixels);
  }
  WriteRows(lcd, BigClockRows(program.panel.BigDigitGlyphs, now));
}

void ClearDisplays(Program& program) {
  // Only the text is emptied; the point size stays, so the copies keep their font. LcdLines is
  // left alone too, which is what ClearLcd adds.
  SetLcdCaption(program, QString(), program.panel.LcdCaptionPointSize);
  if (program.panel.lcd.LcdInUse) program.panel.lcd.LcdCommand(lcd::kClearDisplay);
}

void ClearLcd(Program& program) {
  ClearDisplays(program);
  program.panel.LcdLines.fill(LcdLine(QString()));
}

void WriteLcdLines(Program& program, const LcdScreen& lines) {
  // The rows are stored as well as sent, so the next status screen starts from them. The caption
  // is not touched, and the copies on screen keep their text.
  for (int row = 0; row < kLcdRows; ++row) program.panel.LcdLines[row] = LcdLine(lines[row]);
  WriteRows(program.panel.lcd, program.panel.LcdLines);
}

void ApplyLcdOption(Program& program) {
  const bool on = program.options.UseLcd();
  if (on) {
    if (!InitFrontPanel(program)) {
      program.services.dialogs.MessageBox(nullptr, QStringLiteral("LCD driver not available."));
    }
  } else {
    program.panel.lcd.LcdCommand(lcd::kClearDisplay);
    // The option still counts as on here, so the LCD is cleared a second time.
    ClearDisplays(program);
  }
  // The flag is set before the event because listeners read it: the emulated panel's window
  // decides from LcdInUse whether to show itself.
  program.panel.lcd.LcdInUse = on;
  emit program.events.LcdOptionApplied();
}

void PollPanelButtons(Program& program, QLabel& buttonLabel, QComboBox& channels,
                      const std::function<void()>& stepDuration) {
  LcdPanel& lcd = program.panel.lcd;
  // The start line is latched on every poll that sees it, also while the button stays down.
  if ((lcd.ReadPanelButtons() & kPanelStartLine) != 0) program.panel.PanelStartRequest = true;
  const PanelButtonStep step =
      PollPanelButtonStep(lcd.ReadPanelButtons(), program.panel.ButtonHeld);
  if (step.setCaption) {
    buttonLabel.setText(step.caption == 0 ? QString() : QString::number(step.caption));
  }
  switch (step.action) {
    case PanelButtonAction::StepDuration:
      stepDuration();
      break;
    case PanelButtonAction::PreviousChannel:
      // Stepping stops at both ends and does not wrap: with five channels, index 4 stays at 4 and
      // index 0 at 0. An empty list is left alone.
      if (channels.currentIndex() > 0) channels.setCurrentIndex(channels.currentIndex() - 1);
      break;
    case PanelButtonAction::NextChannel:
      if (channels.currentIndex() < channels.count() - 1) {
        channels.setCurrentIndex(channels.currentIndex() + 1);
      }
      break;
    case PanelButtonAction::None:
      break;
  }
}

void ShowLcdCopyIn(Program& program, LcdCopyView& copy) {
  const auto show = [&program, &copy] {
    QFont font = copy.font();
    if (font.pointSize() != program.panel.LcdCaptionPointSize) {
      font.setPointSize(program.panel.LcdCaptionPointSize);
      copy.setFont(font);
    }
    copy.setText(program.panel.LcdCaption);
  };
  // The copy is the context of the connection, so the connection ends with it. The program is held
  // by reference and has to outlive the copy.
  QObject::connect(&program.events, &ProgramEvents::LcdCaptionChanged, &copy, show);
  // A copy made when first shown starts with what the others show.
  if (program.panel.LcdCaptionSet) show();
}

QSize LcdCopySize(const LcdCopyView& copy, QSize smallest) {
  // Whatever of the copy is not text: its border and its margin.
  const QMargins border = copy.contentsMargins();
  const QSize around(border.left() + border.right() + 2 * copy.margin(),
                     border.top() + border.bottom() + 2 * copy.margin());
  const QString row(kLcdColumns, QLatin1Char('W'));
  const QString status = QStringList(kLcdRows, row).join(QLatin1Char('\n'));
  QFont font = copy.font();
  font.setPointSize(kStatusPointSize);
  // Both contents are measured, whichever the copy shows now, and the larger width and height are
  // taken separately. If the status text is 160 x 32 and the clock 90 x 40, the text area is 160 x
  // 40; a margin of 3 without a border makes it 166 x 46, unless smallest asks for more.
  QSize text = QFontMetrics(font).size(0, status);
  font.setPointSize(kClockPointSize);
  text = text.expandedTo(QFontMetrics(font).size(0, QStringLiteral("00:00")));
  return (text + around).expandedTo(smallest);
}

}  // namespace orvex
