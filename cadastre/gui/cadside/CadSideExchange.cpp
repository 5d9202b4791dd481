#include "CadSideExchange.h"

#include <QFile>
#include <QStringDecoder>

namespace plovit::cadastre::gui {

bool DecodeExchangeText(const QByteArray& bytes, QStringList& lines, QString* why) {
  lines.clear();
  QStringDecoder::Encoding enc = QStringDecoder::Utf8;
  qsizetype skip = 0;
  if (bytes.startsWith("\xFF\xFE")) {
    enc = QStringDecoder::Utf16LE;
    skip = 2;
  } else if (bytes.startsWith("\xFE\xFF")) {
    enc = QStringDecoder::Utf16BE;
    skip = 2;
  } else if (bytes.startsWith("\xEF\xBB\xBF")) {
    skip = 3;
  }
  if ((enc == QStringDecoder::Utf16LE || enc == QStringDecoder::Utf16BE) && (bytes.size() - skip) % 2 != 0) {
    if (why) *why = QStringLiteral("fişierul de schimb este trunchiat (număr impar de octeţi UTF-16)");
    return false;
  }
  QStringDecoder dec(enc, QStringDecoder::Flag::Stateless);
  QString text = dec.decode(QByteArrayView(bytes).sliced(skip));
  if (dec.hasError()) {
    if (why) *why = QStringLiteral("fişierul de schimb nu este un text valid");
    return false;
  }
  if (text.contains(QChar(0))) {
    if (why) *why = QStringLiteral("fişierul de schimb conţine caracterul 0 (nu este un text)");
    return false;
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  if (text.isEmpty()) return true;
  lines = text.split(QChar('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  return true;
}

bool ReadExchangeFile(const QString& path, QStringList& lines, QString* why, qint64 maxBytes) {
  lines.clear();
  if (path.isEmpty() || !QFile::exists(path)) return true;
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) {
    if (why) *why = QStringLiteral("fişierul de schimb nu se poate deschide: %1").arg(path);
    return false;
  }
  if (f.size() > maxBytes) {
    if (why) *why = QStringLiteral("fişierul de schimb este prea mare (%1 octeţi): %2").arg(f.size()).arg(path);
    return false;
  }
  const QByteArray bytes = f.read(maxBytes + 1);
  if (bytes.size() > maxBytes) {
    if (why) *why = QStringLiteral("fişierul de schimb este prea mare: %1").arg(path);
    return false;
  }
  return DecodeExchangeText(bytes, lines, why);
}

void EmptyExchangeFile(const QString& path) {
  if (path.isEmpty() || !QFile::exists(path)) return;
  QFile f(path);
  if (f.open(QIODevice::ReadWrite)) f.resize(0);
}

}  // namespace plovit::cadastre::gui
