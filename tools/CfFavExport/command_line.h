#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvex::cffav {

enum class Action {
  Export,              // -cf:FOLDER -wc:FOLDER
  ImportXmltv,         // --import-xmltv FILE -cf:FOLDER
  AddFavourite,        // --add-favourite TITLE [--every-time] -cf:FOLDER
  RemoveFavourite,     // --remove-favourite TITLE -cf:FOLDER
  ListFavourites,      // --list-favourites -cf:FOLDER
  MakeSample,          // --make-sample FILE [--days N] [--channels N]
  SetGrabber,          // --set-grabber COMMAND [--time-limit SECONDS] [--size-limit MB] -cf:FOLDER
  Grab,                // --grab [--time-limit SECONDS] [--size-limit MB] -cf:FOLDER
  InstallTimer,        // --install-timer -cf:FOLDER
  RemoveTimer,         // --remove-timer -cf:FOLDER
  Presets,             // --presets FILE -cf:FOLDER
  MapChannel,          // --map-channel ID=NAME -cf:FOLDER
  ListChannels,        // --list-channels -cf:FOLDER
  ScheduleFavourites,  // --schedule-favourites -cf:FOLDER [-wc:PROGRAMFOLDER]
  Help,
};

struct Invocation {
  Action action = Action::Help;
  QString guideFolder;     // -cf:
  QString exportFolder;    // -wc:
  QString argument;        // the file or the title of the action
  bool everyTime = false;  // --every-time: the favourite records every coming programme
  int days = 3;
  int channels = 0;
  std::optional<int> timeLimitSeconds;
  std::optional<int> sizeLimitMegabytes;
};

// The arguments after the program name. The recorder passes the folders of "-cf:" and "-wc:"
// unquoted, so a folder with blanks arrives in pieces: the words up to the next option are
// joined again with a blank.
std::optional<Invocation> ParseArguments(const QStringList& arguments, QString* error);

QString UsageText();

}  // namespace orvex::cffav
