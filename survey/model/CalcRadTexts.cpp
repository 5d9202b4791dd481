#include "CalcRadTexts.h"

#include "LangFile.h"

namespace plovit::survey {

namespace {

frame::TLangFile& RadLangFile() {
  static frame::TLangFile lang(kRadLangEnd);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString FromFile(int line, bool hint) {
  if (frame::LangFile().FileName().isEmpty()) return {};
  const frame::TLangFile& l = RadLangFile();
  const QString t = hint ? l.GetLangHint(line) : l.GetLangCapt(line);
  return t == QLatin1String("X") ? QString() : t;
}

}  // namespace

QString RadCapt(int line, const char* builtin) {
  const QString t = FromFile(line, false);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

QString RadHint(int line, const char* builtin) {
  const QString t = FromFile(line, true);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

}  // namespace plovit::survey
