/*
 * Shows the guide's favourites and the scheduled tasks as rows of one list, with a toolbar and the
 * options for new tasks below it. The constructor builds the controls and connects them to program
 * events, but puts in no stored values; frmFavs_Load does that, and it makes the toolbar and icons
 * before measuring the first size. Toolbar clicks arrive as positions and the function keys as key
 * codes, and both end in the same task methods. A double click takes another path: the selected
 * row is read as text, its channel is looked up, and the result leaves as a GuideProgrammeCopied
 * event.
 */
#include "windows/guide/favourites_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs.h"
#include "program/program.h"
#include "rules/guide/fav_row_copy.h"
#include "rules/guide/fav_rows.h"
#include "rules/recording/catalogue.h"
#include "rules/scheduling/add_job.h"
#include "widgets/combo_lists.h"
#include "widgets/setting_bindings.h"
#include "widgets/system_colours.h"
#include "widgets/toolbar_icons.h"
#include "widgets/twips.h"
#include "windows/common/toolbar_entries.h"

namespace orvex {

namespace {

constexpr QLatin1StringView kCantCopyWhileRecording{"Can't copy program data while recording."};

// The images are those of imlFavs.
constexpr ToolbarEntry kToolbar[] = {
    {0, nullptr},
    {1, "Add Task [F2]"},
    {2, "Add Task (with additional time) [F3]"},
    {3, "Delete Task [F12]"},
    {0, nullptr},
    {5, "Refresh [F4]"},
    {0, nullptr},
    {4, "Show Tasks"},
    {0, nullptr},
    {6, "Print Tasks"},
    {0, nullptr},
};
// tbFavs_ButtonClick knows an entry only by its place here, counted from 1 with the separators:
// Delete Task is fourth and Refresh sixth. An entry added, removed or moved shifts those after it,
// so the kFav...Position constants must change along with the table.
static_assert(std::size(kToolbar) == 11);

constexpr int kRowIconSize = 16;
constexpr int kFirstSizeRows = 15;
constexpr int kColumnPadding = 16;
// One sample for each column, in column order. An empty sample leaves the width to the header text
// and the column's own twips; the programme column is measured from the divider instead.
constexpr const char* kColumnSamples[kFavColumnCount] = {
    "", "", "Mon", "2005-12-24", "00:00:00", "120 min", "Manual", "", "00:00", "00:00", "0", ""};

// A printer with a sheet coming out.
QIcon PrintIcon() {
  // The order of painting makes the picture: the body covers the lower edge of the upper sheet,
  // and the lower sheet is then drawn over the body so that it seems to come out of it.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(9, 3, 14, 10));
  painter.setBrush(QColor(0x3d, 0x7c, 0xc9));
  painter.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(9, 19, 14, 10));
  painter.drawLine(QPointF(12, 23), QPointF(20, 23));
  painter.drawLine(QPointF(12, 26), QPointF(20, 26));
  return QIcon(pixmap);
}

// An invalid colour gives a fully transparent picture of the same size, so the text of a row
// without a mark starts at the same place as that of a marked row.
QIcon RowIcon(const QColor& colour) {
  QPixmap pixmap(kRowIconSize, kRowIconSize);
  pixmap.fill(Qt::transparent);
  if (colour.isValid()) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  }
  return QIcon(pixmap);
}

}  // namespace

