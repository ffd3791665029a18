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

MessageAnswer QtDialogs::MessageBox(QObject* owner, const platform::MessageBoxRequest& request) {
  QMessageBox box(Icon(request.icon), request.title, request.text, Buttons(request.buttons),
                  OwnerWidget(owner));
  if (request.defaultButton) box.setDefaultButton(Button(*request.defaultButton));
  return Answer(box.exec());
}

void QtDialogs::ShowNotice(QObject* owner, const platform::MessageBoxRequest& request) {
  auto* box = new QMessageBox(Icon(request.icon), request.title, request.text,
                              Buttons(request.buttons), OwnerWidget(owner));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

QString QtFileFilter(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" matches every name on Windows, but only names with a dot here.
    for (QString& pattern : patterns) {
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    // Linux executables carry no ".exe": offer each "name*.exe" also without it.
    const QStringList withExe = patterns;
    for (const QString& pattern : withExe) {
      if (pattern.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        patterns << pattern.chopped(4);
    }
    QString description = parts[i];
    if (const qsizetype open = description.indexOf(QLatin1Char('(')); open > 0)
      description = description.left(open).trimmed();
    filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtDialogs::OpenFile(QObject* owner,
                                           const platform::OpenFileRequest& request) {
  const QString file =
      QFileDialog::getOpenFileName(OwnerWidget(owner), request.title, request.startFolder,
                                   QtFileFilter(request.filter), nullptr, QFileDialog::ReadOnly);
  if (file.isEmpty()) return std::nullopt;
  return file;
}

std::optional<QString> QtDialogs::BrowseForFolder(QObject* owner, const QString& title) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString folder = QFileDialog::getExistingDirectory(OwnerWidget(owner), title, desktop);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

PrintLinesFunction LoadPrintModule(const QString& folder) {
  QLibrary module(folder + QLatin1Char('/') + QLatin1String(kPrintModuleFile));
  // Once loaded it stays: QLibrary's destructor does not unload.
  return reinterpret_cast<PrintLinesFunction>(module.resolve(kPrintEntry));
}

bool QtDialogs::Print(QObject*, const platform::PrintRequest& request) {
  static const PrintLinesFunction print = LoadPrintModule(QCoreApplication::applicationDirPath());
  return print != nullptr && print(request);
}

}  // namespace orvex
