#include "guide_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "automatic_favourites.h"
#include "favourite_match.h"
#include "guide_database.h"
#include "guide_grid.h"
#include "guide_models.h"
#include "platform/clock.h"
#include "programme_details.h"
#include "programme_search.h"
#include "programme_scheduling.h"
#include "programme_text.h"
#include "rules/recording/command_line.h"

namespace orvex::guide {

namespace {

using cffav::GuideDatabase;

template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QTableView* ProgrammeTable(const char* name, QAbstractItemModel& model) {
  auto* view = Named<QTableView>(name);
  view->setModel(&model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setStretchLastSection(false);
  view->setWordWrap(false);
  return view;
}

// The title takes the room the channel, day, time and task mark leave.
void FitProgrammeColumns(QTableView& view) {
  QHeaderView& header = *view.horizontalHeader();
  for (int column = 0; column < ProgrammeListModel::kColumnCount; ++column) {
    header.setSectionResizeMode(column, column == ProgrammeListModel::kTitle
                                            ? QHeaderView::Stretch
                                            : QHeaderView::ResizeToContents);
  }
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

GuideWindow::GuideWindow(GuideEnvironment environment, QWidget* parent)
    : QMainWindow(parent), environment_(std::move(environment)) {
  setObjectName(QStringLiteral("frmGuide"));
  setWindowTitle(QStringLiteral("TV Guide"));
  if (!environment_.tell) {
    environment_.tell = [](QWidget* owner, const QString& text) {
      QMessageBox::information(owner, QStringLiteral("TV Guide"), text);
    };
  }
  if (!environment_.ask) {
    environment_.ask = [](QWidget* owner, const QString& question) {
      return QMessageBox::question(owner, QStringLiteral("TV Guide"), question,
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) == QMessageBox::Yes;
    };
  }
  nowNext_ = std::make_unique<NowNextModel>(state_);
  channelDay_ = std::make_unique<ProgrammeListModel>(state_);
  grid_ = std::make_unique<DayGridModel>(state_);
  search_ = std::make_unique<ProgrammeListModel>(state_);
  favourites_ = std::make_unique<FavouritesModel>(
      state_, [this](int row, bool everyTime) { MarkEveryTime(row, everyTime); });

  auto* days = Named<QToolBar>("tbGuide", tr("Days"));
  days->setMovable(false);
  cmdPreviousDay = Named<QPushButton>("cmdPreviousDay", tr("< Previous day"));
  lblDay = Named<QLabel>("lblDay");
  lblDay->setMinimumWidth(lblDay->fontMetrics().horizontalAdvance(QStringLiteral("Wed 0000-00-00")) + 16);
  lblDay->setAlignment(Qt::AlignCenter);
  cmdNextDay = Named<QPushButton>("cmdNextDay", tr("Next day >"));
  cmdToday = Named<QPushButton>("cmdToday", tr("Today"));
  cmdReload = Named<QPushButton>("cmdReload", tr("Reload"));
  cmdReload->setToolTip(tr("Read the guide and the tasks again [F5]"));
  for (QWidget* widget : {static_cast<QWidget*>(cmdPreviousDay), static_cast<QWidget*>(lblDay),
                          static_cast<QWidget*>(cmdNextDay), static_cast<QWidget*>(cmdToday)}) {
    days->addWidget(widget);
  }
  days->addSeparator();
  days->addWidget(cmdReload);
  addToolBar(days);

  gridDay = new GuideGrid(*grid_);
  gridDay->setObjectName(QStringLiteral("gridDay"));
  tabsGuide = Named<QTabWidget>("tabsGuide");
  tabsGuide->addTab(gridDay, tr("Day grid"));
  tabsGuide->addTab(BuildNowNextPage(), tr("Now and next"));
  tabsGuide->addTab(BuildChannelPage(), tr("Channel"));
  tabsGuide->addTab(BuildSearchPage(), tr("Search"));
  tabsGuide->addTab(BuildFavouritesPage(), tr("Favourites"));

  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(tabsGuide);
  split->addWidget(BuildDetails());
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  setCentralWidget(split);
  statusBar()->setObjectName(QStringLiteral("sbGuide"));

  connect(cmdPreviousDay, &QPushButton::clicked, this, &GuideWindow::cmdPreviousDay_Click);
  connect(cmdNextDay, &QPushButton::clicked, this, &GuideWindow::cmdNextDay_Click);
  connect(cmdToday, &QPushButton::clicked, this, &GuideWindow::cmdToday_Click);
  connect(cmdReload, &QPushButton::clicked, this, &GuideWindow::Reload);
  new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { Reload(); });
  connect(gridDay, &GuideGrid::ProgrammeSelected, this, [this](ProgrammeRef ref) { Choose(ref); });

  // The red line and "now and next" move on with the clock.
  minute_ = new QTimer(this);
  minute_->setInterval(60 * 1000);
  connect(minute_, &QTimer::timeout, this, [this] {
    gridDay->SetNow(Now());
    nowNext_->Reset(Now());
  });
  minute_->start();

  resize(1000, 700);
  day_ = Today();
  // Today first, so the grid shows at once; the other days follow its first paint.
  connect(gridDay, &GuideGrid::Painted, this, [this] {
    if (!wholeGuide_) Reload();
  }, Qt::QueuedConnection);
  if (Load(LocalDaySpan(day_))) gridDay->ScrollToTime(Now());
}

GuideWindow::~GuideWindow() = default;

QWidget* GuideWindow::BuildNowNextPage() {
  lvNowNext = ProgrammeTable("lvNowNext", *nowNext_);
  lvNowNext->setSelectionBehavior(QAbstractItemView::SelectItems);
  lvNowNext->horizontalHeader()->setSectionResizeMode(NowNextModel::kChannel,
                                                      QHeaderView::ResizeToContents);
  lvNowNext->horizontalHeader()->setSectionResizeMode(NowNextModel::kNow, QHeaderView::Stretch);
  lvNowNext->horizontalHeader()->setSectionResizeMode(NowNextModel::kNext, QHeaderView::Stretch);
  connect(lvNowNext->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (const auto ref = nowNext_->RefAt(index)) Choose(ref);
          });
  return lvNowNext;
}

QWidget* GuideWindow::BuildChannelPage() {
  auto* page = new QWidget;
  cbChannel = Named<QComboBox>("cbChannel");
  lvChannelDay = ProgrammeTable("lvChannelDay", *channelDay_);
  lvChannelDay->setColumnHidden(ProgrammeListModel::kChannel, true);
  FitProgrammeColumns(*lvChannelDay);
  auto* top = new QHBoxLayout;
  top->addWidget(Named<QLabel>("lblChannel", tr("Channel:")));
  top->addWidget(cbChannel, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(lvChannelDay);
  connect(cbChannel, &QComboBox::currentIndexChanged, this, &GuideWindow::cbChannel_Change);
  connect(lvChannelDay->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { Choose(channelDay_->RefAt(index.row())); });
  return page;
}

QWidget* GuideWindow::BuildSearchPage() {
  auto* page = new QWidget;
  edSearch = Named<QLineEdit>("edSearch");
  edSearch->setPlaceholderText(tr("Title: * any text, ? one character"));
  edSearch->setClearButtonEnabled(true);
  chkSearchDescription = Named<QCheckBox>("chkSearchDescription", tr("Also in the description"));
  cmdSearch = Named<QPushButton>("cmdSearch", tr("Search"));
  lblSearchResult = Named<QLabel>("lblSearchResult");
  lvSearch = ProgrammeTable("lvSearch", *search_);
  FitProgrammeColumns(*lvSearch);
  auto* top = new QHBoxLayout;
  top->addWidget(edSearch, 1);
  top->addWidget(chkSearchDescription);
  top->addWidget(cmdSearch);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(lblSearchResult);
  layout->addWidget(lvSearch);
  connect(cmdSearch, &QPushButton::clicked, this, &GuideWindow::cmdSearch_Click);
  connect(edSearch, &QLineEdit::returnPressed, this, &GuideWindow::cmdSearch_Click);
  connect(chkSearchDescription, &QCheckBox::toggled, this, [this] {
    if (!edSearch->text().trimmed().isEmpty()) cmdSearch_Click();
  });
  connect(lvSearch->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { Choose(search_->RefAt(index.row())); });
  return page;
}

QWidget* GuideWindow::BuildFavouritesPage() {
  auto* page = new QWidget;
  lvFavourites = ProgrammeTable("lvFavourites", *favourites_);
  lvFavourites->horizontalHeader()->setSectionResizeMode(FavouritesModel::kPattern,
                                                         QHeaderView::Stretch);
  lvFavourites->horizontalHeader()->setSectionResizeMode(FavouritesModel::kEveryTime,
                                                         QHeaderView::ResizeToContents);
  cmdRemoveFavourite = Named<QPushButton>("cmdRemoveFavourite", tr("Remove"));
  // One line per conflict, in a box of its own: a series on many channels collides often.
  txtAutomatic = Named<QPlainTextEdit>("txtAutomatic");
  txtAutomatic->setReadOnly(true);
  txtAutomatic->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtAutomatic->setMaximumHeight(txtAutomatic->fontMetrics().lineSpacing() * 7);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Named<QLabel>(
      "lblFavouritesNote",
      tr("The favourites window of Orvex Start lists their programmes at its next refresh.")));
  buttons->addStretch();
  buttons->addWidget(cmdRemoveFavourite);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lvFavourites);
  layout->addWidget(txtAutomatic);
  layout->addLayout(buttons);
  connect(cmdRemoveFavourite, &QPushButton::clicked, this, &GuideWindow::cmdRemoveFavourite_Click);
  // Choosing a favourite searches for it, so its programmes are one tab away.
  connect(lvFavourites, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    edSearch->setText(favourites_->PatternAt(index.row()));
    chkSearchDescription->setChecked(false);
    cmdSearch_Click();
    tabsGuide->setCurrentIndex(tabsGuide->indexOf(lvSearch->parentWidget()));
  });
  return page;
}

