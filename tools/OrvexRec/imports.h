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
// one blank; leading ";" and "#" (a comment) go. A word that begins with "-" and a letter
// begins with "_" instead, so that no option of the tool ("-stopr", "-limit:", "-p" ...) can
// stand in a name that reaches the tool's command line.
QString CleanPresetName(const QString& name);

// Every channel of a DVBv5 channels file (its section names) as NAME=dvb:NAME. A channel whose
// name begins with "-", which dvbv5-zap would take for an option, goes to skipped instead.
QList<ImportedChannel> ChannelsFromDvbFile(const QString& text, QStringList* skipped = nullptr);

// Every entry of an M3U playlist with a stream URL. Its name is the entry's tvg-name, else the
// title after the #EXTINF comma, else "Channel N" for the Nth entry. The entries the tool
// cannot record (a file, mms:, any other scheme, a URL holding a control character) go to
// skipped as "NAME (SCHEME:)". Lines end in CR LF, LF or a lone CR; a tvg-id holding a control
// character is dropped.
QList<ImportedChannel> ChannelsFromM3u(const QString& text, QStringList* skipped = nullptr);

// Playlists and channels files come as UTF-8; anything else is taken as Latin-1.
QString DecodeImportText(const QByteArray& bytes);

struct MergeResult {
  QByteArray content;
  int added = 0;
  int updated = 0;
  int removed = 0;
  int presets = 0;  // in [PRESETS] afterwards
};

// Orvex.ini's content with the channels in [PRESETS]. A name that this source imported before
// is updated in place; a name the user made, or another source imported, is kept and the
// import gets "NAME (2)". With replace, the presets of an earlier import of the same source
// that this one lacks are dropped. Which presets came from which import is kept in [Imported]
// (NAME=dvb SOURCE or NAME=m3u SOURCE, SOURCE being ImportSourceMark's), the guide ids of M3U
// entries in [TvgIds] (NAME=ID). Every other line stays byte for byte. Presets imported before
// sources had marks are taken over by the next import of their kind that holds their name.
MergeResult MergeImport(const QByteArray& iniContent, ImportKind kind,
                        const QList<ImportedChannel>& channels, bool replace,
                        const QString& source = {});

// The mark of a playlist's or channels file's path or URL in [Imported]: the same for the same
// source, and no secret of a URL (a provider's user name and password) in the clear.
QString ImportSourceMark(const QString& source);

inline const QString kImportedSection = QStringLiteral("Imported");
inline const QString kTvgIdsSection = QStringLiteral("TvgIds");

}  // namespace orvexrec
