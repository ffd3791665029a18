/*
 * Turns a programme of the guide into a scheduled recording, and answers what is scheduled already
 * and how many boards can record. The public methods work through one State, which holds the
 * folders, the services and the settings, and reads settings and task files when asked. To record,
 * a programme first becomes a GuideTask, whose start and channel give the key that finds an older
 * task. RecordOnce then looks the channel up among the recording tool's presets, builds the job
 * from a request and a context, and registers it. Its order of steps decides whether the older
 * task survives a refusal.
 */
#include "programme_scheduling.h"

#include <QStringList>
#include <algorithm>

#include "core/app_paths.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/task_stamp.h"
#include "platform/files.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_system_info.h"
#include "platform/linux/user_key_file.h"
#include "platform/sodium_protection.h"
#include "rules/recording/catalogue.h"
#include "rules/recording/command_line.h"
#include "rules/scheduling/job_request.h"
#include "rules/scheduling/register_job.h"
#include "rules/scheduling/task_info_file.h"
#include "rules/scheduling/task_inventory.h"

namespace orvex::cffav {

namespace files = platform::files;

namespace {

// The program beside the tools: the job starts it with "/sched".
constexpr QLatin1StringView kProgramExecutable{"orvex-start"};
// Bounds the search for Device1, Device2 and so on in the recording tool's ini file; a device
// numbered higher is not counted.
constexpr int kMaxBoards = 4;

// This machine's services, for ForProgramFolder.
struct OwnServices {
  explicit OwnServices(const QString& programFolder)
      : processes(programFolder),
        protection([] { return platform::LoadOrCreateUserKey(platform::DefaultUserKeyFile()); }) {}
  platform::LinuxProcesses processes;
  platform::LinuxSystemInfo system;
  platform::SodiumProtection protection;
};

}  // namespace

// Holds what the calls share. The settings are built from `paths`, so `paths` must stay declared
// before them. `processes` is a reference: the services belong to the caller, unless `own` holds
// them.
struct ProgramScheduling::State {
  State(const QString& programFolder, platform::Processes& processes,
        const platform::SystemInfo& system, platform::DataProtection& protection)
      : paths(AppPaths::ForFolders(programFolder, system.SystemFolder())),
        processes(processes),
        settings(paths, system, protection) {}

  // Read from the settings at each call, so a change of the recording tool counts at once. The
  // qualified name is needed because this method hides the free function of the same name.
  QString RecToolIni() const { return orvex::RecToolIni(settings.Read(Key::RecordingTool)); }

  // The last slot wins, as the favourites list takes it.
  std::optional<TaskRecord> TaskWithKey(const QString& key) const {
    // Only the stored key is trimmed here, so the caller must pass one without blanks around it.
    // The loop runs to the end instead of stopping at the first match, which is what makes a later
    // duplicate win.
    std::optional<TaskRecord> found;
    for (const TaskRecord& task : Tasks()) {
      if (task.TaskKey.trimmed() == key) found = task;
    }
    return found;
  }

  // Reads the info files into a table, then keeps the records whose job file is still in the task
  // folder. An info file left behind without its job therefore doesn't count as a task, and can't
  // block a new recording.
  QList<TaskRecord> Tasks() const {
    auto table = std::make_unique<TaskTable>();
    ReadTaskInfos(paths.InfoFolder, *table);
    QList<TaskRecord> tasks;
    for (int slot = 0; slot < table->slotsRead; ++slot) {
      const TaskRecord& task = table->records[slot];
      if (files::Exists(paths.TaskFolder() + task.JobName.trimmed())) tasks.append(task);
    }
    return tasks;
  }

  // The job file, then the info file of that job, as the favourites list deletes a task.
  void DeleteTask(const TaskRecord& task) const {
    // The info file goes only when the job file could be removed. Otherwise a job would remain
    // that Tasks no longer lists, as it finds jobs through their info files.
    if (files::Remove(paths.TaskFolder() + task.JobName.trimmed())) files::Remove(task.InfoPath);
  }

