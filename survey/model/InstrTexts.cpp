#include "InstrTexts.h"

#include "LangFile.h"

#include <QStringList>

namespace plovit::survey {

namespace {

frame::TLangFile& InstrLangFile() {
  static frame::TLangFile lang(kInstrLangEnd);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString InstrFromFile(int line, bool hint) {
  if (frame::LangFile().FileName().isEmpty()) return {};
  const frame::TLangFile& l = line < kInstrLangFirst ? frame::LangFile() : InstrLangFile();
  const QString t = hint ? l.GetLangHint(line) : l.GetLangCapt(line);
  return t == QLatin1String("X") ? QString() : t;
}

}  // namespace

QString InstrCapt(int line, const char* builtin) {
  const QString t = InstrFromFile(line, false);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

QString InstrHint(int line, const char* builtin) {
  const QString t = InstrFromFile(line, true);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

QString InstrText(int line, const char* builtin, const QStringList& args) {
  QString t = InstrCapt(line, builtin);
  for (const QString& a : args) {
    const qsizetype at = t.indexOf(QLatin1String("..."));
    if (at < 0) break;
    t.replace(at, 3, a);
  }
  return t;
}

}  // namespace plovit::survey
