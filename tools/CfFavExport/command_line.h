#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvex::cffav {

enum class Action {
  Export,           // -cf:FOLDER -wc:FOLDER
  ImportXmltv,      // --import-xmltv FILE -cf:FOLDER
  AddFavourite,     // --add-favourite TITLE -cf:FOLDER
  RemoveFavourite,  // --remove-favourite TITLE -cf:FOLDER
  ListFavourites,   // --list-favourites -cf:FOLDER
  MakeSample,       // --make-sample FILE [--days N] [--channels N]
  Help,
};

struct Invocation {
  Action action = Action::Help;
  QString guideFolder;   // -cf:
  QString exportFolder;  // -wc:
  QString argument;      // the file or the title of the action
  int days = 3;
  int channels = 0;
};

// The arguments after the program name. The recorder passes the folders of "-cf:" and "-wc:"
// unquoted, so a folder with blanks arrives in pieces: the words up to the next option are
// joined again with a blank.
std::optional<Invocation> ParseArguments(const QStringList& arguments, QString* error);

QString UsageText();

}  // namespace orvex::cffav
