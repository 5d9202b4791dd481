#include "OptVUDLang.h"

namespace plovit::cadastre {

frame::TLangFile& OptVUDLang() { return frame::LangFileWhole(); }

QString OptCapt(int line) { return OptVUDLang().GetLangCapt(line); }
QString OptHint(int line) { return OptVUDLang().GetLangHint(line); }

// The whole-file object holds lines only once the program's language object
// has a file, so no file loaded answers the Romanian text too.
QString LangLineOr(int line, const char* romanian) { return frame::LangLineOr(line, romanian); }

QString LangHintOr(int line, const char* romanian) { return frame::LangHintOr(line, romanian); }

}  // namespace plovit::cadastre
