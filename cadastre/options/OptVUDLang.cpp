#include "OptVUDLang.h"

namespace plovit::cadastre {

frame::TLangFile& OptVUDLang() { return frame::LangFileWhole(); }

QString OptCapt(int line) { return OptVUDLang().GetLangCapt(line); }
QString OptHint(int line) { return OptVUDLang().GetLangHint(line); }

}  // namespace plovit::cadastre
