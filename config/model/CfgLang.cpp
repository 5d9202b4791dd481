#include "CfgLang.h"

namespace plovit::config {

frame::TLangFile& CfgLangFile() {
  static frame::TLangFile lang(kCfgLangLines);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

}  // namespace plovit::config
