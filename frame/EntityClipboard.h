// The desktop clipboard side of the coordinate library's Google Earth
// entities. The library itself has no user interface: an entity only turns
// itself into the bytes of its private clipboard format and its XML text
// (ClipboardData) and back (FromClipboardData); these routines move them to
// and from the clipboard of the running program, on the thread that owns the
// clipboard (the user-interface thread).
//
// The private format keeps its registered name as the clipboard type
// ("application/x-qt-windows-mime;value=\"<name>\""), so that a desktop which
// registers clipboard formats by name sees the same format. The XML text
// travels beside it as plain text for programs that know only text.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace plovit::frame {

inline QString ClipboardMimeOfFormat(const QString& formatName) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(formatName);
}

inline bool ClipboardHasFormat(const QString& formatName) {
  const QMimeData* d = QApplication::clipboard()->mimeData();
  return d && d->hasFormat(ClipboardMimeOfFormat(formatName));
}

// Replaces the clipboard's contents by the bytes under the private format
// (when there are any) and the text (when there is one).
inline bool ClipboardSetData(const QByteArray& bytes, const QString& formatName, const QString& text) {
  if (bytes.isEmpty() && text.isEmpty()) return false;
  auto* d = new QMimeData;
  if (!bytes.isEmpty()) d->setData(ClipboardMimeOfFormat(formatName), bytes);
  if (!text.isEmpty()) d->setText(text);
  QApplication::clipboard()->setMimeData(d);
  return true;
}

// The bytes of the private format; false when the clipboard holds none.
inline bool ClipboardGetData(QByteArray& bytes, const QString& formatName) {
  bytes.clear();
  const QMimeData* d = QApplication::clipboard()->mimeData();
  if (!d || !d->hasFormat(ClipboardMimeOfFormat(formatName))) return false;
  bytes = d->data(ClipboardMimeOfFormat(formatName));
  return !bytes.isEmpty();
}

// The lines of the clipboard's plain text; true when there is at least one.
inline bool ClipboardGetLines(QStringList& lines) {
  lines.clear();
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return false;
  lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return !lines.isEmpty();
}

// Puts an entity on the clipboard: its stream form under the private format
// and its XML document as text.
template <class TEntity>
bool CopyEntityToClipboard(const TEntity& entity) {
  QByteArray bytes;
  QString xml;
  entity.ClipboardData(bytes, xml);
  return ClipboardSetData(bytes, TEntity::ClipboardFormatName(), xml);
}

// Reads an entity from the clipboard: from the private format when it is
// there, otherwise from the text as an XML entity document.
template <class TEntity>
bool PasteEntityFromClipboard(TEntity& entity) {
  QByteArray bytes;
  if (ClipboardGetData(bytes, TEntity::ClipboardFormatName())) return entity.FromClipboardData(bytes, QString());
  QStringList lines;
  if (!ClipboardGetLines(lines)) return false;
  return entity.FromClipboardData(QByteArray(), lines.join(QStringLiteral("\r\n")));
}

}  // namespace plovit::frame
