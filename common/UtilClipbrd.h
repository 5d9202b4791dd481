// UtilClipbrd: texts and record streams on the system clipboard.
//
// A record owner copies a record by writing it into a memory stream (its
// texts as stream strings, UtilStream.h) and putting the stream on the
// clipboard under its private format, with a text form of the record for
// other programs; it pastes by testing for the format, taking the stream back
// and reading it in the same order.
//
// A private format is known by its exact registered name (for example
// "Memory Stream Person x64"); on the clipboard it is the MIME type
// application/x-qt-windows-mime;value="<name>", which keeps that name (it is
// also the type other Qt programs use for a named format).
//
// Every operation ends by closing the clipboard and pausing 100 ms; reading
// text retries opening the clipboard three times (pauses of 100 and 200 ms).
// The clipboard is reached through TClipboardAccess: the desktop's (Qt Gui)
// is installed by the program's start, and tests can put a fake in its
// place; the routines themselves need Qt Core only. Pauses go through the
// message sink (MsgSink.h).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QIODevice;

namespace plovit {

using TClipFormat = QString;  // the MIME type of a clipboard format

// The MIME type of the private format registered under that name.
TClipFormat RegisterClipboardFormat(const QString& name);

class TClipboardAccess {
 public:
  virtual ~TClipboardAccess();
  // False when the clipboard cannot be had now (another program holds it).
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool HasFormat(const TClipFormat& format) = 0;
  virtual QByteArray GetData(const TClipFormat& format) = 0;
  virtual bool HasText() = 0;
  virtual QString GetText() = 0;
  // Empties the clipboard once and puts every item (and the text when not empty).
  virtual void SetItems(const QList<QPair<TClipFormat, QByteArray>>& items, const QString& text) = 0;
};

// The access in force: the one a test set, else the desktop's clipboard the
// program's start installed (InstallDesktopClipboard, common/gui
// DesktopClipboard.h), else none (nothing can be opened). Null gives the
// installed one back.
TClipboardAccess& ClipboardAccess();
void SetClipboardAccess(TClipboardAccess* access);
void SetDesktopClipboardAccess(TClipboardAccess* access);

// Program-wide text of the error when the clipboard cannot be opened ("%s":
// the system's reason).
extern QString TxtClipboardError;

// Each returns false when the clipboard could not be opened.
bool ClipboardSetText(const QString& text);
bool ClipboardHasFormat(const TClipFormat& format);
bool ClipboardSetData(QIODevice* stream, const TClipFormat& format, const QString& text);
// False when stream is null, the clipboard holds no such data or it is empty;
// otherwise the stream (a QBuffer) holds the data at position 0.
bool ClipboardGetData(QIODevice* stream, const TClipFormat& format);
// Opens with retries and leaves the clipboard open; false after three failed attempts.
bool ClipboardOpenText(bool& hasText);
QString ClipboardGetText();
bool ClipboardHasText();

}  // namespace plovit