  JobContext Context(const RecordChoices& choices, const QDateTime& now) const {
    JobContext context;
    // The origin decides what a later RecordOnce may do with this task: one from the favourites is
    // replaced, any other is refused as a manual task.
    context.origin = choices.favourite ? kOriginFavourites : kOriginMainWindow;
    context.titleFromGuide = true;
    context.withAdditionalTime = choices.withAdditionalTime;
    context.addBefore = settings.Read(Key::AddBefore);
    context.addAfter = settings.Read(Key::AddAfter);
    context.addParams2 = settings.Read(Key::AddParam2);
    context.multipleCards = settings.ReadFlag(Key::MultipleCards);
    context.boardIndex = choices.boardIndex;
    context.recToolIni = RecToolIni();
    context.recToolIniExists = files::Exists(context.recToolIni);
    // The function below captures this copy by value, as it is called after this method has
    // returned and must not refer to the local context.
    const QString iniFile = context.recToolIni;
    context.profileExists = [iniFile](const QString& profileName) {
      return FileHasProfileSection(iniFile, profileName);
    };
    context.recordingFolder = RecordingFolder(settings.Read(Key::PathMpg));
    context.fileNameFormat = settings.ReadInt(Key::FilenameFormat);
    context.programPath = JoinPath(paths.ProgramFolder, kProgramExecutable);
    context.programFolder = paths.ProgramFolder;
    context.infoFolder = paths.InfoFolder;
    context.account = settings.Read(Key::User);
    context.password = settings.ReadPassword();
    context.now = now;
    return context;
  }

  // The request as the favourites list fills it from its row and its boxes.
  JobRequest Request(const GuideTask& programme, int channelIndex, bool withAdditionalTime) const {
    const QStringList profiles = ProfileNames(settings);
    int profileIndex = settings.ReadInt(Key::Profile2);
    // A stored index that no longer fits the list of profiles falls back to the first one. With no
    // profiles at all the name below is empty, as value() returns an empty string for an index out
    // of range.
    if (profileIndex < 0 || profileIndex >= profiles.size()) profileIndex = 0;
    JobRequest request;
    request.ProfileName = profiles.value(profileIndex);
    request.ProfileIndex = profileIndex;
    request.SourceIndex = settings.ReadInt(Key::Source2);
    request.Channel = programme.channel.trimmed();
    request.ChannelIndex = channelIndex;
    request.ProgName = programme.title.trimmed();
    // The request carries the programme's own start, even with additional time; the minutes before
    // and after travel in the context. Seconds of the start are dropped, as only hour and minute
    // are passed on.
    const QDate date = programme.start.date();
    const QTime time = programme.start.time();
    request.ProgYear = date.toString(QStringLiteral("yyyy"));
    request.ProgMonth = date.toString(QStringLiteral("MM"));
    request.ProgDay = date.toString(QStringLiteral("dd"));
    request.ProgHour = time.toString(QStringLiteral("HH"));
    request.ProgMinute = time.toString(QStringLiteral("mm"));
    const long long programmeSeconds = 60LL * programme.minutes;
    // ProgSecs stays the programme's own length, while LimitSecs grows by the extra minutes. A
    // programme of 45 minutes with 5 before and 10 after gives 2700 and 3600.
    long long limitSeconds = programmeSeconds;
    if (withAdditionalTime) {
      limitSeconds += 60LL * IntegerValue(settings.Read(Key::AddBefore)) +
                      60LL * IntegerValue(settings.Read(Key::AddAfter));
    }
    request.ProgSecs = QString::number(programmeSeconds);
    request.LimitSecs = QString::number(limitSeconds);
    return request;
  }

