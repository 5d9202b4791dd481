#include "CfgLang.h"

namespace plovit::config {

app::TLangFile& CfgLangFile() {
  static app::TLangFile lang(kCfgLangLines);
  const QString file = app::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

}  // namespace plovit::config
