// The notary and court-executor tables of the program folder, with their
// boxes and filters, and the stored form of the import filter tables (".fia"
// and ".fina" files) read into the editors' tables and written back.
#include "FiltreActTables.h"
#include "FuzzKit.h"
#include "RefLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  using namespace plovit::cadastre;
  fuzz::FuzzSetUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (TRefKind kind : {TRefKind::Notar, TRefKind::ExJud}) {
    TRefList l(kind);
    l.LoadFromText(DecodeRefTableBytes(bytes));
    for (int b = 0; b < l.BoxCount(); ++b) l.SetBoxIndex(b, l.BoxItems(b).size() > 1 ? 1 : 0);
    l.NameFilter = QStringLiteral("a, b");
    l.StateIndex = 2;
    TStringsArray names, titles;
    l.ExJudResult(l.Filtered(), true, true, names, titles);
  }
  const QString fia = fuzz::FuzzFile(data, size, QStringLiteral("f.fia"));
  TFiltreAutActTables a;
  a.LoadFromFile(fia, nullptr);
  a.NormAbbrevKeys(4);
  a.SaveToFile(fuzz::FuzzFolder() + QStringLiteral("/out.fia"), nullptr);
  const QString fina = fuzz::FuzzFile(data, size, QStringLiteral("f.fina"));
  TFiltreNrActTables n;
  n.LoadFromFile(fina, nullptr);
  n.SaveToFile(fuzz::FuzzFolder() + QStringLiteral("/out.fina"), nullptr);
  return 0;
}
