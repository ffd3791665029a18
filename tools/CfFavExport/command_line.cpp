/*
 * Turns the words of the command line into an Invocation, or into an error text and no value.
 * ParseArguments walks the words once: folder options gather the words that follow them, number
 * options and actions are looked up in two tables, and at most one action is accepted. Checks that
 * depend on the action wait until all words are read, so options may stand in any order.
 */
#include "command_line.h"

namespace orvex::cffav {

namespace {

// Tells where a folder's words end. Any word with "--" in front ends it, even an unknown one,
// while a single "-" does not, so a folder name may contain " - ".
bool IsOption(const QString& word) {
  return word.startsWith(u"--") || word.startsWith(u"-cf:", Qt::CaseInsensitive) ||
         word.startsWith(u"-wc:", Qt::CaseInsensitive);
}

// An action's value goes into invocation.argument, whatever the action.
struct ActionOption {
  const char16_t* name;
  Action action;
  bool takesValue;
};

constexpr ActionOption kActions[] = {
    {u"--import-xmltv", Action::ImportXmltv, true},
    {u"--add-favourite", Action::AddFavourite, true},
    {u"--remove-favourite", Action::RemoveFavourite, true},
    {u"--list-favourites", Action::ListFavourites, false},
    {u"--make-sample", Action::MakeSample, true},
    {u"--set-grabber", Action::SetGrabber, true},
    {u"--grab", Action::Grab, false},
    {u"--install-timer", Action::InstallTimer, false},
    {u"--remove-timer", Action::RemoveTimer, false},
    {u"--presets", Action::Presets, true},
    {u"--map-channel", Action::MapChannel, true},
    {u"--list-channels", Action::ListChannels, false},
    {u"--schedule-favourites", Action::ScheduleFavourites, false},
    {u"--help", Action::Help, false},
};

// Both bounds are allowed values.
struct CountOption {
  const char16_t* name;
  int low, high;
};

// A new row also needs its own branch in ParseArguments, whose last `else` stores the number as
// the size limit.
constexpr CountOption kCounts[] = {
    {u"--days", 1, 60},
    {u"--channels", 1, 1000},
    {u"--time-limit", 1, 86400},
    {u"--size-limit", 1, 4096},
};

// The whole text must be a number: "7x" and an empty word fail, as do 0 and 61 for --days.
std::optional<int> Count(const QString& text, int low, int high) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

// `error` is written only when nothing is returned. The arguments must come without the program's
// name, which would be taken for an unknown argument.
std::optional<Invocation> ParseArguments(const QStringList& arguments, QString* error) {
  Invocation invocation;
  std::optional<Action> action;
  bool sawGuide = false, sawExport = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    const bool guide = word.startsWith(u"-cf:", Qt::CaseInsensitive);
    if (guide || word.startsWith(u"-wc:", Qt::CaseInsensitive)) {
      // Both prefixes are four characters long. The words after it are joined by single spaces, so
      // an unquoted "-cf:/data/My Guide" gives "/data/My Guide", and "-cf: /data" works through
      // the trimming. A repeated option replaces the earlier folder.
      QStringList parts{word.mid(4)};
      while (i + 1 < arguments.size() && !IsOption(arguments[i + 1])) parts.append(arguments[++i]);
      (guide ? invocation.guideFolder : invocation.exportFolder) = parts.join(u' ').trimmed();
      (guide ? sawGuide : sawExport) = true;
      continue;
    }
    const CountOption* count = nullptr;
    for (const CountOption& candidate : kCounts) {
      if (word == QStringView(candidate.name)) count = &candidate;
    }
    if (count) {
      // A missing number and one out of range end in the same message.
      const std::optional<int> value = i + 1 < arguments.size()
                                           ? Count(arguments[i + 1], count->low, count->high)
                                           : std::nullopt;
      if (!value) {
        *error = QStringLiteral("%1 needs a number from %2 to %3")
                     .arg(word)
                     .arg(count->low)
                     .arg(count->high);
        return std::nullopt;
      }
      if (word == u"--days") {
        invocation.days = *value;
      } else if (word == u"--channels") {
        invocation.channels = *value;
      } else if (word == u"--time-limit") {
        invocation.timeLimitSeconds = *value;
      } else {
        invocation.sizeLimitMegabytes = *value;
      }
      // Steps over the number, which would otherwise be read as an unknown argument.
      ++i;
      continue;
    }
    // Only noted here, since --add-favourite may still follow; the check comes after the loop.
    if (word == u"--every-time") {
      invocation.everyTime = true;
      continue;
    }
    const ActionOption* option = nullptr;
    for (const ActionOption& candidate : kActions) {
      if (word == QStringView(candidate.name)) option = &candidate;
    }
    if (!option) {
      *error = QStringLiteral("unknown argument \"%1\"").arg(word);
      return std::nullopt;
    }
    // The same action given twice is refused too.
    if (action) {
      *error = QStringLiteral("only one of the actions at a time");
      return std::nullopt;
    }
    action = option->action;
    if (option->takesValue) {
      if (i + 1 >= arguments.size()) {
        *error = QStringLiteral("%1 needs a value").arg(word);
        return std::nullopt;
      }
      // The next word is taken as it stands, even with "--" in front, so a title or command may
      // begin that way.
      invocation.argument = arguments[++i];
    }
  }

