#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace orvexrec {

IniFile IniFile::Load(const QString& path) {
  // Only a regular file of an INI file's size: a pipe in its place must not hang the tool.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  QFile file;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  const QByteArray content = file.read(kMaxFileBytes + 1);
  if (content.size() > kMaxFileBytes) return {};
  return Parse(QString::fromLocal8Bit(content));
}

IniFile IniFile::Parse(const QString& text) {
  IniFile ini;
  Section* current = nullptr;
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();  // also drops the CR of CR LF files
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      if (close < 0) continue;
      ini.sections_.append(Section{line.mid(1, close - 1).trimmed(), {}});
      current = &ini.sections_.last();
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || current == nullptr) continue;
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    current->entries.append(Entry{line.left(eq).trimmed(), value});
  }
  return ini;
}

const IniFile::Section* IniFile::FindSection(const QString& section) const {
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const {
  return FindValue(section, key).value_or(fallback);
}

std::optional<QString> IniFile::FindValue(const QString& section, const QString& key) const {
  // A section that appears twice is searched in both places, first one first.
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
    for (const Entry& e : s.entries) {
      if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    }
  }
  return std::nullopt;
}

QStringList IniFile::Keys(const QString& section) const {
  QStringList keys;
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
    for (const Entry& e : s.entries) keys.append(e.key);
  }
  return keys;
}

}  // namespace orvexrec