QWidget* GuideWindow::BuildDetails() {
  frDetails = Named<QGroupBox>("frDetails", tr("Programme"));
  lblDetails = Named<QLabel>("lblDetails");
  lblDetails->setWordWrap(true);
  lblDetails->setTextFormat(Qt::RichText);
  lblDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
  edFavourite = Named<QLineEdit>("edFavourite");
  edFavourite->setToolTip(tr("The title, or a pattern made from it: * any text, ? one character"));
  chkEveryTime = Named<QCheckBox>("chkEveryTime", tr("Record every time"));
  chkEveryTime->setToolTip(tr("Every coming programme of the favourite is scheduled by itself"));
  cmdAddFavourite = Named<QPushButton>("cmdAddFavourite", tr("Add to favourites"));
  chkAdditionalTime = Named<QCheckBox>("chkAdditionalTime", tr("With the extra minutes"));
  chkAdditionalTime->setToolTip(
      tr("The minutes before and after of Orvex Start's \"Schedule a task\", as F3 adds them"));
  cmdRecordOnce = Named<QPushButton>("cmdRecordOnce", tr("Record once"));
  auto* actions = new QHBoxLayout;
  actions->addWidget(Named<QLabel>("lblFavourite", tr("Favourite:")));
  actions->addWidget(edFavourite, 1);
  actions->addWidget(chkEveryTime);
  actions->addWidget(cmdAddFavourite);
  actions->addSpacing(16);
  actions->addWidget(chkAdditionalTime);
  actions->addWidget(cmdRecordOnce);
  auto* layout = new QVBoxLayout(frDetails);
  layout->addWidget(lblDetails, 1);
  layout->addLayout(actions);
  connect(cmdAddFavourite, &QPushButton::clicked, this, &GuideWindow::cmdAddFavourite_Click);
  connect(edFavourite, &QLineEdit::returnPressed, this, &GuideWindow::cmdAddFavourite_Click);
  connect(cmdRecordOnce, &QPushButton::clicked, this, &GuideWindow::cmdRecordOnce_Click);
  ShowDetails();
  return frDetails;
}

