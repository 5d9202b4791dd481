#include "PostInstall.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "UtilStream.h"

namespace plovit::app {

QString LispString(const QString& value) {
  QString out;
  out.reserve(value.size() + 2);
  out += QLatin1Char('"');
  for (const QChar c : value) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
    out += c;
  }
  out += QLatin1Char('"');
  return out;
}

bool AddSetqLineToLsp(const QString& value, const QString& name, const QString& lspFile) {
  if (!QFileInfo(lspFile).isFile() || QFileInfo(lspFile).size() == 0) return false;
  TEncodingType enc = etANSI;
  QString text = LoadTextFileEnc(lspFile, enc);
  if (text.isEmpty()) return false;
  // The texts earlier runs put in front: (SETQ NAME "...") with an escaped string.
  const QRegularExpression previous(QStringLiteral("^\\(SETQ %1\"(?:[^\"\\\\]|\\\\.)*\"\\)")
                                        .arg(QRegularExpression::escape(name)));
  for (;;) {
    const QRegularExpressionMatch m = previous.match(text);
    if (!m.hasMatch()) break;
    text.remove(0, m.capturedLength());
  }
  text.prepend(QStringLiteral("(SETQ ") + name + LispString(value) + QLatin1Char(')'));
  bool createFailed = false;
  return SaveTextFileEnc(lspFile, text, enc, createFailed);
}

}  // namespace plovit::app
