#include "CfgLang.h"

namespace plovit::config {

frame::TLangFile& CfgLangFile() {
  static frame::TLangFile lang(kCfgLangLines);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString CfgLangText(int line, const QString& builtin) {
  frame::TLangFile& lang = CfgLangFile();
  const QString text = line < lang.LineCount() ? lang.GetLangCapt(line) : QString();
  return text.isEmpty() ? builtin : text;
}

}  // namespace plovit::config