qint64 GuideWindow::Now() const { return environment_.clock->Now().toSecsSinceEpoch(); }

QDate GuideWindow::Today() const { return environment_.clock->Now().date(); }

void GuideWindow::Tell(const QString& text) { environment_.tell(this, text); }

bool GuideWindow::Reload() { return Load(std::nullopt); }

bool GuideWindow::Load(std::optional<std::pair<qint64, qint64>> span) {
  QString error;
  std::optional<GuideSchedule> schedule;
  {
    const auto database =
        GuideDatabase::Open(environment_.guideFolder, GuideDatabase::Mode::ReadOnly, &error);
    if (database) schedule = GuideSchedule::Load(*database, &error, span);
  }
  // A guide that cannot be read has nothing more to read after the first paint either.
  wholeGuide_ = !span || !schedule;
  if (!schedule) {
    state_ = GuideState{};
    RefreshViews();
    statusBar()->showMessage(error);
    Tell(QStringLiteral("The guide cannot be read: ") + error);
    return false;
  }
  // The chosen programme is found again by its channel and start, as a guide update moves it.
  std::optional<std::pair<QString, qint64>> chosen;
  if (chosen_ && state_.schedule.Contains(*chosen_)) {
    chosen = std::pair{state_.schedule.channelOf(*chosen_).guideName,
                       state_.schedule.programme(*chosen_).start};
  }
  state_.schedule = std::move(*schedule);
  chosen_.reset();
  if (chosen) {
    const QList<ScheduleChannel>& channels = state_.schedule.channels();
    for (int c = 0; c < channels.size() && !chosen_; ++c) {
      if (channels[c].guideName != chosen->first) continue;
      for (int i = 0; i < channels[c].programmes.size(); ++i) {
        if (channels[c].programmes[i].start == chosen->second) chosen_ = ProgrammeRef{c, i};
      }
    }
  }
  ReloadTaskKeys();
  ReloadFavourites();
  RefreshViews();
  statusBar()->showMessage(
      state_.schedule.IsEmpty() ? tr("The guide holds no programmes yet.") : QString());
  return true;
}

