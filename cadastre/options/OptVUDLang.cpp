#include "OptVUDLang.h"

namespace plovit::cadastre {

frame::TLangFile& OptVUDLang() {
  static frame::TLangFile lang(kOptLangLines);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString OptCapt(int line) { return OptVUDLang().GetLangCapt(line); }
QString OptHint(int line) { return OptVUDLang().GetLangHint(line); }

}  // namespace plovit::cadastre