frmFavs::frmFavs(Program& program)
    : SecondaryWindow(
          program, QStringLiteral("frmFavs"),
          PlacementKeys{Key::FavsPosLeft, Key::FavsPosTop, Key::FavsPosWidth, Key::FavsPosHeight}) {
  setWindowTitle(tr("Favourites"));
  lvFavs = new QTreeWidget(this);
  lvFavs->setObjectName(QStringLiteral("lvFavs"));
  tbFavs = new QToolBar(this);
  tbFavs->setObjectName(QStringLiteral("tbFavs"));
  cbProfile2 = new QComboBox(this);
  cbProfile2->setObjectName(QStringLiteral("cbProfile2"));
  cbSource2 = new QComboBox(this);
  cbSource2->setObjectName(QStringLiteral("cbSource2"));
  cbBoard = new QComboBox(this);
  cbBoard->setObjectName(QStringLiteral("cbBoard"));
  edAddPar2 = new QLineEdit(this);
  edAddPar2->setObjectName(QStringLiteral("edAddPar2"));

  // Report view: full-row selection, one row at a time, no tree decoration.
  lvFavs->setColumnCount(kFavColumnCount);
  lvFavs->setRootIsDecorated(false);
  lvFavs->setUniformRowHeights(true);
  lvFavs->setAlternatingRowColors(true);
  lvFavs->setAllColumnsShowFocus(true);
  lvFavs->setSelectionMode(QAbstractItemView::SingleSelection);
  lvFavs->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFavs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvFavs->setIconSize(QSize(kRowIconSize, kRowIconSize));
  auto* header = new QTreeWidgetItem();
  // kFavColumns sets the order, and the column number is the index for the header, the widths and
  // SelectedRow alike.
  for (int column = 0; column < kFavColumnCount; ++column) {
    header->setText(column, QLatin1String(kFavColumns[column].text));
    if (kFavColumns[column].rightAligned) header->setTextAlignment(column, Qt::AlignRight);
  }
  lvFavs->setHeaderItem(header);
  // The widths are the list's own; a column too narrow in this font for its header or its
  // usual text (a date, a time) is widened so that nothing shows cut.
  const QFontMetrics metrics = lvFavs->fontMetrics();
  for (int column = 0; column < kFavColumnCount; ++column) {
    // The programme column also carries the row icon, and holds the divider whole.
    const int sample = column == kColProgram
                           ? metrics.horizontalAdvance(kDividerText) + kRowIconSize + kColumnPadding
                           : metrics.horizontalAdvance(QLatin1String(kColumnSamples[column]));
    // The wider of header and sample counts, plus the padding. With a header of 60 pixels and a
    // sample of 70, needed is 86; a column whose twips come to 67 pixels is then widened to 86,
    // while one of 120 keeps its 120.
    const int needed =
        std::max(metrics.horizontalAdvance(QLatin1String(kFavColumns[column].text)), sample) +
        kColumnPadding;
    lvFavs->setColumnWidth(column,
                           std::max(TwipsToPixelsX(kFavColumns[column].widthTwips), needed));
  }

  // Source2 is only read: a task made here records from the source its favourite names.
  bindings_ = std::make_unique<SettingBindings>(SettingBindings{
      {Key::FavsProfile, cbProfile2},
      {Key::FavsAddParam, edAddPar2},
  });
  // These two options are read from the controls at the time of each call, so a change by the user
  // counts without being saved first.
  program_.options.AddParams2.Bind([this] { return edAddPar2->text(); });
  program_.options.Board2.Bind([this] { return cbBoard->currentIndex(); });
  // The choice goes back to the first board whichever way the option changes, so a board picked
  // earlier does not stay in force behind a disabled list.
  connect(&program_.events, &ProgramEvents::MultipleCardsChanged, this, [this](bool on) {
    cbBoard->setCurrentIndex(0);
    cbBoard->setEnabled(on);
  });
  connect(&program_.events, &ProgramEvents::FavouritesRebuildRequested, this,
          &frmFavs::FillFavList);
  connect(&program_.events, &ProgramEvents::TasksRefreshRequested, this, &frmFavs::RefreshTasks);
  connect(lvFavs, &QTreeWidget::itemDoubleClicked, this, [this] { lvFavs_DblClick(); });
  connect(cbProfile2, &QComboBox::activated, this, [this] { cbProfile2_Click(); });
  // Entries are made at the load; their position tells them apart.
  connect(tbFavs, &QToolBar::actionTriggered, this, [this](QAction* action) {
    // indexOf counts from 0 and the positions from 1. An action that is not found gives -1 and so
    // position 0, which tbFavs_ButtonClick ignores.
    tbFavs_ButtonClick(static_cast<int>(tbFavs->actions().indexOf(action)) + 1);
  });

  // The list fills the window above the toolbar; the task options sit beside the toolbar, in
  // two rows so that the list keeps the height.
  auto* options = new QGridLayout();
  // Each option takes two grid columns, label then field: option column 1 lands in grid columns 2
  // and 3. That is why the stretch below goes to grid columns 1 and 3, which hold the fields.
  const auto addOption = [options](int row, int column, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    options->addWidget(label, row, 2 * column);
    options->addWidget(field, row, 2 * column + 1);
  };
  addOption(0, 0, tr("Profile:"), cbProfile2);
  addOption(0, 1, tr("Source:"), cbSource2);
  addOption(1, 0, tr("Board:"), cbBoard);
  addOption(1, 1, tr("Extra parameters:"), edAddPar2);
  options->setColumnStretch(1, 1);
  options->setColumnStretch(3, 1);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(tbFavs, 0, Qt::AlignVCenter);
  bottom->addLayout(options, 1);
  bottom->setContentsMargins(0, 2, 6, 4);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lvFavs, 1);
  layout->addLayout(bottom);
}