  // No action means the export, as the plain -cf: and -wc: call has none.
  invocation.action = action.value_or(Action::Export);
  if (invocation.everyTime && invocation.action != Action::AddFavourite) {
    *error = QStringLiteral("--every-time goes with --add-favourite only");
    return std::nullopt;
  }
  // These two need no guide, so they return before the folder checks.
  if (invocation.action == Action::Help || invocation.action == Action::MakeSample) {
    return invocation;
  }
  // A call with neither folder nor action shows the help instead of an error. It asks whether the
  // options were seen, not whether they are empty: a bare "-cf:" goes on to the message about the
  // missing guide folder.
  if (invocation.action == Action::Export && !sawGuide && !sawExport) {
    invocation.action = Action::Help;
    return invocation;
  }
  // Every action that gets this far works on a guide.
  if (invocation.guideFolder.isEmpty()) {
    *error = QStringLiteral("no guide folder given (-cf:FOLDER)");
    return std::nullopt;
  }
  // Only the export insists on -wc:; for --schedule-favourites it is optional and names the
  // program's folder.
  if (invocation.action == Action::Export && invocation.exportFolder.isEmpty()) {
    *error = QStringLiteral("no folder for CfFavExport.txt given (-wc:FOLDER)");
    return std::nullopt;
  }
  return invocation;
}

// Written by hand beside kActions and kCounts, so a new or changed option has to be entered here
// as well.
QString UsageText() {
  return QStringLiteral(
      "usage: CfFavExport -cf:GUIDEFOLDER -wc:FOLDER\n"
      "         writes FOLDER/CfFavExport.txt: the coming programmes that match a favourite\n"
      "       CfFavExport --import-xmltv FILE -cf:GUIDEFOLDER\n"
      "         adds an XMLTV guide to GUIDEFOLDER/tvdaten.mdb (made if missing)\n"
      "       CfFavExport --add-favourite TITLE [--every-time] -cf:GUIDEFOLDER\n"
      "       CfFavExport --remove-favourite TITLE -cf:GUIDEFOLDER\n"
      "       CfFavExport --list-favourites -cf:GUIDEFOLDER\n"
      "         TITLE is the whole title without regard to case; * stands for any text, ? for\n"
      "         one character; --every-time marks it \"Record every time\": every coming\n"
      "         programme it matches is scheduled after each import and grab\n"
      "       CfFavExport --schedule-favourites -cf:GUIDEFOLDER [-wc:PROGRAMFOLDER]\n"
      "         schedules the coming programmes of the favourites marked \"Record every time\"\n"
      "         (the program beside this tool unless -wc: names its folder)\n"
      "       CfFavExport --make-sample FILE [--days N] [--channels N]\n"
      "         writes a sample XMLTV guide from the current hour on\n"
      "       CfFavExport --set-grabber COMMAND [--time-limit SECONDS] [--size-limit MB]\n"
      "                   -cf:GUIDEFOLDER\n"
      "         keeps the XMLTV grabber to run, e.g. 'tv_grab_eu_epgdata --days 7'\n"
      "       CfFavExport --grab [--time-limit SECONDS] [--size-limit MB] -cf:GUIDEFOLDER\n"
      "         runs the grabber and imports its guide; drops programmes that ended more\n"
      "         than a day ago (limits: 3600 seconds, 256 MB unless set)\n"
      "       CfFavExport --install-timer -cf:GUIDEFOLDER\n"
      "       CfFavExport --remove-timer -cf:GUIDEFOLDER\n"
      "         a daily systemd user timer that runs --grab\n"
      "       CfFavExport --presets ORVEX.INI -cf:GUIDEFOLDER\n"
      "         gives the guide's channels the names of the recording tool's presets, now and\n"
      "         after every import\n"
      "       CfFavExport --map-channel ID=PRESET -cf:GUIDEFOLDER\n"
      "         sets the preset of one guide channel by hand (ID= for none)\n"
      "       CfFavExport --list-channels -cf:GUIDEFOLDER\n"
      "         every guide channel: id, guide name, preset\n");
}

}  // namespace orvex::cffav
