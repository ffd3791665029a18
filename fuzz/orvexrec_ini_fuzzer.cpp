// The recording tool's INI file: values written as "key=value" under "[section]" read back,
// the first of equal names winning and names compared without case; a file reads the same
// with LF and with CR LF line ends.
#include <QHash>

#include "fuzz_support.h"
#include "ini_file.h"
#include "preset.h"

namespace orvexrec {
namespace {

bool IsPresetsName(const QString& section) {
  return section.compare(kPresetsSection, Qt::CaseInsensitive) == 0;
}

QString Name(const QString& text) {
  QString name = text;
  for (const QChar c : QStringLiteral("\r\n[]=;#")) name.remove(c);
  return name.trimmed();
}

QString ReadForm(const QString& value) {
  QString form = value.trimmed();
  if (form.size() >= 2 && form.startsWith(u'"') && form.endsWith(u'"'))
    form = form.mid(1, form.size() - 2);
  return form;
}

void CheckWritten(orvex::fuzz::Fields& in) {
  QString text;
  QHash<QString, QString> first;  // by folded section, "\n", folded key
  QString section;
  QList<std::pair<QString, QString>> names;
  for (int entry = 0; entry < 24; ++entry) {
    if (in.Flag()) {
      section = Name(in.Text());
      text += u'[' + section + QStringLiteral("]\n");
    }
    const QString key = Name(in.Text());
    QString value = in.Text();
    value.remove(u'\r').remove(u'\n');
    if (key.isEmpty()) continue;
    if (text.isEmpty()) text += QStringLiteral("[]\n");
    text += key + u'=' + value + u'\n';
    const QString id = section.toCaseFolded() + u'\n' + key.toCaseFolded();
    if (!first.contains(id)) first.insert(id, ReadForm(value));
    names.append({section, key});
  }
  const IniFile ini = IniFile::Parse(text);
  for (const auto& [s, k] : names) {
    // [PRESETS] is found only by its exact header line, as the program finds it.
    if (IsPresetsName(s)) continue;
    const QString id = s.toCaseFolded() + u'\n' + k.toCaseFolded();
    FUZZ_CHECK(ini.HasSection(s), s);
    FUZZ_CHECK(ini.Value(s, k, QStringLiteral("\n")) == first.value(id), s + u' ' + k);
  }
}

void CheckAnyText(QString text) {
  // The same lines once with LF and once with CR LF ends: a CR of the input's own would make
  // "\r\r\n" of one line end, which is not the same line any more.
  text.remove(u'\r');
  const IniFile lf = IniFile::Parse(text);
  QString crlfText = text;
  crlfText.replace(u'\n', QStringLiteral("\r\n"));
  const IniFile crlf = IniFile::Parse(crlfText);
  QString section;
  for (const QString& raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[') && line.contains(u']')) {
      section = line.mid(1, line.indexOf(u']') - 1).trimmed();
      if (!IsPresetsName(section)) {
        FUZZ_CHECK(lf.HasSection(section) && crlf.HasSection(section), section);
      }
      FUZZ_CHECK(lf.Keys(section) == crlf.Keys(section), section);
      for (const QString& key : lf.Keys(section)) {
        FUZZ_CHECK(lf.Value(section, key) == crlf.Value(section, key), key);
      }
    }
  }
}

}  // namespace
}  // namespace orvexrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 'W') {
    orvex::fuzz::Fields in(data + 1, size - 1);
    orvexrec::CheckWritten(in);
  } else {
    orvexrec::CheckAnyText(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  }
  return 0;
}
