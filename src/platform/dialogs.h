#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QObject;

namespace orvex::platform {

enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The answer of a box's Escape key: Cancel or No where the box has one, else OK.
inline MessageAnswer EscapeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
      return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Cancel;
  }
  return MessageAnswer::Ok;
}

struct MessageBoxRequest {
  QString text;
  QString title = QStringLiteral("Orvex Start");
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  // The button that Enter presses; the first one when not given.
  std::optional<MessageAnswer> defaultButton;
};

struct OpenFileRequest {
  QString title;
  // Windows form: "description|patterns|description|patterns", patterns separated by ";".
  QString filter;
  QString startFolder;
};

// One print job of plain text lines in one font; a page break where a page is full.
struct PrintRequest {
  QString documentName;
  QString fontFamily;
  int pointSize = 10;
  QStringList lines;
};

// Modal dialogs. `owner` is the window the dialog belongs to (a QWidget), or null.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageAnswer MessageBox(QObject* owner, const MessageBoxRequest& request) = 0;
  // The chosen existing file, or nothing when the user cancelled.
  virtual std::optional<QString> OpenFile(QObject* owner, const OpenFileRequest& request) = 0;
  // The chosen folder, or nothing when the user cancelled.
  virtual std::optional<QString> BrowseForFolder(QObject* owner, const QString& title) = 0;
  // A message box that does not wait for its answer: the program goes on while it is shown,
  // so nothing unattended (a scheduled recording and its exit action) stops at it.
  virtual void ShowNotice(QObject* owner, const MessageBoxRequest& request) = 0;
  // Prints on the system's default printer; false when the job could not be printed.
  virtual bool Print(QObject* owner, const PrintRequest& request) = 0;
  // The program is being closed from outside (SIGTERM, the end of the session), and nobody may
  // be there to answer: every open dialog ends at once, and every later one returns at once
  // without being shown, a message box with the answer of its Escape key, a file or folder
  // dialog as cancelled.
  virtual void DismissAll() = 0;

  MessageAnswer MessageBox(QObject* owner, const QString& text) {
    MessageBoxRequest request;
    request.text = text;
    return MessageBox(owner, request);
  }
};

}  // namespace orvex::platform