// Adds up what the window needs for its rows, header, scroll bars and bottom row. The toolbar and
// imlFavs2 must be filled before the call, since the bottom row's size hint and the sample row's
// icon depend on them.
QSize frmFavs::FirstSize() {
  // The rows' height as the list draws them: one row with an icon, taken out again.
  auto* sample = new QTreeWidgetItem(lvFavs, QStringList{QString(kDividerText)});
  sample->setIcon(kColProgram, imlFavs2.value(kIconScheduled));
  const int rowHeight = std::max(lvFavs->sizeHintForRow(0), kRowIconSize);
  delete sample;
  int listWidth = 2 * lvFavs->frameWidth() + lvFavs->verticalScrollBar()->sizeHint().width();
  // The sum stops before kColJob; that column and those after it are reached by scrolling, for
  // which the height below includes the horizontal scroll bar.
  for (int column = 0; column < kColJob; ++column) listWidth += lvFavs->columnWidth(column);
  const int listHeight = 2 * lvFavs->frameWidth() + lvFavs->header()->sizeHint().height() +
                         kFirstSizeRows * rowHeight +
                         lvFavs->horizontalScrollBar()->sizeHint().height();
  // Item 1 of the window's layout is the row with the toolbar and the options, so the order in
  // which the constructor adds the two items matters here.
  const QSize bottom = layout()->itemAt(1)->sizeHint();
  QSize size(std::max(listWidth, bottom.width()),
             listHeight + layout()->spacing() + bottom.height());
  // At most nine tenths of the free screen area: on 1920 x 1040 the window gets no larger than
  // 1728 x 936.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  return size;
}

frmFavs::~frmFavs() = default;

void frmFavs::FillToolbar() {
  // Emptied first because clicks are told apart by position: entries left from an earlier fill
  // would push the new ones out of their places.
  tbFavs->clear();
  // The window is hidden at start: its pictures are made when it is first shown.
  const QPointer<QWidget> window(this);
  // The icon makers can be called after the window is gone. The guarded pointer is then null, and
  // the application's style stands in for the window's.
  const auto windowStyle = [window] { return window ? window->style() : QApplication::style(); };
  const auto mainImage = [windowStyle](int index) {
    return DeferredIcon([windowStyle, index] { return MainImage(*windowStyle(), index); });
  };
  // The order is that of the image numbers in kToolbar, which count from 1: number 5, Refresh, is
  // the fifth picture here, and number 6 the printer.
  imlFavs = {mainImage(0),
             mainImage(1),
             mainImage(2),
             mainImage(3),
             DeferredIcon(
                 [windowStyle] { return StandardIcon(*windowStyle(), QStyle::SP_BrowserReload); }),
             DeferredIcon(PrintIcon)};
  imlFavs2 = {RowIcon(QColor()), RowIcon(QColor(0x2e, 0xa0, 0x43)),
              RowIcon(QColor(0xd0, 0x30, 0x30)), RowIcon(QColor(0xf0, 0xa0, 0x20))};
  AddToolbarEntries(*tbFavs, kToolbar, imlFavs);
}

// Stands in for the bindings to the controls that the constructor makes. The stored text is read
// once, now, and held by the function, so the settings object need not outlive this call.
void frmFavs::BindStoredOptions(Options& options, const Settings& stored) {
  options.AddParams2.Bind([value = stored.Read(Key::FavsAddParam)] { return value; });
  // The load selects the first board.
  options.Board2.Bind([] { return 0; });
}

