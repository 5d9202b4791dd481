#include "OptVUDLang.h"

namespace plovit::documents {

app::TLangFile& OptVUDLang() {
  static app::TLangFile lang(kOptLangLines);
  const QString file = app::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString OptCapt(int line) { return OptVUDLang().GetLangCapt(line); }
QString OptHint(int line) { return OptVUDLang().GetLangHint(line); }

}  // namespace plovit::documents
