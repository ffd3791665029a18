/*
 * Turns the platform layer's requests into Qt dialogs and print calls, and Qt's results back into
 * its answers. Modal dialogs live on the stack and pass through Run, which lists them in open_
 * while exec() blocks. DismissAll sets dismissed_ and rejects the listed ones, so their callers
 * get the escape answer or no path. Notices bypass Run, and printing goes through a function
 * resolved from a separate module.
 */
#include "widgets/qt_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>

namespace orvex {

namespace {
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// A null owner, or one that is not a widget, gives null, and the dialog then has no parent.
QWidget* OwnerWidget(QObject* owner) { return qobject_cast<QWidget*>(owner); }

QMessageBox::StandardButtons Buttons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon Icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return QMessageBox::NoIcon;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton Button(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return QMessageBox::Ok;
    case MessageAnswer::Yes:
      return QMessageBox::Yes;
    case MessageAnswer::No:
      return QMessageBox::No;
    case MessageAnswer::Cancel:
      return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Takes the int that exec() returns for the pressed button; Ok and whatever has no case here
// become Ok.
MessageAnswer Answer(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return MessageAnswer::Ok;
  }
}
}  // namespace

std::optional<int> QtDialogs::Run(QDialog& dialog) {
  // Nothing sets dismissed_ back, so after DismissAll a later dialog is refused before it opens.
  if (dismissed_) return std::nullopt;
  open_.emplace_back(&dialog);
  const int result = dialog.exec();
  std::erase(open_, QPointer<QDialog>(&dialog));
  // Asked again because DismissAll can run inside exec()'s event loop, and the rejection it causes
  // must not pass for the user's choice.
  if (dismissed_) return std::nullopt;
  return result;
}

void QtDialogs::DismissAll() {
  // Set before the first reject, so that Run finds it once exec() returns. The loop below walks a
  // copy because Run removes entries from open_, and a QPointer becomes null if its dialog is
  // destroyed meanwhile.
  dismissed_ = true;
  // Each one's loop ends once the handler that asks for the dismissal has returned.
  const std::vector<QPointer<QDialog>> open = open_;
  for (const QPointer<QDialog>& dialog : open) {
    if (dialog) dialog->reject();
  }
}

MessageAnswer QtDialogs::MessageBox(QObject* owner, const platform::MessageBoxRequest& request) {
  QMessageBox box(Icon(request.icon), request.title, request.text, Buttons(request.buttons),
                  OwnerWidget(owner));
  if (request.defaultButton) box.setDefaultButton(Button(*request.defaultButton));
  const std::optional<int> button = Run(box);
  return button ? Answer(*button) : platform::EscapeAnswer(request.buttons);
}

void QtDialogs::ShowNotice(QObject* owner, const platform::MessageBoxRequest& request) {
  // On the heap, because this call returns while the notice is still open; WA_DeleteOnClose frees
  // it when it is closed.
  auto* box = new QMessageBox(Icon(request.icon), request.title, request.text,
                              Buttons(request.buttons), OwnerWidget(owner));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

// "Supported files (a*.exe)|a*.exe|All files|*.*" becomes "Supported files (a*.exe a*);;All files
// (*)".
QString QtFileFilter(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs, description then patterns; a last part without a partner is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" matches every name on Windows, but only names with a dot here.
    for (QString& pattern : patterns) {
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    // Linux executables carry no ".exe": offer each "name*.exe" also without it.
    const QStringList withExe = patterns;
    // Walks the copy, since appending to the list being walked could invalidate its iterators.
    for (const QString& pattern : withExe) {
      if (pattern.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        patterns << pattern.chopped(4);
    }
    QString description = parts[i];
    // QFileDialog reads the patterns from the parentheses, so the description's own are cut off
    // first. One that starts with a parenthesis is kept, as nothing would be left of it.
    if (const qsizetype open = description.indexOf(QLatin1Char('(')); open > 0)
      description = description.left(open).trimmed();
    filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::OpenFile(QObject* owner,
                                           const platform::OpenFileRequest& request) {
  QFileDialog dialog(OwnerWidget(owner), request.title, request.startFolder,
                     QtFileFilter(request.filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly);
  // An empty optional compares unequal to Accepted, so a dismissal and a cancel both leave here.
  if (Run(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  return files.first();
}

std::optional<QString> QtDialogs::BrowseForFolder(QObject* owner, const QString& title) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  QFileDialog dialog(OwnerWidget(owner), title, desktop);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (Run(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList folders = dialog.selectedFiles();
  if (folders.isEmpty() || folders.first().isEmpty()) return std::nullopt;
  return folders.first();
}

PrintLinesFunction LoadPrintModule(const QString& folder) {
  // resolve() loads the library if needed and gives null when that or the lookup fails. The cast
  // checks nothing: the exported function must keep the signature of PrintLinesFunction.
  QLibrary module(folder + QLatin1Char('/') + QLatin1String(kPrintModuleFile));
  // Once loaded it stays: QLibrary's destructor does not unload.
  return reinterpret_cast<PrintLinesFunction>(module.resolve(kPrintEntry));
}

bool QtDialogs::Print(QObject*, const platform::PrintRequest& request) {
  // Resolved at the first print and then kept, null included, so a failed load is not tried again
  // while the program runs.
  static const PrintLinesFunction print = LoadPrintModule(QCoreApplication::applicationDirPath());
  return print != nullptr && print(request);
}

}  // namespace orvex