void frmFavs::SaveSettings() {
  // The base class saves its part first; the bindings then add the profile and the extra
  // parameters. The source and the board have no binding and are not written here.
  SecondaryWindow::SaveSettings();
  bindings_->SaveAll(program_.settings);
}

// The order of the steps counts: the toolbar is filled before FirstSize measures it, and the
// profile list before its stored choice is loaded.
void frmFavs::frmFavs_Load(const Settings& settings) {
  UseSystemTextColour(*this);
  RestorePlacement(settings);
  FillToolbar();
  // 8500 x 4000 twips show about seven rows under the task options. A window that keeps that size
  // (never sized by the user, or saved so by an older version) opens showing fifteen rows.
  if (settings.Read(Key::FavsPosWidth) == settings.DefaultValue(Key::FavsPosWidth) &&
      settings.Read(Key::FavsPosHeight) == settings.DefaultValue(Key::FavsPosHeight)) {
    // Comes after RestorePlacement so that it replaces the restored size. Both width and height
    // must equal their defaults; a window changed in only one of them keeps its size.
    resize(FirstSize());
  }
  FillProfiles(*cbProfile2, ProfileNames(settings));
  bindings_->Load(settings, Key::FavsProfile);
  FillList(*cbSource2, SourceNames(), settings.ReadInt(Key::FavsSource));
  // The settings dialog is loaded before this window.
  FillList(*cbBoard, BoardNames(), 0);
  cbBoard->setEnabled(program_.options.MultipleCards());
  bindings_->Load(settings, Key::FavsAddParam);
}

// The array's length of 12 has to match kFavColumnCount, which bounds the loop that fills it. The
// result holds copies of the texts, so it stays valid when the rows are rebuilt.
std::optional<std::array<QString, 12>> frmFavs::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvFavs->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  std::array<QString, 12> texts;
  for (int column = 0; column < kFavColumnCount; ++column) {
    texts[column] = selected.first()->text(column);
  }
  return texts;
}

void frmFavs::lvFavs_DblClick() {
  // Recording is checked before the row is looked at, so during a recording the message appears
  // even when nothing is selected.
  platform::Dialogs& dialogs = program_.services.dialogs;
  if (program_.recording.recorder.Recording) {
    dialogs.MessageBox(this, QString(kCantCopyWhileRecording));
    return;
  }
  const std::optional<std::array<QString, 12>> row = SelectedRow();
  if (!row) return;
  const int channel = FindChannelIgnoringCase(
      program_.recording.channels, program_.options.ChannelCount(), (*row)[kColChannel].trimmed());
  // An unknown channel does not stop the copy: after the message the other fields are still passed
  // on, with the negative index. CopyGuideProgramme leaves the channel as it is for such an index.
  if (channel < 0) dialogs.MessageBox(this, QString(kChannelNotFoundMessage));
  emit program_.events.GuideProgrammeCopied(GuideCopyOfRow(*row, channel));
}

void frmFavs::tbFavs_ButtonClick(int position) {
  switch (position) {
    case kFavAddTaskPosition:
      AddTaskFromFavourites(false);
      return;
    case kFavAddTaskWithTimePosition:
      AddTaskFromFavourites(true);
      return;
    case kFavDeleteTaskPosition:
      DeleteTask();
      return;
    case kFavRefreshPosition:
      RefreshTasks();
      return;
    case kFavShowTasksPosition:
      ShowTaskFolder();
      return;
    case kFavPrintTasksPosition:
      PrintTasks();
      return;
    default:
      return;
  }
}

// Gives the focus back to the list after a choice, so that the arrow keys move through the rows
// again and do not change the profile. The activated signal comes only from the user, so loading
// the settings does not move the focus.
void frmFavs::cbProfile2_Click() { lvFavs->setFocus(); }

// Returns true only for the keys acted on here, and false for others so that the caller can tell
// they were not used.
bool frmFavs::KeyDown(int key) {
  switch (key) {
    case Qt::Key_F2:
      AddTaskFromFavourites(false);
      return true;
    case Qt::Key_F3:
      AddTaskFromFavourites(true);
      return true;
    case Qt::Key_F12:
      DeleteTask();
      return true;
    default:
      return false;
  }
}

}  // namespace orvex