  AppPaths paths;
  platform::Processes& processes;
  Settings settings;
  std::unique_ptr<OwnServices> own;
};

// The length is rounded by adding half a minute before the division: 1529 seconds give 25 minutes,
// 1530 give 26, and 10 seconds would give 0 but are raised to 1. A programme without a stop, or
// with one not after its start, gives no task.
std::optional<GuideTask> TaskOfProgramme(const GuideProgramme& programme,
                                         const QHash<QString, QString>& presetsByChannelName) {
  // A programme of 0 minutes would become a task that cannot record.
  if (!programme.stop || *programme.stop <= programme.start) return std::nullopt;
  GuideTask task;
  task.title = programme.title.trimmed();
  // The lookup uses the guide's name exactly as it stands; only the result is trimmed. A channel
  // without a mapping keeps the guide's name, which RecordOnce accepts only if a preset matches
  // it.
  task.channel = presetsByChannelName.value(programme.channel, programme.channel).trimmed();
  task.start = QDateTime::fromSecsSinceEpoch(programme.start).toLocalTime();
  // The export file's minutes: rounded, at least one.
  task.minutes = std::max<qint64>(1, (*programme.stop - programme.start + 30) / 60);
  task.subTitle = programme.subTitle.trimmed();
  task.episode = programme.episode.trimmed();
  return task;
}

QString TaskKeyOf(const GuideTask& task) { return TaskKey(task.start, task.channel.trimmed()); }

// The services are made first because the constructor takes references to them. Moving the pointer
// into the state leaves the objects where they are, so those references stay valid and the
// services live as long as the state needs them.
std::unique_ptr<ProgramScheduling> ProgramScheduling::ForProgramFolder(
    const QString& programFolder) {
  auto own = std::make_unique<OwnServices>(programFolder);
  auto scheduling = std::make_unique<ProgramScheduling>(programFolder, own->processes, own->system,
                                                        own->protection);
  scheduling->state_->own = std::move(own);
  return scheduling;
}

ProgramScheduling::ProgramScheduling(const QString& programFolder, platform::Processes& processes,
                                     const platform::SystemInfo& system,
                                     platform::DataProtection& protection)
    : state_(std::make_unique<State>(programFolder, processes, system, protection)) {}

// Defined here because State is complete only in this file, and unique_ptr needs the complete type
// to delete it.
ProgramScheduling::~ProgramScheduling() = default;

QString ProgramScheduling::ProgramFolder() const { return state_->paths.ProgramFolder; }

QList<TaskRecord> ProgramScheduling::Tasks() const { return state_->Tasks(); }

std::optional<TaskRecord> ProgramScheduling::TaskWithKey(const QString& taskKey) const {
  return state_->TaskWithKey(taskKey.trimmed());
}

// Presets that cannot be read give an empty list. RecordOnce reads its presets the same way, so it
// then refuses with the message for an unknown channel.
QStringList ProgramScheduling::Channels() const {
  return ReadPresetNames(state_->RecToolIni(), ChannelCatalogue::kSlots).value_or(QStringList());
}

// The result tells whether a task with this key was found.
bool ProgramScheduling::DeleteTask(const QString& taskKey) {
  const std::optional<TaskRecord> task = state_->TaskWithKey(taskKey.trimmed());
  if (!task) return false;
  state_->DeleteTask(*task);
  return true;
}

std::pair<QDateTime, QDateTime> ProgramScheduling::RecordingSpan(const GuideTask& programme,
                                                                 bool withAdditionalTime) const {
  const qint64 before =
      withAdditionalTime ? IntegerValue(state_->settings.Read(Key::AddBefore)) : 0;
  const qint64 after = withAdditionalTime ? IntegerValue(state_->settings.Read(Key::AddAfter)) : 0;
  // Wall-clock arithmetic, as the job is made: no daylight-saving shift moves the times.
  const QDateTime start =
      QDateTime(programme.start.date(), programme.start.time(), Qt::UTC).addSecs(-60 * before);
  // The end is counted from the shifted start, so the minutes before are added back. For 20:15 and
  // 45 minutes, with 5 before and 10 after, the start is 20:10 and the end 60 minutes later, at
  // 21:10.
  return {start, start.addSecs(60 * (before + programme.minutes + after))};
}

// Counts the filled device entries and not the highest number: Device1 and Device3 alone give 2.
// Blank entries don't count, and with none filled the result is still 1.
int ProgramScheduling::Boards() const {
  if (!state_->settings.ReadFlag(Key::MultipleCards)) return 1;
  const IniFile ini(state_->RecToolIni());
  int boards = 0;
  for (int board = 1; board <= kMaxBoards; ++board) {
    const QString device =
        ini.Read(QStringLiteral("Capture"), QStringLiteral("Device%1").arg(board), QString());
    if (!device.trimmed().isEmpty()) ++boards;
  }
  return std::max(1, boards);
}

bool ProgramScheduling::IsNetworkPreset(const QString& channel) const {
  const QString value =
      IniFile(state_->RecToolIni())
          .Read(QStringLiteral("PRESETS"), channel.trimmed(), QString(), IniFile::kMaxFileBytes)
          .trimmed()
          .toLower();
  static const char* const kSchemes[] = {"http://", "https://", "udp://", "rtp://", "rtsp://"};
  return std::any_of(std::begin(kSchemes), std::end(kSchemes),
                     [&](const char* scheme) { return value.startsWith(QLatin1String(scheme)); });
}

RecordResult ProgramScheduling::RecordOnce(const GuideTask& programme, const RecordChoices& choices,
                                           const QDateTime& now) {
  State& state = *state_;
  RecordResult result;
  const auto refuse = [&](const QString& message) {
    result.outcome = RecordResult::Outcome::Refused;
    result.message = message;
    return result;
  };

  const std::optional<TaskRecord> old = state.TaskWithKey(TaskKeyOf(programme));
  if (old && old->Origin != kOriginFavourites) return refuse(kManualTaskMessage);
  // Everything that can refuse the new task is asked before the old one goes, so a refusal
  // leaves the programme scheduled as it was.
  const QString refusalNote = old ? QString(kOldTaskKeptNote) : QString();

  const QString channel = programme.channel.trimmed();
  ChannelCatalogue catalogue;
  const QStringList presets =
      ReadPresetNames(state.RecToolIni(), ChannelCatalogue::kSlots).value_or(QStringList());
  // Names keep their position, so the index FindChannel returns is the preset's place in the
  // recording tool's list. The list must not be longer than the catalogue's array.
  for (qsizetype i = 0; i < presets.size(); ++i) catalogue.ChannelNames[i] = presets[i];
  const int channelIndex = FindChannel(catalogue, static_cast<int>(presets.size()), channel);
  if (channelIndex < 0) return refuse(QString(kChannelNotFoundMessage) + refusalNote);

  const JobRequest request = state.Request(programme, channelIndex, choices.withAdditionalTime);
  JobPlan plan = BuildJob(request, state.Context(choices, now));
  if (const auto* refusal = std::get_if<JobRefusal>(&plan)) {
    return refuse(refusal->message + refusalNote);
  }
  const MadeJob& job = std::get<MadeJob>(plan);
  // The question is asked only when the file exists, and a missing callback counts as a no.
  // Nothing has been deleted or registered yet, so keeping the file also keeps an older task.
  if (files::Exists(job.recordFile) &&
      (!choices.overwriteRecordingFile || !choices.overwriteRecordingFile())) {
    result.outcome = RecordResult::Outcome::Kept;
    return result;
  }

  // A task is deleted by its job name. With equal names, deleting the old one after registering
  // would remove the new job's file, so the order below depends on this comparison.
  const bool sameNames = old && old->JobName.trimmed() == job.jobName;
  // The same names: the new task takes the old one's place. Otherwise only a task that was
  // made replaces the old one.
  if (sameNames) state.DeleteTask(*old);
  const JobRegistration registration = RegisterJob(state.processes, job);
  if (!registration.made) return refuse(registration.message);
  if (old && !sameNames) state.DeleteTask(*old);

  result.outcome = RecordResult::Outcome::Scheduled;
  result.wakeNotice = registration.wakeNotice;
  result.jobName = job.jobName;
  // The record is parsed from the same text the info file gets, without reading the disk. The text
  // alone doesn't give the file's path, so that is filled in separately. If parsing fails, `task`
  // stays empty though the outcome is Scheduled.
  if (const auto info = ParseTaskInfo(TaskInfoFileContent(job.infoLines))) {
    result.task = info->record;
    result.task.InfoPath = job.infoPath;
  }
  return result;
}

}  // namespace orvex::cffav