void GuideWindow::ReloadTaskKeys() {
  QSet<QString> keys;
  if (environment_.scheduling) {
    for (const TaskRecord& task : environment_.scheduling->Tasks()) keys << task.TaskKey.trimmed();
  }
  state_.SetScheduledKeys(keys);
}

bool GuideWindow::ReloadFavourites() {
  QString error;
  std::optional<QList<cffav::Favourite>> favourites;
  cffav::AutomaticRun run;
  bool planned = true;
  {
    const auto database =
        GuideDatabase::Open(environment_.guideFolder, GuideDatabase::Mode::ReadOnly, &error);
    if (database) favourites = database->FavouriteList(&error);
    // What the marked favourites would schedule now: the conflicts among it are shown.
    if (favourites && environment_.scheduling) {
      planned = cffav::RunAutomaticFavourites(*database, *environment_.scheduling,
                                              environment_.clock->Now(), false, &run, &error);
    }
  }
  if (!favourites) {
    statusBar()->showMessage(error);
    return false;
  }
  state_.favourites = *favourites;
  state_.comingCounts = ComingCounts(state_.schedule, state_.Patterns(), Now());
  state_.conflicts.clear();
  for (const cffav::AutomaticChoice& conflict : run.conflicts) {
    state_.conflicts << cffav::ConflictText(conflict);
  }
  if (!planned) state_.conflicts << error;
  ShowAutomatic(QString());
  return true;
}

void GuideWindow::ShowAutomatic(const QString& lastRun) {
  // The run's own conflicts are the ones listed below it, one a line.
  static const QRegularExpression kConflicts(QStringLiteral("; (\\d+) in conflict: .*$"));
  QStringList lines;
  for (QString line : lastRun.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    lines << line.replace(kConflicts, QStringLiteral("; \\1 in conflict"));
  }
  if (!state_.conflicts.isEmpty()) {
    lines << tr("In conflict, not scheduled until the collision is gone:");
    lines << state_.conflicts;
  }
  txtAutomatic->setPlainText(lines.join(QLatin1Char('\n')));
  txtAutomatic->setVisible(!lines.isEmpty());
}

bool GuideWindow::ConfirmEveryTime(const QString& pattern) {
  // More than a fortnight of a daily series is rarely meant.
  constexpr qsizetype kManyTasks = 15;
  const qsizetype coming = ComingCounts(state_.schedule, {pattern}, Now()).value(0);
  if (coming <= kManyTasks) return true;
  return environment_.ask(
      this, tr("\"%1\" matches %2 coming programmes, and each becomes a task. Record every time?")
                .arg(pattern)
                .arg(coming));
}

void GuideWindow::RefreshViews() {
  const QString channel = cbChannel->currentText();
  {
    const QSignalBlocker quiet(cbChannel);
    cbChannel->clear();
    for (const ScheduleChannel& c : state_.schedule.channels()) cbChannel->addItem(c.shownName);
    cbChannel->setCurrentIndex(std::max(0, cbChannel->findText(channel)));
  }
  nowNext_->Reset(Now());
  gridDay->SetNow(Now());
  favourites_->Reset();
  if (!edSearch->text().trimmed().isEmpty()) cmdSearch_Click();
  ShowDay(day_);
}

