#include "PostInstall.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "FisLay.h"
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

bool CopyLayFile(const QString& sourceFile, const QString& layFile, int firstLine, int count) {
  if (!QFileInfo(sourceFile).isFile()) return false;
  TEncodingType enc{};
  const QStringList lines = LoadTextFileEnc(sourceFile, enc).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  auto& table = LayTable();
  table.clear();
  LayComments().clear();
  for (const QString& l : StdLayerLines()) table.push_back(ParseLayLine(l));
  int pct = 0;
  for (int i = qMax(0, firstLine); i < firstLine + count && i < lines.size(); ++i) {
    const QString line = lines.at(i).section(QLatin1Char(';'), 0, 0).trimmed();
    if (line.isEmpty()) continue;  // also a comment: it begins with ";"
    const LayRec r = ParseLayLine(line);
    if (r.Nume.isEmpty()) continue;
    if (r.Aloc == QLatin1String("PCT")) {
      if (pct < 6) table[size_t(pct)] = r;
      ++pct;
    } else {
      table.push_back(r);
    }
  }
  for (int i = 0; i < 6; ++i) table[size_t(i)].Util = true;
  const bool written = SaveLayFile(layFile);
  LayTableLoaded() = false;  // read the file again on the next use
  return written;
}

}  // namespace plovit::app
