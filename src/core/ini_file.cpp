#include "core/ini_file.h"

#include <chrono>

namespace orvex {

namespace files = platform::files;

namespace {
// Coarser than the time stamps of every file system the file may live on (FAT keeps 2 s).
constexpr std::int64_t kStampGrainNs = 2'000'000'000;

bool Settled(const files::FileStamp& stamp) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  return now - stamp.modifiedNs >= kStampGrainNs;
}
}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile IniFile::Frozen() const {
  IniFile frozen(path_);
  frozen.cache_ = Current();
  frozen.frozen_ = true;
  return frozen;
}

IniFile::Snapshot& IniFile::Current() const {
  if (frozen_) return *cache_;
  const std::optional<files::FileStamp> stamp = files::StampOf(path_);
  // Inside a batch a recent stamp is trusted too: the batch's end looks at the file again, and
  // reading a just-written large file anew for every key would cost what the batch saves.
  if (cache_ && cache_->state == State::Readable && (cache_->settled || batches_ > 0) && stamp &&
      *stamp == cache_->stamp)
    return *cache_;
  Snapshot next;
  if (stamp) {
    files::FileStamp readStamp;
    if (const std::optional<QByteArray> content =
            files::ReadAll(path_, kMaxFileBytes, &readStamp)) {
      next.state = State::Readable;
      next.document = IniDocument(*content);
      next.stamp = readStamp;
      next.settled = Settled(readStamp);
    } else {
      next.state = State::Unreadable;
    }
  } else {
    next.state = files::Exists(path_) ? State::Unreadable : State::Missing;
  }
  // The file changed (or is still missing) while a batch is open: its writes go on top.
  for (const PendingWrite& write : pending_)
    next.document.Write(write.section, write.key, write.value);
  cache_ = std::move(next);
  return *cache_;
}

QString IniFile::Read(const QString& section, const QString& key, const QString& defaultValue,
                      int maxLength) const {
  const std::optional<QString> value = Current().document.Value(section, key);
  return value.value_or(defaultValue).left(maxLength);
}

bool IniFile::Write(const QString& section, const QString& key, const QString& value) const {
  if (frozen_) return false;
  if (!IniDocument::IsValidSectionName(section) || !IniDocument::IsValidKeyName(key)) return false;
  Snapshot& current = Current();
  if (batches_ > 0) {
    // A missing file gets the writes too, so reads inside the batch see them.
    current.document.Write(section, key, value);
    pending_.push_back(PendingWrite{section, key, value});
    return true;
  }
  if (current.state == State::Unreadable) return false;
  current.document.Write(section, key, value);
  return WriteFile(current);
}

bool IniFile::WriteFile(Snapshot& current) const {
  files::FileStamp written;
  if (!files::WriteAll(path_, current.document.Content(), &written)) {
    // What is on disk is unknown now; the next call reads it.
    cache_.reset();
    return false;
  }
  current.state = State::Readable;
  current.stamp = written;
  current.settled = true;
  return true;
}

IniFile::Batch::Batch(const IniFile& file) : file_(file) { ++file_.batches_; }

IniFile::Batch::~Batch() {
  if (--file_.batches_ > 0) return;
  if (file_.pending_.empty()) return;
  Snapshot& current = file_.Current();
  if (current.state != State::Unreadable) file_.WriteFile(current);
  file_.pending_.clear();
}

}  // namespace orvex