void GuideWindow::ShowDay(const QDate& day) {
  day_ = day;
  lblDay->setText(DayText(day_));
  const int scroll = gridDay->horizontalScrollBar()->value();
  grid_->Reset(day_);
  gridDay->horizontalScrollBar()->setValue(scroll);
  gridDay->SetSelected(chosen_ && state_.schedule.Contains(*chosen_) ? chosen_ : std::nullopt);
  cbChannel_Change();
  UpdateDayButtons();
  ShowDetails();
}

void GuideWindow::UpdateDayButtons() {
  const auto days = state_.schedule.Days();
  cmdPreviousDay->setEnabled(days && day_ > std::min(days->first, Today()));
  cmdNextDay->setEnabled(days && day_ < std::max(days->second, Today()));
}

void GuideWindow::cmdPreviousDay_Click() {
  if (cmdPreviousDay->isEnabled()) ShowDay(day_.addDays(-1));
}

void GuideWindow::cmdNextDay_Click() {
  if (cmdNextDay->isEnabled()) ShowDay(day_.addDays(1));
}

void GuideWindow::cmdToday_Click() {
  ShowDay(Today());
  gridDay->ScrollToTime(Now());
}

void GuideWindow::cbChannel_Change() {
  channelDay_->Reset(ChannelDay(state_.schedule, cbChannel->currentIndex(), day_));
  const int row = day_ == Today() ? channelDay_->FirstRowNotEndedBy(Now()) : 0;
  if (row >= 0 && channelDay_->rowCount() > 0) {
    lvChannelDay->scrollTo(channelDay_->index(row, 0), QAbstractItemView::PositionAtTop);
  }
}

void GuideWindow::cmdSearch_Click() {
  const SearchRequest request{edSearch->text(), chkSearchDescription->isChecked()};
  search_->Reset(SearchProgrammes(state_.schedule, request, Now()));
  lblSearchResult->setText(request.pattern.trimmed().isEmpty()
                               ? QString()
                               : tr("%n coming programme(s)", nullptr, search_->rowCount()));
}

void GuideWindow::Choose(std::optional<ProgrammeRef> ref) {
  if (ref && !state_.schedule.Contains(*ref)) ref.reset();
  chosen_ = ref;
  if (gridDay->Selected() != ref) gridDay->SetSelected(ref);
  edFavourite->setText(ref ? OfferedFavourite(state_, *ref) : QString());
  ShowDetails();
}

void GuideWindow::ShowDetails() {
  const bool chosen = chosen_.has_value();
  if (!chosen) {
    lblDetails->setText(tr("Choose a programme in the grid or a list."));
  } else {
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    for (const auto& [caption, value] : ProgrammeDetails(state_, *chosen_)) {
      html += QStringLiteral("<tr><td valign=\"top\"><b>%1:</b></td><td>%2</td></tr>")
                  .arg(Escaped(caption), Escaped(value));
    }
    lblDetails->setText(html + QStringLiteral("</table>"));
  }
  edFavourite->setEnabled(chosen);
  cmdAddFavourite->setEnabled(chosen);
  cmdRecordOnce->setEnabled(chosen);
}

void GuideWindow::cmdAddFavourite_Click() {
  const QString pattern = edFavourite->text().trimmed();
  if (pattern.isEmpty()) {
    Tell(tr("Type the title, or a pattern made from it, to add as a favourite."));
    return;
  }
  const bool everyTime = chkEveryTime->isChecked();
  if (everyTime && !ConfirmEveryTime(pattern)) return;
  QString error;
  bool added = false;
  {
    const auto database =
        GuideDatabase::Open(environment_.guideFolder, GuideDatabase::Mode::ReadWrite, &error);
    added = database && database->AddFavourite(pattern, &error, everyTime);
    if (added && everyTime) ScheduleEveryTime(*database);
  }
  if (!added) {
    Tell(error);
    return;
  }
  const QString lastRun = lastRun_;
  ReloadFavourites();
  favourites_->Reset();
  if (everyTime) ShowAutomatic(lastRun);
  const qsizetype row = state_.Patterns().indexOf(pattern);
  statusBar()->showMessage(tr("\"%1\" is a favourite now: %2 coming programme(s).")
                               .arg(pattern)
                               .arg(state_.comingCounts.value(row)));
}

