#include "windows/power/shutdown_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "program/program.h"
#include "rules/power/shutdown_countdown.h"
#include "widgets/system_colours.h"
#include "windows/power/exit_actions.h"

namespace orvex {

namespace {
constexpr int kTickMs = 1000;
constexpr int kSecondsPointSize = 36;
// The window manager's icon and buttons on both sides of a centred title, in heights of the
// font.
constexpr int kTitleBarButtonsInFontHeights = 10;

// The width that shows the whole title in the title bar, whose font is often the bold one.
int TitleWidth(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(window.windowTitle()) +
         kTitleBarButtonsInFontHeights * metrics.height();
}
}  // namespace

frmShutdown::frmShutdown(Program& program) : program_(program) {
  setObjectName(QStringLiteral("frmShutdown"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Shutting down"));

  auto* text = new QLabel(QStringLiteral("The PC shuts down in"), this);
  lblShutdown = new QLabel(this);
  lblShutdown->setObjectName(QStringLiteral("lblShutdown"));
  lblShutdown->setAlignment(Qt::AlignCenter);
  QFont big = lblShutdown->font();
  big.setPointSize(kSecondsPointSize);
  big.setBold(true);
  lblShutdown->setFont(big);
  auto* unit = new QLabel(QStringLiteral("seconds."), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel shutdown"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  for (QLabel* label : {text, unit}) label->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  layout->addWidget(lblShutdown);
  layout->addWidget(unit);
  layout->addWidget(cmdCancel);

  tmrShutdown = new QTimer(this);
  tmrShutdown->setObjectName(QStringLiteral("tmrShutdown"));
  connect(tmrShutdown, &QTimer::timeout, this, &frmShutdown::tmrShutdown_Timer);
  connect(cmdCancel, &QPushButton::clicked, this, &frmShutdown::cmdCancel_Click);

  connect(&program_.events, &ProgramEvents::ShutdownCountdownRequested, this, &frmShutdown::Open);
}

void frmShutdown::Open(bool afterScheduled) {
  CountdownAfterScheduled = afterScheduled;
  if (program_.power.ShutdownCountdownActive && tmrShutdown->isActive()) {
    raise();
    activateWindow();
    return;
  }
  frmShutdown_Load();
}

void frmShutdown::frmShutdown_Load() {
  UseSystemTextColour(*this);
  program_.power.ShutdownSecondsLeft = kShutdownCountdownSeconds;
  program_.power.ShutdownCountdownActive = true;
  lblShutdown->setText(QString::number(program_.power.ShutdownSecondsLeft));
  tmrShutdown->setInterval(kTickMs);
  tmrShutdown->start();
  // In the middle of the screen, where it is seen whatever else is open.
  adjustSize();
  resize(std::max(width(), TitleWidth(*this)), height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
  raise();
  activateWindow();
}

void frmShutdown::tmrShutdown_Timer() {
  const CountdownTick tick = TickShutdownCountdown(program_.power.ShutdownSecondsLeft);
  program_.power.ShutdownSecondsLeft = tick.secondsLeft;
  lblShutdown->setText(QString::number(tick.secondsLeft));
  if (!tick.powerOffNow) return;
  // A recording started while the count ran would be cut short: its own end decides instead.
  if (program_.recording.recorder.Recording || program_.recording.recorder.StartInProgress) {
    Unload();
    return;
  }
  // One request; the window stays until the system's shutdown closes the program, or open
  // with its Cancel when the system refused.
  tmrShutdown->stop();
  const Options& options = program_.options;
  PowerOffWindows(program_, CountdownPowerOffFlags(CountdownAfterScheduled, options.ExitModeSched(),
                                                   options.ExitModeNorm()));
}

void frmShutdown::cmdCancel_Click() { Unload(); }

void frmShutdown::closeEvent(QCloseEvent* event) {
  const bool wasActive = program_.power.ShutdownCountdownActive;
  tmrShutdown->stop();
  program_.power.ShutdownCountdownActive = false;
  QWidget::closeEvent(event);
  if (wasActive) emit countdownEnded();
}

void frmShutdown::Unload() {
  const bool wasActive = program_.power.ShutdownCountdownActive;
  tmrShutdown->stop();
  program_.power.ShutdownCountdownActive = false;
  hide();
  if (wasActive) emit countdownEnded();
}

}  // namespace orvex
