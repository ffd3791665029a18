#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "rules/panel/exit_screen.h"
#include "rules/recording/time_fields.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"
#include "windows/app/main_window_icons.h"
#include "windows/panel/front_panel.h"

namespace orvex {

namespace {

// Two digits and a little room; the duration fields take up to six.
constexpr int kTwoDigitChars = 3;
constexpr int kDurationChars = 6;
constexpr int kMaxOccurrences = 999;

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLineEdit* NumberField(const char* name, int chars) {
  auto* field = Named(new QLineEdit, name);
  field->setAlignment(Qt::AlignRight);
  const QFontMetrics metrics(field->font());
  field->setFixedWidth(metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
  return field;
}

UpDown* Spinner(const char* name, int minimum, int maximum, QLineEdit* buddy) {
  auto* spinner = new UpDown(QLatin1String(name), minimum, maximum);
  spinner->setBuddy(buddy);
  return spinner;
}

UpDown* Spinner(const char* name, SpinnerRange range, QLineEdit* buddy) {
  return Spinner(name, range.minimum, range.maximum, buddy);
}

// A field and its spinner side by side, as one piece of a row.
QWidget* WithSpinner(QLineEdit* field, UpDown* spinner) {
  auto* pair = new QWidget;
  auto* layout = new QHBoxLayout(pair);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(field);
  layout->addWidget(spinner);
  return pair;
}

QLabel* Caption(const char* name, const QString& text) { return Named(new QLabel(text), name); }

// A row of pieces packed to the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch(1);
  return row;
}

QLabel* IndicatorLabel(const char* name, const QString& text) {
  auto* label = Named(new QLabel(QStringLiteral("\u25CF ") + text), name);
  label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  return label;
}

QPixmap TopPicture() {
  QPixmap picture(480, 34);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, picture.width(), 0);
  gradient.setColorAt(0, QColor(0x1d, 0x3b, 0x6a));
  gradient.setColorAt(1, QColor(0x4f, 0x86, 0xc6));
  painter.fillRect(picture.rect(), gradient);
  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setBold(true);
  title.setPointSize(13);
  painter.setFont(title);
  painter.drawText(picture.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Orvex Start"));
  QFont subtitle = painter.font();
  subtitle.setBold(false);
  subtitle.setPointSize(9);
  painter.setFont(subtitle);
  painter.drawText(picture.rect().adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QObject::tr("TV recording with Orvex"));
  return picture;
}

}  // namespace

void frmmain::CreateControls() {
  tbMain = Named(new QToolBar(this), "tbMain");
  imlMain = MainImageList(*style());
  imgTop = Named(new QLabel, "imgTop");
  imgTop->setPixmap(TopPicture());
  // At its own size, never stretched to the window's width.
  imgTop->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  imgTop->setFixedHeight(imgTop->pixmap().height());

  fr6 = Named(new QGroupBox(tr("What to record")), "fr6");
  fr11 = Named(new QGroupBox(tr("Record now")), "fr11");
  fr9 = Named(new QGroupBox(tr("Schedule a task")), "fr9");
  fr8 = Named(new QGroupBox(tr("Front panel")), "fr8");

  // Start of a task. Each spinner runs one past the valid values on both sides (sentinels).
  edDay = NumberField("edDay", kTwoDigitChars);
  udnDay = Spinner("udnDay", kDaySpinner, edDay);
  edMonth = NumberField("edMonth", kTwoDigitChars);
  udnMonth = Spinner("udnMonth", kMonthSpinner, edMonth);
  edYear = NumberField("edYear", kTwoDigitChars);
  udnYear = Spinner("udnYear", kYearSpinner, edYear);
  edHour = NumberField("edHour", kTwoDigitChars);
  udnHour = Spinner("udnHour", kHourSpinner, edHour);
  edMin = NumberField("edMin", kTwoDigitChars);
  udnMin = Spinner("udnMin", kMinuteSpinner, edMin);
  cmdMonth = Named(new QPushButton(tr("Calendar...")), "cmdMonth");
  mv1 = Named(new QCalendarWidget(this), "mv1");
  mv1->setGridVisible(true);
  mv1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  mv1->setAutoFillBackground(true);
  mv1->hide();

  // Length of a task.
  optRecDuration = Named(new QRadioButton(tr("Duration")), "optRecDuration");
  optRecStopAt = Named(new QRadioButton(tr("Stop at")), "optRecStopAt");
  edDuration = NumberField("edDuration", kDurationChars);
  edDurationM = NumberField("edDurationM", kDurationChars);
  udnDurationM = Spinner("udnDurationM", 0, kMaxMinutesSpinner, edDurationM);
  edDurationM->setText(QString::number(udnDurationM->value()));
  edRecEndHour = NumberField("edRecEndHour", kTwoDigitChars);
  udnRecEndHour = Spinner("udnRecEndHour", kHourSpinner, edRecEndHour);
  edRecEndMin = NumberField("edRecEndMin", kTwoDigitChars);
  udnRecEndMin = Spinner("udnRecEndMin", kMinuteSpinner, edRecEndMin);
  edRecEndSec = NumberField("edRecEndSec", kTwoDigitChars);
  edRecEndSec->setText(QStringLiteral("00"));

  edAddBefore = NumberField("edAddBefore", kTwoDigitChars);
  udnAddBefore = Spinner("udnAddBefore", 0, kMaxMinutesSpinner, edAddBefore);
  edAddAfter = NumberField("edAddAfter", kTwoDigitChars);
  udnAddAfter = Spinner("udnAddAfter", 0, kMaxMinutesSpinner, edAddAfter);

  cbExitModeSched = Named(new QComboBox, "cbExitModeSched");
  cmdTaskList = Named(new QPushButton(tr("Task List...")), "cmdTaskList");
  cmdInfList = Named(new QPushButton(tr("Info Files...")), "cmdInfList");

  // Recurrence.
  optOnce = Named(new QRadioButton(tr("Once")), "optOnce");
  optDaily = Named(new QRadioButton(tr("Daily")), "optDaily");
  optWeekly = Named(new QRadioButton(tr("Weekly")), "optWeekly");
  optMonthly = Named(new QRadioButton(tr("Monthly")), "optMonthly");
  chkMonday = Named(new QCheckBox(tr("Mo")), "chkMonday");
  chkTuesday = Named(new QCheckBox(tr("Tu")), "chkTuesday");
  chkWednesday = Named(new QCheckBox(tr("We")), "chkWednesday");
  chkThursday = Named(new QCheckBox(tr("Th")), "chkThursday");
  chkFriday = Named(new QCheckBox(tr("Fr")), "chkFriday");
  chkSaturday = Named(new QCheckBox(tr("Sa")), "chkSaturday");
  chkSunday = Named(new QCheckBox(tr("Su")), "chkSunday");
  edRecurringNumber = NumberField("edRecurringNumber", kTwoDigitChars + 1);
  udnRecurringNumber = Spinner("udnRecurringNumber", 0, kMaxOccurrences, edRecurringNumber);
  lblFirstDay = Named(new QLabel, "lblFirstDay");
  lblFirstMonth = Named(new QLabel, "lblFirstMonth");
  lblFirstYear = Named(new QLabel, "lblFirstYear");
  lblLastDay = Named(new QLabel, "lblLastDay");
  lblLastMonth = Named(new QLabel, "lblLastMonth");
  lblLastYear = Named(new QLabel, "lblLastYear");

  // What to record.
  cbProfile = Named(new QComboBox, "cbProfile");
  cbSource = Named(new QComboBox, "cbSource");
  lblChannel = Caption("lblChannel", tr("Channel:"));
  cbChannel = Named(new QComboBox, "cbChannel");
  cbChannel->setMinimumContentsLength(18);
  edFilename = Named(new QLineEdit, "edFilename");
  edFilename->setPlaceholderText(tr("(no_name)"));
  edAddPar = Named(new QLineEdit, "edAddPar");
  cbBoardMan = Named(new QComboBox, "cbBoardMan");
  chkMinimize = Named(new QCheckBox(tr("Minimize while recording")), "chkMinimize");
  chkTimestamp = Named(new QCheckBox(tr("Time stamp")), "chkTimestamp");

  // Recording now.
  cmdStartOTR = Named(new QPushButton(tr("&One-Touch")), "cmdStartOTR");
  cmdStart = Named(new QPushButton, "cmdStart");
  cmdStartNoLimit = Named(new QPushButton(tr("Record &without limit")), "cmdStartNoLimit");
  cmdStop = Named(new QPushButton(tr("&Stop")), "cmdStop");
  optRecDurationDirect = Named(new QRadioButton(tr("Duration")), "optRecDurationDirect");
  optRecStopAtDirect = Named(new QRadioButton(tr("Stop at")), "optRecStopAtDirect");
  edDurationDirect = NumberField("edDurationDirect", kDurationChars);
  edDurationMDirect = NumberField("edDurationMDirect", kDurationChars);
  udnDurationMDirect = Spinner("udnDurationMDirect", 0, kMaxMinutesSpinner, edDurationMDirect);
  edDurationMDirect->setText(QString::number(udnDurationMDirect->value()));
  edRecEndHourDirect = NumberField("edRecEndHourDirect", kTwoDigitChars);
  udnRecEndHourDirect = Spinner("udnRecEndHourDirect", kHourSpinner, edRecEndHourDirect);
  edRecEndMinDirect = NumberField("edRecEndMinDirect", kTwoDigitChars);
  udnRecEndMinDirect = Spinner("udnRecEndMinDirect", kMinuteSpinner, edRecEndMinDirect);
  edRecEndSecDirect = NumberField("edRecEndSecDirect", kTwoDigitChars);
  edRecEndSecDirect->setText(QStringLiteral("00"));
  cbExitModeNorm = Named(new QComboBox, "cbExitModeNorm");
  lblIndOTR = IndicatorLabel("lblIndOTR", tr("One-touch recording"));
  lblIndRecLim = IndicatorLabel("lblIndRecLim", tr("Recording with limit"));
  lblIndRec = IndicatorLabel("lblIndRec", tr("Recording without limit"));

  // The LCD's copy: 4 lines of 20 characters in a fixed-pitch font.
  lblLCD = Named(new QLabel, "lblLCD");
  QFont lcdFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lcdFont.setStyleHint(QFont::Monospace);
  lcdFont.setPointSize(11);
  lcdFont.setBold(true);
  lblLCD->setFont(lcdFont);
  lblLCD->setTextFormat(Qt::PlainText);
  lblLCD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblLCD->setStyleSheet(QStringLiteral(
      "background-color: #9cbc4c; color: #17240c; border: 3px solid #3b4a26; padding: 4px;"));
  const QFontMetrics lcdMetrics(lcdFont);
  lblLCD->setFixedSize(lcdMetrics.horizontalAdvance(QString(kLcdColumns, QLatin1Char('M'))) + 16,
                       lcdMetrics.lineSpacing() * kLcdRows + 16);
  lblLCD->setText(
      QStringList(kLcdRows, QString(kLcdColumns, QLatin1Char(' '))).join(QLatin1Char('\n')));
  ShowLcdCopyIn(program_, *lblLCD);
  // lblKey shows the code of the last key released; its caption is a label of its own.
  lblKey = Named(new QLabel, "lblKey");
  lblKey->setMinimumWidth(lcdMetrics.horizontalAdvance(QStringLiteral("000")));
  lblButton = Named(new QLabel, "lblButton");
  lblButton->setMinimumWidth(lcdMetrics.horizontalAdvance(QStringLiteral("00")));
  lblMVP = Caption("lblMVP", tr("MediaMVP server running"));
  lblMVP->setStyleSheet(QStringLiteral("color: #1d5fa8; font-weight: bold;"));
  lblMVP->hide();
}

void frmmain::LayOutControls() {
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setIconSize(QSize(16, 16));
  // The commands are read, not guessed from bare icons.
  tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(tbMain);

  // What to record.
  auto* whatLayout = new QGridLayout(fr6);
  whatLayout->addWidget(Caption("lbl2", tr("Source:")), 0, 0);
  whatLayout->addWidget(cbSource, 0, 1);
  whatLayout->addWidget(lblChannel, 1, 0);
  whatLayout->addWidget(cbChannel, 1, 1);
  whatLayout->addWidget(Caption("lbl4", tr("Profile:")), 2, 0);
  whatLayout->addWidget(cbProfile, 2, 1);
  whatLayout->addWidget(Caption("lbl13", tr("Board:")), 3, 0);
  whatLayout->addWidget(cbBoardMan, 3, 1);
  whatLayout->addWidget(Caption("lbl6", tr("Programme name:")), 4, 0);
  whatLayout->addWidget(edFilename, 4, 1);
  whatLayout->addWidget(Caption("lbl7", tr("Extra parameters:")), 5, 0);
  whatLayout->addWidget(edAddPar, 5, 1);
  whatLayout->addLayout(Row({chkTimestamp, chkMinimize}), 6, 0, 1, 2);
  whatLayout->setColumnStretch(1, 1);
  whatLayout->setRowStretch(7, 1);

  // Recording now: its limit, what follows it, the four buttons and what is running.
  auto* nowLayout = new QGridLayout(fr11);
  nowLayout->addWidget(optRecDurationDirect, 0, 0);
  nowLayout->addLayout(
      Row({WithSpinner(edDurationMDirect, udnDurationMDirect), Caption("lbl25", tr("min =")),
           edDurationDirect, Caption("lbl26", tr("s"))}),
      0, 1);
  nowLayout->addWidget(optRecStopAtDirect, 1, 0);
  nowLayout->addLayout(Row({WithSpinner(edRecEndHourDirect, udnRecEndHourDirect),
                            Caption("lbl27", QStringLiteral(":")),
                            WithSpinner(edRecEndMinDirect, udnRecEndMinDirect),
                            Caption("lbl28", QStringLiteral(":")), edRecEndSecDirect}),
                       1, 1);
  nowLayout->addWidget(Caption("lbl29", tr("After recording:")), 2, 0);
  nowLayout->addLayout(Row({cbExitModeNorm}), 2, 1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdStart, 0, 0);
  buttons->addWidget(cmdStartNoLimit, 0, 1);
  buttons->addWidget(cmdStartOTR, 1, 0);
  buttons->addWidget(cmdStop, 1, 1);
  nowLayout->addLayout(buttons, 3, 0, 1, 2);
  auto* indicators = new QHBoxLayout;
  indicators->addWidget(lblIndOTR);
  indicators->addWidget(lblIndRecLim);
  indicators->addWidget(lblIndRec);
  indicators->addStretch(1);
  nowLayout->addLayout(indicators, 4, 0, 1, 2);
  nowLayout->setColumnStretch(1, 1);
  nowLayout->setRowStretch(5, 1);

  // Scheduling: start, length, margins, recurrence, what follows, the task lists.
  auto* scheduleLayout = new QGridLayout(fr9);
  int row = 0;
  scheduleLayout->addWidget(Caption("lbl14", tr("Start date:")), row, 0);
  scheduleLayout->addLayout(Row({WithSpinner(edDay, udnDay), new QLabel(QStringLiteral(".")),
                                 WithSpinner(edMonth, udnMonth), new QLabel(QStringLiteral(".")),
                                 WithSpinner(edYear, udnYear), cmdMonth}),
                            row++, 1);
  scheduleLayout->addWidget(Caption("lbl16", tr("Start time:")), row, 0);
  scheduleLayout->addLayout(
      Row({WithSpinner(edHour, udnHour), Caption("lbl18", QStringLiteral(":")),
           WithSpinner(edMin, udnMin)}),
      row++, 1);
  scheduleLayout->addWidget(optRecDuration, row, 0);
  scheduleLayout->addLayout(
      Row({WithSpinner(edDurationM, udnDurationM), Caption("lbl19", tr("min =")), edDuration,
           Caption("lbl20", tr("s"))}),
      row++, 1);
  scheduleLayout->addWidget(optRecStopAt, row, 0);
  scheduleLayout->addLayout(
      Row({WithSpinner(edRecEndHour, udnRecEndHour), Caption("lbl21", QStringLiteral(":")),
           WithSpinner(edRecEndMin, udnRecEndMin), Caption("lbl22", QStringLiteral(":")),
           edRecEndSec}),
      row++, 1);
  scheduleLayout->addWidget(Caption("lbl23", tr("Extra minutes:")), row, 0);
  scheduleLayout->addLayout(
      Row({new QLabel(tr("before")), WithSpinner(edAddBefore, udnAddBefore),
           Caption("lbl30", tr("after")), WithSpinner(edAddAfter, udnAddAfter)}),
      row++, 1);

  // The four kinds of series share one parent, which makes them one exclusive group.
  auto* repeat = new QGroupBox(tr("Repeat"));
  auto* repeatLayout = new QGridLayout(repeat);
  repeatLayout->addLayout(Row({optOnce, optDaily, optWeekly, optMonthly}), 0, 0, 1, 2);
  repeatLayout->addLayout(
      Row({chkMonday, chkTuesday, chkWednesday, chkThursday, chkFriday, chkSaturday, chkSunday}), 1,
      0, 1, 2);
  repeatLayout->addLayout(
      Row({new QLabel(tr("Occurrences:")), WithSpinner(edRecurringNumber, udnRecurringNumber),
           new QLabel(tr("   First:")), lblFirstDay, new QLabel(QStringLiteral(".")), lblFirstMonth,
           new QLabel(QStringLiteral(".")), lblFirstYear, new QLabel(tr("   Last:")), lblLastDay,
           new QLabel(QStringLiteral(".")), lblLastMonth, new QLabel(QStringLiteral(".")),
           lblLastYear}),
      2, 0, 1, 2);
  scheduleLayout->addWidget(repeat, row++, 0, 1, 2);

  scheduleLayout->addWidget(Caption("lbl36", tr("After recording:")), row, 0);
  scheduleLayout->addLayout(Row({cbExitModeSched}), row++, 1);
  scheduleLayout->addLayout(Row({cmdTaskList, cmdInfList}), row++, 0, 1, 2);
  scheduleLayout->setColumnStretch(1, 1);
  scheduleLayout->setRowStretch(row, 1);

  // The front panel: the LCD's copy, the last panel button, the media server.
  auto* panelLayout = new QVBoxLayout(fr8);
  panelLayout->addStretch(1);
  panelLayout->addWidget(lblLCD, 0, Qt::AlignHCenter);
  panelLayout->addLayout(Row({Caption("lblKeyCaption", tr("Last key:")), lblKey,
                              Caption("lblButtonCaption", tr("Panel button:")), lblButton}));
  panelLayout->addWidget(lblMVP);
  panelLayout->addStretch(1);

  // fr6 at the left margin; fr8 lowest and furthest right, as the window's size is taken from it.
  auto* central = new QWidget(this);
  auto* columns = new QGridLayout(central);
  columns->addWidget(imgTop, 0, 0, 1, 2);
  columns->addWidget(fr6, 1, 0);
  columns->addWidget(fr11, 1, 1);
  columns->addWidget(fr9, 2, 0);
  columns->addWidget(fr8, 2, 1);
  columns->setColumnStretch(0, 1);
  columns->setColumnStretch(1, 1);
  setCentralWidget(central);
}

}  // namespace orvex
