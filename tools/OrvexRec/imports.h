#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvexrec {

// One channel of a playlist or channels file, as a preset line to be.
struct ImportedChannel {
  QString name;   // cleaned, unique within the import
  QString value;  // "dvb:NAME" or the stream's URL
  QString tvgId;  // the guide's id of an M3U entry, or empty
};

enum class ImportKind { kDvb, kM3u };

// A name the program's channel box and command line carry unchanged, the same for the same
// text every time: "=" becomes "-", "[" "]" become "(" ")", a double quote (which the
// program's command line would swallow) a single one, control characters and runs of blanks
// one blank; leading ";" and "#" (a comment) go.
QString CleanPresetName(const QString& name);

// Every channel of a DVBv5 channels file (its section names) as NAME=dvb:NAME.
QList<ImportedChannel> ChannelsFromDvbFile(const QString& text);

// Every entry of an M3U playlist with a stream URL. Its name is the entry's tvg-name, else the
// title after the #EXTINF comma, else "Channel N" for the Nth entry.
QList<ImportedChannel> ChannelsFromM3u(const QString& text);

// Playlists and channels files come as UTF-8; anything else is taken as Latin-1.
QString DecodeImportText(const QByteArray& bytes);

struct MergeResult {
  QByteArray content;
  int added = 0;
  int updated = 0;
  int removed = 0;
  int presets = 0;  // in [PRESETS] afterwards
};

// Orvex.ini's content with the channels in [PRESETS]. A name imported before is updated in
// place; a name the user made is kept and the import gets "NAME (2)". With replace, the
// presets of an earlier import of the same kind that this one lacks are dropped. Which presets
// came from an import is kept in [Imported] (NAME=dvb or NAME=m3u), the guide ids of M3U
// entries in [TvgIds] (NAME=ID). Every other line stays byte for byte.
MergeResult MergeImport(const QByteArray& iniContent, ImportKind kind,
                        const QList<ImportedChannel>& channels, bool replace);

inline const QString kImportedSection = QStringLiteral("Imported");
inline const QString kTvgIdsSection = QStringLiteral("TvgIds");

}  // namespace orvexrec
