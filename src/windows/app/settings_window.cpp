/*
 * Shows the program's settings in controls and makes those controls the live source of the options
 * that other code reads. The constructor creates the controls, ties them to their stored keys and
 * to program_.options, arranges them and connects the handlers; the values arrive later through
 * frmSettings_Load, and SaveSettings writes them back. Since a bound option asks its control each
 * time it is read, an edit counts at once, before it is saved. BindStoredOptions fills the same
 * options from stored values without using a control. Changes that concern other windows are
 * announced through program_.events.
 */
#include "windows/app/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "program/program.h"
#include "widgets/combo_lists.h"
#include "widgets/setting_bindings.h"
#include "widgets/system_colours.h"
#include "windows/extras/outside_programs.h"
#include "windows/panel/front_panel.h"
#include "windows/recording/import_channels_window.h"

namespace orvex {

namespace {

// Shared by the four folder buttons, which all go through BrowseForFolder.
const QString kFolderTitle = QStringLiteral("Select the directory for searching");
const QString kToolTitle = QStringLiteral("Select recording tool...");
// Descriptions and their patterns alternate, separated by bars, and a semicolon separates patterns
// of one entry. This gives two entries: the supported tools, then all files.
const QString kToolFilter = QStringLiteral(
    "Supported files (Orvex*.exe;VARovaru*.exe)|Orvex*.exe;VARovaru*.exe|All files|*.*");

// The position in this list is the stored value: 0 is English, 1 Deutsch, 2 Español. Reordering
// the entries would change the meaning of settings already saved, so a new language belongs at the
// end. The same list fills cbLanguage and bounds the index in BindStoredOptions, which keeps the
// two in agreement.
const QStringList& LanguageNames() {
  static const QStringList kNames{QStringLiteral("English"), QStringLiteral("Deutsch"),
                                  QString::fromUtf8("Español")};
  return kNames;
}

// As with the languages, the position is what is stored and what options.FileNameFormat returns;
// the text is only shown. A stored 1 stands for the name that begins with the program.
const QStringList& FileNameFormatNames() {
  static const QStringList kNames{QStringLiteral("<Date_Time>~<Channel>~<Program>"),
                                  QStringLiteral("<Program>~<Channel>~<Date_Time>"),
                                  QStringLiteral("<Channel>~<Program>~<Date_Time>")};
  return kNames;
}

// Builds a widget from whatever constructor arguments follow the name and sets the name as its
// object name. No parent is set unless one is among the arguments; the controls of this window get
// theirs when LayOut adds them to a layout.
template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QGroupBox* Frame(const char* name, const QString& title) { return Named<QGroupBox>(name, title); }

QLabel* Caption(const char* name, const QString& text) { return Named<QLabel>(name, text); }

// A path is shown, not typed: it changes only through its browse button.
QLabel* PathLabel(const char* name) {
  auto* label = Named<QLabel>(name);
  label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(260);
  // With the width hint ignored, a long path cannot widen the window. The label takes the room its
  // column offers, but never less than the 260 pixels set above.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

QPushButton* BrowseButton(const char* name) {
  return Named<QPushButton>(name, QObject::tr("Browse..."));
}

// Fills columns 0 to 2 of the row and leaves column 3 free, where the tool row and the guide row
// each add one more button. The caller gives column 1 its stretch, so that the path gets the spare
// width.
void AddPathRow(QGridLayout& grid, int row, QLabel* caption, QLabel* path, QPushButton* browse) {
  grid.addWidget(caption, row, 0);
  grid.addWidget(path, row, 1);
  grid.addWidget(browse, row, 2);
}

}  // namespace

// The order matters: CreateControls sets the pointers that the three later steps use. The controls
// hold no stored values until frmSettings_Load has run, and the two lists are still empty, so the
// options for language and file name format return -1 until then.
frmSettings::frmSettings(Program& program)
    : SecondaryWindow(program, QStringLiteral("frmSettings")) {
  setWindowTitle(tr("Settings"));
  CreateControls();
  BindSettings();
  LayOut();
  ConnectHandlers();
}

// Defined here, where SettingBindings is a complete type, as deleting the object behind bindings_
// requires.
frmSettings::~frmSettings() = default;

void frmSettings::CreateControls() {
  lblRecTool = PathLabel("lblRecTool");
  cmdBrowse = BrowseButton("cmdBrowse");
  cmdImportChannels = Named<QPushButton>("cmdImportChannels", tr("Import channels…"));
  lblPathMpg = PathLabel("lblPathMpg");
  cmdBrowseMpg = BrowseButton("cmdBrowseMpg");
  lblPathVLC = PathLabel("lblPathVLC");
  cmdBrowseVLC = BrowseButton("cmdBrowseVLC");
  chkUseCfFav = Named<QCheckBox>("chkUseCfFav", tr("Use the TV-guide favourites"));
  lblPathCfDb = PathLabel("lblPathCfDb");
  cmdTvDaten = BrowseButton("cmdTvDaten");
  cmdOpenGuide = Named<QPushButton>("cmdOpenGuide", tr("Open the TV guide"));
  chkReadMbm = Named<QCheckBox>("chkReadMbm", tr("Read the motherboard sensor"));
  edMbmSensorNo = Named<QLineEdit>("edMbmSensorNo");
  chkLCD = Named<QCheckBox>("chkLCD", tr("Use the LCD"));
  edPort = Named<QLineEdit>("edPort");
  chkLED = Named<QCheckBox>("chkLED", tr("Use the LED"));
  chkIdleClock = Named<QCheckBox>("chkIdleClock", tr("Large clock while idle"));
  // Created without text; ShowLcdDriver fills it when the driver is reported as not found.
  lblLcdDriverInfo = Named<QLabel>("lblLcdDriverInfo");
  chkNextOnExit = Named<QCheckBox>("chkNextOnExit", tr("Next programme"));
  chkNext4OnExit = Named<QCheckBox>("chkNext4OnExit", tr("Next four recordings"));
  chkNext3OnExit = Named<QCheckBox>("chkNext3OnExit", tr("Next three recordings and free space"));
  chkExt = Named<QCheckBox>("chkExt", tr("Show the LCD window while minimised"));
  chkTransparent = Named<QCheckBox>("chkTransparent", tr("Translucent"));
  chkOnTop = Named<QCheckBox>("chkOnTop", tr("Always on top"));
  edUser = Named<QLineEdit>("edUser");
  edPassword = Named<QLineEdit>("edPassword");
  edPassword->setEchoMode(QLineEdit::Password);
  edDurationDefault = Named<QLineEdit>("edDurationDefault");
  edWakeMargin = Named<QLineEdit>("edWakeMargin");
  cbLanguage = Named<QComboBox>("cbLanguage");
  chkMulti = Named<QCheckBox>("chkMulti", tr("Several capture boards (choose the board)"));
  chkMediaMVPNotSuspend =
      Named<QCheckBox>("chkMediaMVPNotSuspend", tr("Refuse suspend while the media server runs"));
  cbFileNameFormat = Named<QComboBox>("cbFileNameFormat");
  chkMediaMVP = Named<QCheckBox>("chkMediaMVP", tr("Write media-player listing files"));
  lblPathMediaMVP = PathLabel("lblPathMediaMVP");
  cmdBrowseMVP = BrowseButton("cmdBrowseMVP");
  chkMVPAddDateTime = Named<QCheckBox>("chkMVPAddDateTime", tr("Date and time in the file names"));

  edPort->setMaximumWidth(80);
  edMbmSensorNo->setMaximumWidth(80);
  edDurationDefault->setMaximumWidth(100);
  edWakeMargin->setMaximumWidth(100);
  lblLcdDriverInfo->setStyleSheet(QStringLiteral("color: #b00000;"));
}

// Pairs each key with the control that holds it; LoadAll and SaveAll work from this one table, so
// a control left out of it is neither loaded nor saved by them. The password field is left out
// because frmSettings_Load and SaveSettings handle it through calls of its own.
void frmSettings::BindSettings() {
  bindings_ = std::make_unique<SettingBindings>(SettingBindings{
      {Key::RecordingTool, lblRecTool},
      {Key::PathMpg, lblPathMpg},
      {Key::PathCfDb, lblPathCfDb},
      {Key::PathVLC, lblPathVLC},
      {Key::PathMediaMVP, lblPathMediaMVP},
      {Key::MediaMVP, chkMediaMVP},
      {Key::MediaMVP_DT, chkMVPAddDateTime},
      {Key::UseLCD, chkLCD},
      {Key::UseLED, chkLED},
      {Key::ReadMbm, chkReadMbm},
      {Key::MultipleCards, chkMulti},
      {Key::MediaMVPNotSuspend, chkMediaMVPNotSuspend},
      {Key::MbmSensorNo, edMbmSensorNo},
      {Key::IdleClock, chkIdleClock},
      {Key::NextOnExit, chkNextOnExit},
      {Key::Next4OnExit, chkNext4OnExit},
      {Key::Next3OnExit, chkNext3OnExit},
      {Key::Transparent, chkTransparent},
      {Key::LCDPort, edPort},
      {Key::Clickfinder, chkUseCfFav},
      {Key::DurationDef, edDurationDefault},
      {Key::WakeMargin, edWakeMargin},
      {Key::Language, cbLanguage},
      {Key::FilenameFormat, cbFileNameFormat},
      {Key::UseInfoPanel, chkExt},
      {Key::InfoPanelOnTop, chkOnTop},
      {Key::User, edUser},
  });
  // Binding this early is possible because only the control pointers are captured; no text or
  // state is read yet.
  BindOptions();
}

// Two columns of frames: what is recorded and how on the left, what is shown on the right.
void frmSettings::LayOut() {
  auto* fr1 = Frame("fr1", tr("Recording tool and folders"));
  auto* tools = new QGridLayout(fr1);
  AddPathRow(*tools, 0, Caption("lbl1", tr("Recording tool:")), lblRecTool, cmdBrowse);
  // Column 3 is the one AddPathRow leaves free. ShowImportForTool decides whether the button is
  // visible.
  tools->addWidget(cmdImportChannels, 0, 3);
  AddPathRow(*tools, 1, Caption("lbl3", tr("Recordings folder:")), lblPathMpg, cmdBrowseMpg);
  AddPathRow(*tools, 2, Caption("lbl5", tr("VLC folder:")), lblPathVLC, cmdBrowseVLC);
  tools->setColumnStretch(1, 1);

  auto* fr13 = Frame("fr13", tr("General"));
  auto* general = new QGridLayout(fr13);
  general->addWidget(Caption("lbl8", tr("Default length (seconds):")), 0, 0);
  general->addWidget(edDurationDefault, 0, 1, Qt::AlignLeft);
  general->addWidget(Caption("lbl9", tr("Weekday names:")), 1, 0);
  general->addWidget(cbLanguage, 1, 1);
  general->addWidget(Caption("lbl11", tr("Recording file names:")), 2, 0);
  general->addWidget(cbFileNameFormat, 2, 1);
  general->addWidget(Caption("lblWakeMargin", tr("Wake the PC before a task (minutes):")), 3, 0);
  general->addWidget(edWakeMargin, 3, 1, Qt::AlignLeft);
  general->addWidget(chkMulti, 4, 0, 1, 2);
  general->setColumnStretch(1, 1);

  auto* fr12 = Frame("fr12", tr("Scheduler account"));
  auto* account = new QGridLayout(fr12);
  account->addWidget(Caption("lbl15", tr("User:")), 0, 0);
  account->addWidget(edUser, 0, 1);
  account->addWidget(Caption("lbl17", tr("Password:")), 1, 0);
  account->addWidget(edPassword, 1, 1);

  auto* fr5 = Frame("fr5", tr("TV guide"));
  auto* guide = new QGridLayout(fr5);
  guide->addWidget(chkUseCfFav, 0, 0, 1, 3);
  AddPathRow(*guide, 1, Caption("lbl31", tr("Guide database folder:")), lblPathCfDb, cmdTvDaten);
  guide->addWidget(cmdOpenGuide, 1, 3);
  guide->setColumnStretch(1, 1);

  auto* fr7 = Frame("fr7", tr("Media player"));
  auto* player = new QGridLayout(fr7);
  player->addWidget(chkMediaMVP, 0, 0, 1, 3);
  AddPathRow(*player, 1, Caption("lbl32", tr("Listing folder:")), lblPathMediaMVP, cmdBrowseMVP);
  player->addWidget(chkMVPAddDateTime, 2, 0, 1, 3);
  player->addWidget(chkMediaMVPNotSuspend, 3, 0, 1, 3);
  player->setColumnStretch(1, 1);

  auto* fr2 = Frame("fr2", tr("Front panel"));
  auto* panel = new QGridLayout(fr2);
  panel->addWidget(chkLCD, 0, 0);
  // The caption and the field share one grid cell through a layout of their own, and the stretch
  // behind them keeps the field next to its caption.
  auto* port = new QHBoxLayout;
  port->addWidget(Caption("lbl33", tr("Port (hex):")));
  port->addWidget(edPort);
  port->addStretch();
  panel->addLayout(port, 0, 1);
  panel->addWidget(chkLED, 1, 0);
  panel->addWidget(chkIdleClock, 1, 1);
  panel->addWidget(lblLcdDriverInfo, 2, 0, 1, 2);

  auto* fr3 = Frame("fr3", tr("LCD on exit"));
  auto* exitScreen = new QVBoxLayout(fr3);
  exitScreen->addWidget(chkNextOnExit);
  exitScreen->addWidget(chkNext4OnExit);
  exitScreen->addWidget(chkNext3OnExit);

  auto* fr4 = Frame("fr4", tr("On-screen display"));
  auto* display = new QVBoxLayout(fr4);
  display->addWidget(chkExt);
  display->addWidget(chkTransparent);
  display->addWidget(chkOnTop);

  auto* fr10 = Frame("fr10", tr("Sensor"));
  auto* sensor = new QGridLayout(fr10);
  sensor->addWidget(chkReadMbm, 0, 0, 1, 2);
  sensor->addWidget(Caption("lbl35", tr("Sensor number:")), 1, 0);
  sensor->addWidget(edMbmSensorNo, 1, 1, Qt::AlignLeft);
  sensor->setColumnStretch(1, 1);

  // The frames stand from top to bottom in the order of the list. The stretch after them takes up
  // spare height, so the shorter column does not pull its frames apart.
  auto* left = new QVBoxLayout;
  for (QGroupBox* frame : {fr1, fr13, fr12, fr5, fr10}) left->addWidget(frame);
  left->addStretch();
  auto* right = new QVBoxLayout;
  for (QGroupBox* frame : {fr2, fr3, fr4, fr7}) right->addWidget(frame);
  right->addStretch();
  // Installing this layout on the window makes the window the parent of the frames, which then are
  // deleted with it. Equal stretch factors share out the width evenly between the two columns.
  auto* columns = new QHBoxLayout(this);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
}

void frmSettings::ConnectHandlers() {
  connect(cmdBrowse, &QPushButton::clicked, this, &frmSettings::cmdBrowse_Click);
  connect(cmdImportChannels, &QPushButton::clicked, this, &frmSettings::cmdImportChannels_Click);
  // The import button follows the signal rather than the click on cmdBrowse, so it is also updated
  // when the tool is chosen elsewhere and the signal is emitted there.
  connect(&program_.events, &ProgramEvents::RecordingToolChosen, this,
          &frmSettings::ShowImportForTool);
  connect(cmdBrowseMpg, &QPushButton::clicked, this, &frmSettings::cmdBrowseMpg_Click);
  connect(cmdTvDaten, &QPushButton::clicked, this, &frmSettings::cmdTvDaten_Click);
  connect(cmdOpenGuide, &QPushButton::clicked, this, &frmSettings::cmdOpenGuide_Click);
  connect(cmdBrowseVLC, &QPushButton::clicked, this, &frmSettings::cmdBrowseVLC_Click);
  connect(cmdBrowseMVP, &QPushButton::clicked, this, &frmSettings::cmdBrowseMVP_Click);
  // The options take effect on the user's clicks; the values set at load are applied by the
  // windows loaded after this one.
  connect(chkMulti, &QCheckBox::clicked, this, &frmSettings::chkMulti_Click);
  connect(chkNextOnExit, &QCheckBox::clicked, this, &frmSettings::chkNextOnExit_Click);
  connect(chkNext4OnExit, &QCheckBox::clicked, this, &frmSettings::chkNext4OnExit_Click);
  connect(chkNext3OnExit, &QCheckBox::clicked, this, &frmSettings::chkNext3OnExit_Click);
  connect(chkLCD, &QCheckBox::clicked, this, &frmSettings::chkLCD_Click);
  connect(chkTransparent, &QCheckBox::clicked, this, &frmSettings::chkTransparent_Click);
  // The result of the driver check comes in as a signal, so this window does not look for the
  // driver itself.
  connect(&program_.events, &ProgramEvents::LcdDriverChecked, this, &frmSettings::ShowLcdDriver);
  connect(&program_.events, &ProgramEvents::ShowSettingsRequested, this,
          &frmSettings::ShowRequested);
}

// Showing alone would leave an already open window behind others, so it is also raised and
// activated. As closing only hides this window, it comes back with the edits made before.
void frmSettings::ShowRequested() {
  show();
  raise();
  activateWindow();
}

// Gives each option a function that reads its control when the option is asked for, not a copy of
// the value. The functions hold plain pointers to the controls, so the options must not be read
// through them after this window is destroyed.
void frmSettings::BindOptions() {
  Options& options = program_.options;
  // The generic parameter lets labels and line edits share one helper, as both have text(). The
  // outer call only stores the pointer; the inner function reads the control.
  const auto text = [](const auto* control) { return [control] { return control->text(); }; };
  const auto checked = [](const QCheckBox* box) { return [box] { return box->isChecked(); }; };
  options.RecordingTool.Bind(text(lblRecTool));
  options.RecordingsFolder.Bind(text(lblPathMpg));
  options.VlcFolder.Bind(text(lblPathVLC));
  options.GuideFolder.Bind(text(lblPathCfDb));
  options.MediaPlayerFolder.Bind(text(lblPathMediaMVP));
  options.UseGuide.Bind(checked(chkUseCfFav));
  options.ReadSensor.Bind(checked(chkReadMbm));
  options.SensorNumber.Bind(text(edMbmSensorNo));
  options.UseLcd.Bind(checked(chkLCD));
  options.LcdPort.Bind(text(edPort));
  options.UseLed.Bind(checked(chkLED));
  options.IdleClock.Bind(checked(chkIdleClock));
  options.NextOnExit.Bind(checked(chkNextOnExit));
  options.Next4OnExit.Bind(checked(chkNext4OnExit));
  options.Next3OnExit.Bind(checked(chkNext3OnExit));
  options.InfoPanel.Bind(checked(chkExt));
  options.InfoPanelTransparent.Bind(checked(chkTransparent));
  options.InfoPanelOnTop.Bind(checked(chkOnTop));
  options.Account.Bind(text(edUser));
  options.Password.Bind(text(edPassword));
  options.DefaultDuration.Bind(text(edDurationDefault));
  options.WakeMargin.Bind(text(edWakeMargin));
  // The lists report a position instead of a text, so they need their own function. It is -1 while
  // nothing is selected.
  options.Language.Bind([this] { return cbLanguage->currentIndex(); });
  options.MultipleCards.Bind(checked(chkMulti));
  options.MediaServerVeto.Bind(checked(chkMediaMVPNotSuspend));
  options.FileNameFormat.Bind([this] { return cbFileNameFormat->currentIndex(); });
  options.MediaPlayerFiles.Bind(checked(chkMediaMVP));
  options.MediaPlayerDateTime.Bind(checked(chkMVPAddDateTime));
}

// The same values as the controls would show after the load: a list's selection is -1 where
// the stored index has no entry.
void frmSettings::BindStoredOptions(Options& options, const Settings& stored) {
  // The value is read here, while binding, and kept inside the returned function. The options
  // therefore do not refer to stored after this method returns, and later changes to the settings
  // do not show in them, unlike with BindOptions.
  const auto text = [&stored](Key key) { return [value = stored.Read(key)] { return value; }; };
  const auto flag = [&stored](Key key) { return [value = stored.ReadFlag(key)] { return value; }; };
  const auto index = [&stored](Key key, const QStringList& entries) {
    const int storedIndex = stored.ReadInt(key);
    // Both lists have three entries, so a stored 2 stays 2, while 3 or a negative number becomes
    // -1. The same result comes from a combo box asked to select an entry it does not have.
    const int value = storedIndex >= 0 && storedIndex < entries.size() ? storedIndex : -1;
    return [value] { return value; };
  };
  options.RecordingTool.Bind(text(Key::RecordingTool));
  options.RecordingsFolder.Bind(text(Key::PathMpg));
  options.VlcFolder.Bind(text(Key::PathVLC));
  options.GuideFolder.Bind(text(Key::PathCfDb));
  options.MediaPlayerFolder.Bind(text(Key::PathMediaMVP));
  options.UseGuide.Bind(flag(Key::Clickfinder));
  options.ReadSensor.Bind(flag(Key::ReadMbm));
  options.SensorNumber.Bind(text(Key::MbmSensorNo));
  options.UseLcd.Bind(flag(Key::UseLCD));
  options.LcdPort.Bind(text(Key::LCDPort));
  options.UseLed.Bind(flag(Key::UseLED));
  options.IdleClock.Bind(flag(Key::IdleClock));
  options.NextOnExit.Bind(flag(Key::NextOnExit));
  options.Next4OnExit.Bind(flag(Key::Next4OnExit));
  options.Next3OnExit.Bind(flag(Key::Next3OnExit));
  options.InfoPanel.Bind(flag(Key::UseInfoPanel));
  options.InfoPanelTransparent.Bind(flag(Key::Transparent));
  options.InfoPanelOnTop.Bind(flag(Key::InfoPanelOnTop));
  options.Account.Bind(text(Key::User));
  // Read through its own call, as in frmSettings_Load, and not by a key like the other texts.
  options.Password.Bind([value = stored.ReadPassword()] { return value; });
  options.DefaultDuration.Bind(text(Key::DurationDef));
  options.WakeMargin.Bind(text(Key::WakeMargin));
  // The range is checked against the list that also fills the combo box, so a language added there
  // is accepted here without a further change.
  options.Language.Bind(index(Key::Language, LanguageNames()));
  options.MultipleCards.Bind(flag(Key::MultipleCards));
  options.MediaServerVeto.Bind(flag(Key::MediaMVPNotSuspend));
  options.FileNameFormat.Bind(index(Key::FilenameFormat, FileNameFormatNames()));
  options.MediaPlayerFiles.Bind(flag(Key::MediaMVP));
  options.MediaPlayerDateTime.Bind(flag(Key::MediaMVP_DT));
}

// Brings the stored values into the controls, and through the bound options to the rest of the
// program. Setting a box from code does not emit clicked, so none of the click handlers run here;
// what depends on a loaded value within this window is brought up to date explicitly below.
void frmSettings::frmSettings_Load(const Settings& settings) {
  UseSystemTextColour(*this);

  // Both lists are filled before LoadAll, because an index can only be selected once its entry
  // exists.
  FillList(*cbLanguage, LanguageNames());
  FillList(*cbFileNameFormat, FileNameFormatNames());
  bindings_->LoadAll(settings);
  // Has to follow LoadAll, as it judges the path now shown in lblRecTool.
  ShowImportForTool();
  edPassword->setText(settings.ReadPassword());
  // The same rule as in chkLCD_Click: a loaded setting with the LCD on leaves the port field
  // locked from the start.
  edPort->setEnabled(!chkLCD->isChecked());
}

// Writes the controls as they stand, whether or not the window is visible. The password follows
// separately because the bindings do not know its field.
void frmSettings::SaveSettings() {
  const Settings& settings = program_.settings;
  bindings_->SaveAll(settings);
  settings.WritePassword(edPassword->text());
}

// Returns nothing only when the dialog gave no folder. A folder that cannot be read leads to a
// message but is still returned, so callers cannot tell it from a readable one.
std::optional<QString> frmSettings::BrowseForFolder() {
  const std::optional<QString> folder =
      program_.services.dialogs.BrowseForFolder(this, kFolderTitle);
  if (!folder) return std::nullopt;
  // The folder is taken all the same: the drive may be back by the time it is used.
  if (!platform::files::IsReadableFolder(*folder))
    program_.services.dialogs.MessageBox(this, QStringLiteral("Drive cannot be accessed."));
  return folder;
}

// Returns the chosen file, or nothing when the dialog gave none. Queued events are handled before
// it returns, so other handlers of the program may run inside this call.
std::optional<QString> frmSettings::SelectRecordingTool() {
  platform::OpenFileRequest request;
  request.title = kToolTitle;
  request.filter = kToolFilter;
  const std::optional<QString> file = program_.services.dialogs.OpenFile(this, request);
  // The dialog's own repaints and the clicks queued behind it are served before going on.
  QCoreApplication::processEvents();
  return file;
}

// Without a chosen file the label is set to an empty text, and the signal is emitted in that case
// too.
void frmSettings::cmdBrowse_Click() {
  lblRecTool->setText(SelectRecordingTool().value_or(QString()));
  // Emitted after the label is set, because options.RecordingTool reads that label: a receiver
  // that asks for the tool gets the new path. ShowImportForTool is one of the receivers and relies
  // on this order.
  emit program_.events.RecordingToolChosen();
}

// Shows the import button only for a tool that IsBundledRecordingTool accepts. The path is taken
// from the label, so this must run after each change of it: the load calls it directly, a choice
// of tool through RecordingToolChosen.
void frmSettings::ShowImportForTool() {
  cmdImportChannels->setVisible(IsBundledRecordingTool(program_, lblRecTool->text()));
}

void frmSettings::cmdImportChannels_Click() {
  // The import window is created on the first click and kept in import_; later clicks bring the
  // same one to the front.
  if (import_ == nullptr) import_ = new frmImport(program_, this);
  import_->show();
  import_->raise();
  import_->activateWindow();
}

// The new folder takes effect at once through options.RecordingsFolder, and is stored when
// SaveSettings runs. Without a chosen folder the label becomes empty, as with the other three
// folder buttons.
void frmSettings::cmdBrowseMpg_Click() {
  lblPathMpg->setText(BrowseForFolder().value_or(QString()));
}

void frmSettings::cmdTvDaten_Click() {
  lblPathCfDb->setText(BrowseForFolder().value_or(QString()));
}

void frmSettings::cmdOpenGuide_Click() { OpenGuide(program_, this); }

void frmSettings::cmdBrowseVLC_Click() {
  lblPathVLC->setText(BrowseForFolder().value_or(QString()));
}

void frmSettings::cmdBrowseMVP_Click() {
  lblPathMediaMVP->setText(BrowseForFolder().value_or(QString()));
}

// The new state travels with the signal, so receivers need not read the option.
void frmSettings::chkMulti_Click() {
  emit program_.events.MultipleCardsChanged(chkMulti->isChecked());
}

// A click on one exit-screen box, to check or to uncheck it, clears the other two.
void frmSettings::chkNextOnExit_Click() {
  // Calling setChecked does not emit clicked, so clearing these boxes does not start their
  // handlers, and the three handlers cannot call each other in a circle.
  chkNext4OnExit->setChecked(false);
  chkNext3OnExit->setChecked(false);
}

void frmSettings::chkNext4OnExit_Click() {
  chkNextOnExit->setChecked(false);
  chkNext3OnExit->setChecked(false);
}

// The clicked box itself is left alone: checking it leaves it as the only one checked, while
// unchecking it leaves none, so having no exit screen chosen is a valid state.
void frmSettings::chkNext3OnExit_Click() {
  chkNextOnExit->setChecked(false);
  chkNext4OnExit->setChecked(false);
}

void frmSettings::chkLCD_Click() {
  // The box has already changed when clicked arrives, so options.UseLcd gives the new state during
  // this call.
  ApplyLcdOption(program_);
  // The port takes effect at the next initialisation, so it is changed only with the LCD off.
  edPort->setEnabled(!chkLCD->isChecked());
}

// The signal carries no value; options.InfoPanelTransparent already returns the new state when it
// is emitted.
void frmSettings::chkTransparent_Click() { emit program_.events.InfoPanelTranslucencyChanged(); }

// With the driver present only the message is hidden, and the controls keep the state they have.
// Without it the controls listed below are locked and the message is shown.
void frmSettings::ShowLcdDriver(bool available) {
  if (available) {
    lblLcdDriverInfo->hide();
    return;
  }
  for (QWidget* control :
       std::initializer_list<QWidget*>{chkLCD, chkLED, chkNextOnExit, chkNext4OnExit, edPort}) {
    // Disabling does not uncheck a box or empty the field, so the options still return these
    // values and SaveAll still writes them. With chkLCD locked the user can no longer click it, so
    // chkLCD_Click does not unlock edPort again.
    control->setEnabled(false);
  }
  lblLcdDriverInfo->setText(QStringLiteral("Driver not found"));
  lblLcdDriverInfo->show();
}

}  // namespace orvex
