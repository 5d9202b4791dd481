#include "RegisterLines.h"

#include <QFile>

#include "UtilStream.h"

namespace plovit::cadastre {

bool LoadRegisterLines(const QString& fileName, QStringList& lines) {
  lines.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  TEncodingType enc = etANSI;
  int bomLen = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) enc = etUTF8, bomLen = 3;
  else if (bytes.startsWith("\xFF\xFE")) enc = etUnicode, bomLen = 2;
  else if (bytes.startsWith("\xFE\xFF")) enc = etBigEndianUnicode, bomLen = 2;
  QString text;
  if (!DecodeText(bytes.mid(bomLen), enc, text)) return false;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return true;
}

}  // namespace plovit::cadastre
