#include "RegLucrTexts.h"

#include "LangLine.h"
#include "MsgSink.h"

namespace plovit::cadastre {

namespace {

TRegLucrTextSource& RegLucrTextSourceSlot() {
  static TRegLucrTextSource source;
  return source;
}

const char* const kRegLucrBuiltIn[rltTextCount] = {
    "Pentru această lucrare a fost alocat în registrul de lucrări numărul nou de lucrare: ....",
    "În registrul de lucrări a fost adăugată lucrarea cu numărul: ....",
    "În registrul de lucrări a fost actualizată lucrarea cu numărul: ....",
    "În registrul de lucrări nu necesită actualizare lucrarea cu numărul: ....",
    "The register „...” is an Access or Excel 97-2003 file, which is only read here: nothing was written.\r\n"
    "Copy it into a new SQLite register „...” beside it?",
    "The register was copied into „...”: associate it to number and save works.",
    "„...” is not a register kind (.sqlite, .csv, .xlsx)",
    "„...”: Access and Excel 97-2003 registers are only read here; create a .sqlite, .xlsx or .csv register",
    "the register has no used column",
    "the new register ... cannot be read",
    "the register ... cannot be opened: ...",
    "the register ... cannot be locked: ...",
    "the register ... is held by another program",
    "the register ... cannot be read",
    "the register ... does not exist",
    "„...” is not a register kind",
    "LibreOffice did not convert ...",
    "the reader ... cannot be started: ...",
    "reading ... took too long and was stopped",
    "reading ... failed: ...",
    "... has no table ...",
    "... exists and was kept",
    "... cannot be written",
    "the table ... has no columns",
    "the register cannot be made: ...",
    "... is not an xlsx workbook",
    "... is not an xlsx workbook (no workbook part)",
    "the sheet ... of ... cannot be read",
    "the sheet ... of ... has no cells",
    "the sheet ... of ... has no header row",
    "the workbook ... cannot be made",
    "„...” cannot name a sheet (at most 31 characters, none of []:*?/\\)",
    "the workbook ... cannot be written: ...",
    "\r\n\r\nIndiciu: Posibil ca ordinea coloanelor să fie diferită. Verificaţi ordinea coloanelor în tabelul "
    "bazei de date şi în lista cu coloanele din secţiunea \"Registru lucrări\" de la \"Opţiuni generare "
    "documente cadastrale\".",
    "„...” is not a works register: its first line has ... field(s) where the register has ... used columns, "
    "and the file was left as it was",
    "„...” is not a works register: its line ... has ... fields, more than the ... columns of the register, "
    "and the file was left as it was",
    "the table ... did not keep the work number „...” as it was written (the row holds „...”), and nothing was "
    "written",
    "„...” is not read as a works register: its line ... holds a byte that is not ... text, and the file was left "
    "as it was",
    "„...” is not a works register: its first line holds „...” in column ... where the register has „...”, and "
    "the file was left as it was",
    "the register ... is kept in ..., which cannot hold „...”, and nothing was written",
    "„...” is not read as a works register: the quoted field that begins on its line ... never ends, and the file "
    "was left as it was",
    "the value of the column „...” holds ..., which the register cannot hold, and nothing was written",
    "the register ... holds on its row ... the number „...”, which an earlier save left with a quote mark: "
    "correct that row in the register, and nothing was numbered",
};

}  // namespace

void SetRegLucrTextSource(TRegLucrTextSource source) { RegLucrTextSourceSlot() = std::move(source); }

QString RegLucrBuiltInText(TRegLucrText id) {
  if (id < 0 || id >= rltTextCount) return QString();
  return QString::fromUtf8(kRegLucrBuiltIn[id]);
}

int RegLucrTextLine(TRegLucrText id) {
  constexpr int kFirstAfterMenu = 40;
  return id < kFirstAfterMenu ? kRegLucrLangFirst + int(id) : 3545 + int(id) - kFirstAfterMenu;
}

QString RegLucrText(TRegLucrText id, std::initializer_list<QString> args) {
  const int line = RegLucrTextLine(id);
  QString text = RegLucrTextSourceSlot() ? RegLucrTextSourceSlot()(line) : QString();
  if (text.isEmpty()) text = LangLine(line, kRegLucrBuiltIn[id]);
  // A language line keeps a line break as the two characters "\r\n" or "\n".
  text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
  text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
  if (args.size() == 0) return text;
  return FillDots(text, args);
}

}  // namespace plovit::cadastre