void GuideWindow::MarkEveryTime(int row, bool everyTime) {
  const QString pattern = favourites_->PatternAt(row);
  if (everyTime && !ConfirmEveryTime(pattern)) return;
  QString error;
  bool marked = false;
  {
    const auto database =
        GuideDatabase::Open(environment_.guideFolder, GuideDatabase::Mode::ReadWrite, &error);
    marked = database && database->SetEveryTime(pattern, everyTime, &error);
    if (marked && everyTime) ScheduleEveryTime(*database);
  }
  if (!marked) Tell(error);
  const QString lastRun = everyTime ? lastRun_ : QString();
  ReloadFavourites();
  favourites_->Reset();
  ShowAutomatic(lastRun);
}

void GuideWindow::ScheduleEveryTime(cffav::GuideDatabase& database) {
  if (!environment_.scheduling) return;
  cffav::AutomaticRun run;
  QString error;
  if (!cffav::RunAutomaticFavourites(database, *environment_.scheduling, environment_.clock->Now(),
                                     true, &run, &error)) {
    Tell(error);
    return;
  }
  lastRun_ = cffav::AutomaticReport(run);
  statusBar()->showMessage(lastRun_.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(": "), 0, 0));
  ReloadTaskKeys();
  RefreshMarks();
}

void GuideWindow::cmdRecordOnce_Click() {
  if (!chosen_ || !state_.schedule.Contains(*chosen_) || !environment_.scheduling) return;
  const GuideProgramme& programme = state_.schedule.programme(*chosen_);
  const std::optional<cffav::GuideTask> task =
      cffav::TaskOfProgramme(programme, state_.schedule.PresetsByChannelName());
  if (!task) {
    Tell(tr("The guide does not say when this programme ends, so it cannot be recorded."));
    return;
  }
  cffav::RecordChoices choices;
  choices.withAdditionalTime = chkAdditionalTime->isChecked();
  choices.favourite = cffav::MatchesAnyFavourite(state_.Patterns(), programme.title);
  choices.overwriteRecordingFile = [this] {
    return environment_.ask(this, OverwriteQuestion(platform::MessageIcon::None).text);
  };
  const cffav::RecordResult result =
      environment_.scheduling->RecordOnce(*task, choices, environment_.clock->Now());
  switch (result.outcome) {
    case cffav::RecordResult::Outcome::Refused:
      Tell(result.message);
      return;
    case cffav::RecordResult::Outcome::Kept:
      statusBar()->showMessage(tr("The recording file exists; no task was made."));
      return;
    case cffav::RecordResult::Outcome::Scheduled:
      break;
  }
  ReloadTaskKeys();
  RefreshMarks();
  statusBar()->showMessage(tr("Scheduled: %1, %2 %3 (%4 task)")
                               .arg(task->title, task->channel,
                                    task->start.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                    choices.favourite ? QStringLiteral("EPG")
                                                      : QStringLiteral("Manual")));
  if (result.wakeNotice) Tell(*result.wakeNotice);
}

void GuideWindow::RefreshMarks() {
  nowNext_->Refresh();
  channelDay_->Refresh();
  search_->Refresh();
  gridDay->viewport()->update();
  ShowDetails();
}

void GuideWindow::cmdRemoveFavourite_Click() {
  const QModelIndex current = lvFavourites->currentIndex();
  if (!current.isValid()) {
    Tell(tr("Choose the favourite to remove."));
    return;
  }
  const QString pattern = favourites_->PatternAt(current.row());
  QString error;
  bool removed = false;
  {
    const auto database =
        GuideDatabase::Open(environment_.guideFolder, GuideDatabase::Mode::ReadWrite, &error);
    removed = database && database->RemoveFavourite(pattern, &error);
  }
  if (!removed) Tell(error);
  ReloadFavourites();
  favourites_->Reset();
  if (removed) statusBar()->showMessage(tr("\"%1\" is no longer a favourite.").arg(pattern));
}

void GuideWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Back from the main program, where a task may have been made or deleted.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    ReloadTaskKeys();
    RefreshMarks();
  }
}

}  // namespace orvex::guide
