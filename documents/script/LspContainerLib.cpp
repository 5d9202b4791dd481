// The support routines of the scripts: the AddFunction operations of
// TLspContainer over the CAD link's library texts, and their catalogue.
#include "LspContainer.h"
#include "LspContainerLib.h"

#include <QList>

#include <utility>

namespace plovit::documents {

namespace {

// Operation and the routines its line defines (groups by the library's name).
struct TLspLibOpRow {
  const char* op;
  QStringList defines;
};

const std::vector<TLspLibOpRow>& LspclibRows() {
  static const std::vector<TLspLibOpRow> rows = {
      {"DeleteBlkXdata", {"DelBlkXdata"}},
      {"FixReal", {"FixReal"}},
      {"RoundReal", {"RoundReal"}},
      {"RoundToInt", {"RoundToInt"}},
      {"DespSir", {"DespSir"}},
      {"VerNumToInt", {"VerNumToInt"}},
      {"SetProdCad", {"LspSetProdCad"}},
      {"SetVerCad", {"LspSetVerCad"}},
      {"GetValidLW", {"GetValidW"}},
      {"RotLastEnt", {"RotLastEnt"}},
      {"SetPt2D", {"SetPt2D"}},
      {"GetPtMed", {"GetPtMed"}},
      {"GetValEnt", {"GetValEnt"}},
      {"GetPntFromEnt2", {"GetPntFromEnt2"}},
      {"GetEntName", {"GetEntName"}},
      {"EntNameIs", {"EntNameIs"}},
      {"EntGet2", {"EntGet2"}},
      {"EntGet3", {"EntGet3"}},
      {"EntMake2", {"EntMake2"}},
      {"HandEnt2", {"HandEnt2"}},
      {"GetHndEnt", {"GetHndEnt"}},
      {"GetCulEnt", {"GetCulEnt"}},
      {"GetNmLay", {"GetNmLay"}},
      {"SSaddset", {"ssaddset"}},
      {"GetCulLay", {"GetCulLay"}},
      {"MakeLay", {"MakeLay"}},
      {"LayOn", {"LayOn"}},
      {"SetLayLock", {"SetLayLock"}},
      {"SetLayTrueColor", {"SetLayTrueColor"}},
      {"TestTextPoly", {"TestTextPoly"}},
      {"MarcLstPct", {"MarcLstPct"}},
      {"DeMarcLstPct", {"DeMarcLstPct"}},
      {"MarcEntPoly", {"MarcEntPoly"}},
      {"DeMarcEntPoly", {"DeMarcEntPoly"}},
      {"GetNrWord", {"GetNrWord"}},
      {"TestFlagPoly", {"TestFlagPoly"}},
      {"GetNrVxPoly2D", {"GetNrVxPoly2D"}},
      {"DrawLstPoly2D", {"DrawLstPoly2D"}},
      {"EntModLst", {"EntModLst"}},
      {"DelEntLstEnt", {"DelEntLstEnt"}},
      {"AddPolyEntToLst", {"AddPolyEntToLst"}},
      {"GetBoxText", {"GetBoxText"}},
      {"GetBoxTextOffset", {"GetBoxTxtOffset"}},
      {"DrawBoxText", {"DrawBoxText"}},
      {"FindEntText", {"FindEntText"}},
      {"FindEntTextAndReplace", {"FindEntTextAndReplace"}},
      {"EntHasVloLdata", {"EntHasVloLdata"}},
      {"DelEntLdata", {"DelEntLdata"}},
      {"GetLstImobData_ParcIDXData", {"GetLstImobData_ParcIDXData"}},
      {"GetLstImobData_ParcIDLData", {"GetLstImobData_ParcIDLData"}},
      {"SetIDXDataUsed", {"SetIDXDataUsed"}},
      {"GetLstEntEti_ParcIDXdata", {"GetLstEntEti_ParcIDXdata"}},
      {"GetLstEntConstr_ParcIDXdata", {"GetLstEntConstr_ParcIDXdata"}},
      {"GetLstEntSubparc_ParcIDXdata", {"GetLstEntSubparc_ParcIDXdata"}},
      {"SetAllData_ParcIDXData", {"SetAllData_ParcIDXData"}},
      {"DlgConfWriImob", {"DlgConfWriImob"}},
      {"ConfirmImob", {"ConfirmImob"}},
      {"UpdateParcTCX", {"UpdateParcTCX"}},
      {"FinalizeSaveImob", {"FinalizeSaveImob"}},
      {"AddPctExData", {"AddPctExData"}},
      {"GetPctExData", {"GetPctExData"}},
      {"EntIsPct2", {"EntIsPct2"}},
      {"FindPct", {"FindPct"}},
      {"ActualDpEntPct2", {"ActualDpEntPct2"}},
      {"InsBlkPnt2", {"InsBlkPnt2"}},
      {"InsPt", {"InsPt"}},
      {"HasEntsInsideRect", {"HasEntsInsideRect"}},
      {"FindFreePosCirc", LspLibGroup(QStringLiteral("FindFreePosCirc"))},
      {"InsertBlkWithAtrib1", {"IBK_1"}},
      {"InsertBlkWithAtrib2", {"IBK_2"}},
      {"InsertBlkWithAtrib3", {"IBK_3"}},
      {"DelAllBlockName", {"DelAllBlockName"}},
      {"DelBlockNameInWin", {"DelBlockNameInWin"}},
      {"DelBlkWithNameAndPoz", {"DelBlkWithNameAndPoz"}},
      {"DelBlockWithAttr", {"DelBlockWithAttr"}},
      {"TestIsBlkCuAttr", {"TestIsBlkCuAttr"}},
      {"MakeAnonimBlkExData", {"MakeAnonimBlkExData"}},
      {"MakeGetNewScaleForRect", {"GetNewScaleForRect"}},
      {"GetLngTextBox", {"GetLngTextBox"}},
      {"GetLngText", {"GetLngTxt"}},
      {"GetFactWidthText", {"GetFactWidthText"}},
      {"GetBoxHeight", {"GetBoxHeight"}},
      {"DesText", {"DesText"}},
      {"DesMText", {"DesMText"}},
      {"GetAlignMText", {"GetAlignMText"}},
      {"DesTabelFromLst", LspLibGroup(QStringLiteral("DesTabelFromLst"))},
      {"CheckPlot", LspLibGroup(QStringLiteral("CheckPlot"))},
  };
  return rows;
}

// The operation of every routine the catalogue defines (capitals as key).
const QMap<QString, QString>& LspclibOwner() {
  static const QMap<QString, QString> owner = [] {
    QMap<QString, QString> m;
    for (const auto& r : LspclibRows())
      for (const QString& d : r.defines) m.insert(d.toUpper(), QStringLiteral("AddFunction") + r.op);
    return m;
  }();
  return owner;
}

// The routines a line carries: the library helpers no operation defines
// (in calling order) before the operation's own routines.
QStringList LspclibCarried(const QStringList& defines) {
  QStringList out;
  for (const QString& n : LspLibOrder(defines))
    if (!LspclibOwner().contains(n.toUpper())) out << n;
  for (const QString& d : defines)
    if (!out.contains(d)) out << d;
  return out;
}

}  // namespace

const std::vector<TLspLibOp>& LspLibOps() {
  static const std::vector<TLspLibOp> ops = [] {
    std::vector<TLspLibOp> v;
    for (const auto& r : LspclibRows()) {
      TLspLibOp o;
      o.op = QStringLiteral("AddFunction") + QString::fromLatin1(r.op);
      o.defines = LspclibCarried(r.defines);
      for (const QString& n : LspLibOrder(r.defines)) {
        if (const TLspLibFunction* f = LspLibFind(n))
          for (const QString& g : f->reads)
            if (!o.globals.contains(g)) o.globals << g;
        if (!o.defines.contains(n)) o.needs << n;
      }
      v.push_back(o);
    }
    return v;
  }();
  return ops;
}

const TLspLibOp* LspLibOpOf(const QString& routine) {
  const QString op = LspclibOwner().value(routine.toUpper());
  if (op.isEmpty()) {
    // A helper carried by an operation.
    for (const auto& o : LspLibOps())
      for (const QString& d : o.defines)
        if (d.compare(routine, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
  }
  for (const auto& o : LspLibOps())
    if (o.op == op) return &o;
  return nullptr;
}

QStringList LspLibOpsFor(const QStringList& routines) {
  // The texts that set the globals the routines read stand before them.
  static const QList<std::pair<QString, QString>> setters = {{QStringLiteral("ProdCad"), QStringLiteral("LspSetProdCad")},
                                                             {QStringLiteral("VerCad"), QStringLiteral("LspSetVerCad")}};
  QStringList needed = routines;
  for (bool grown = true; grown;) {
    grown = false;
    for (const QString& n : LspLibOrder(needed))
      if (const TLspLibFunction* f = LspLibFind(n))
        for (const auto& [global, text] : setters)
          if (f->reads.contains(global) && !needed.contains(text)) {
            needed << text;
            grown = true;
          }
  }
  // ProdCad first: the version text reads it.
  QStringList names;
  for (const auto& [global, text] : setters)
    if (needed.contains(text)) names << text;
  names << routines;
  QStringList out;
  for (const QString& n : LspLibOrder(names)) {
    const TLspLibOp* o = LspLibOpOf(n);
    if (o && !out.contains(o->op)) out << o->op;
  }
  return out;
}

void TLspContainer::AddFunctionOp(const QString& Op, const QMap<QString, QString>& args) {
  const TLspLibOp* op = nullptr;
  for (const auto& o : LspLibOps())
    if (o.op == Op) op = &o;
  if (!op) return;
  QStringList texts;
  for (const QString& d : op->defines) {
    const QString t = LspLibText(d, args);
    if (t.isEmpty()) return;  // an unfit value: no half definition
    texts << t;
  }
  WriteLnText(texts.join(QStringLiteral("\r\n")));
}

void TLspContainer::AddFunctionsFor(const QStringList& routines, const TLspLibArgs& args) {
  const QMap<QString, QString> m = LspLibArgMap(args);
  for (const QString& op : LspLibOpsFor(routines)) AddFunctionOp(op, m);
}

namespace {
QMap<QString, QString> LspclibArgs(std::initializer_list<std::pair<QString, QString>> values) {
  QMap<QString, QString> m = LspLibArgMap(TLspLibArgs());
  for (const auto& [k, v] : values) m.insert(k, v);
  return m;
}
QString LspclibNum(double v) {
  TLspLibArgs a;
  a.mmpl = v;
  return LspLibArgMap(a).value(QStringLiteral("mmpl"));
}
QString LspclibNum0(double v) {
  TLspLibArgs a;
  a.epsPtDbl = v;
  return LspLibArgMap(a).value(QStringLiteral("EpsPtDbl"));
}
}  // namespace

#define LSPCLIB_PLAIN(Name) \
  void TLspContainer::AddFunction##Name() { AddFunctionOp(QStringLiteral("AddFunction" #Name)); }
LSPCLIB_PLAIN(DeleteBlkXdata)
LSPCLIB_PLAIN(FixReal)
LSPCLIB_PLAIN(RoundReal)
LSPCLIB_PLAIN(RoundToInt)
LSPCLIB_PLAIN(DespSir)
LSPCLIB_PLAIN(VerNumToInt)
LSPCLIB_PLAIN(SetProdCad)
LSPCLIB_PLAIN(SetVerCad)
LSPCLIB_PLAIN(GetValidLW)
LSPCLIB_PLAIN(RotLastEnt)
LSPCLIB_PLAIN(SetPt2D)
LSPCLIB_PLAIN(GetPtMed)
LSPCLIB_PLAIN(GetValEnt)
LSPCLIB_PLAIN(GetPntFromEnt2)
LSPCLIB_PLAIN(GetEntName)
LSPCLIB_PLAIN(EntNameIs)
LSPCLIB_PLAIN(EntGet2)
LSPCLIB_PLAIN(EntGet3)
LSPCLIB_PLAIN(EntMake2)
LSPCLIB_PLAIN(HandEnt2)
LSPCLIB_PLAIN(GetHndEnt)
LSPCLIB_PLAIN(GetCulEnt)
LSPCLIB_PLAIN(GetNmLay)
LSPCLIB_PLAIN(SSaddset)
LSPCLIB_PLAIN(GetCulLay)
LSPCLIB_PLAIN(MakeLay)
LSPCLIB_PLAIN(LayOn)
LSPCLIB_PLAIN(SetLayLock)
LSPCLIB_PLAIN(SetLayTrueColor)
LSPCLIB_PLAIN(TestTextPoly)
LSPCLIB_PLAIN(MarcLstPct)
LSPCLIB_PLAIN(DeMarcLstPct)
LSPCLIB_PLAIN(MarcEntPoly)
LSPCLIB_PLAIN(DeMarcEntPoly)
LSPCLIB_PLAIN(GetNrWord)
LSPCLIB_PLAIN(TestFlagPoly)
LSPCLIB_PLAIN(GetNrVxPoly2D)
LSPCLIB_PLAIN(DrawLstPoly2D)
LSPCLIB_PLAIN(EntModLst)
LSPCLIB_PLAIN(DelEntLstEnt)
LSPCLIB_PLAIN(GetBoxText)
LSPCLIB_PLAIN(GetBoxTextOffset)
LSPCLIB_PLAIN(FindEntText)
LSPCLIB_PLAIN(FindEntTextAndReplace)
LSPCLIB_PLAIN(EntHasVloLdata)
LSPCLIB_PLAIN(DlgConfWriImob)
LSPCLIB_PLAIN(ConfirmImob)
LSPCLIB_PLAIN(ActualDpEntPct2)
LSPCLIB_PLAIN(HasEntsInsideRect)
LSPCLIB_PLAIN(FindFreePosCirc)
LSPCLIB_PLAIN(DelAllBlockName)
LSPCLIB_PLAIN(DelBlockNameInWin)
LSPCLIB_PLAIN(DelBlkWithNameAndPoz)
LSPCLIB_PLAIN(DelBlockWithAttr)
LSPCLIB_PLAIN(TestIsBlkCuAttr)
LSPCLIB_PLAIN(MakeAnonimBlkExData)
LSPCLIB_PLAIN(MakeGetNewScaleForRect)
LSPCLIB_PLAIN(GetLngTextBox)
LSPCLIB_PLAIN(GetLngText)
LSPCLIB_PLAIN(GetFactWidthText)
LSPCLIB_PLAIN(GetBoxHeight)
LSPCLIB_PLAIN(DesText)
LSPCLIB_PLAIN(DesMText)
LSPCLIB_PLAIN(GetAlignMText)
LSPCLIB_PLAIN(DesTabelFromLst)
LSPCLIB_PLAIN(CheckPlot)
#undef LSPCLIB_PLAIN

#define LSPCLIB_APP(Name)                                                   \
  void TLspContainer::AddFunction##Name(const QString& RegAppName) {        \
    AddFunctionOp(QStringLiteral("AddFunction" #Name),                      \
                  LspclibArgs({{QStringLiteral("RegAppName"), RegAppName}})); \
  }
LSPCLIB_APP(GetLstImobData_ParcIDXData)
LSPCLIB_APP(SetIDXDataUsed)
LSPCLIB_APP(GetLstEntEti_ParcIDXdata)
LSPCLIB_APP(GetLstEntConstr_ParcIDXdata)
LSPCLIB_APP(GetLstEntSubparc_ParcIDXdata)
LSPCLIB_APP(AddPctExData)
LSPCLIB_APP(GetPctExData)
#undef LSPCLIB_APP

void TLspContainer::AddFunctionAddPolyEntToLst(const QString& VarLstName) {
  AddFunctionOp(QStringLiteral("AddFunctionAddPolyEntToLst"),
                LspclibArgs({{QStringLiteral("VarLstName"), VarLstName}}));
}
void TLspContainer::AddFunctionDrawBoxText(double mmpl) {
  AddFunctionOp(QStringLiteral("AddFunctionDrawBoxText"), LspclibArgs({{QStringLiteral("mmpl"), LspclibNum(mmpl)}}));
}
void TLspContainer::AddFunctionDelEntLdata(const QString& key) {
  AddFunctionOp(QStringLiteral("AddFunctionDelEntLdata"), LspclibArgs({{QStringLiteral("key"), key}}));
}
void TLspContainer::AddFunctionGetLstImobData_ParcIDLData(const QString& key) {
  AddFunctionOp(QStringLiteral("AddFunctionGetLstImobData_ParcIDLData"), LspclibArgs({{QStringLiteral("key"), key}}));
}
void TLspContainer::AddFunctionSetAllData_ParcIDXData(const QString& RegAppName, const QString& key) {
  AddFunctionOp(QStringLiteral("AddFunctionSetAllData_ParcIDXData"),
                LspclibArgs({{QStringLiteral("RegAppName"), RegAppName}, {QStringLiteral("key"), key}}));
}
void TLspContainer::AddFunctionUpdateParcTCX(const QString& RegAppName, double mmpl) {
  AddFunctionOp(QStringLiteral("AddFunctionUpdateParcTCX"),
                LspclibArgs({{QStringLiteral("RegAppName"), RegAppName}, {QStringLiteral("mmpl"), LspclibNum(mmpl)}}));
}
void TLspContainer::AddFunctionFinalizeSaveImob(qint64 SenderHandle, const QString& FileTmp) {
  AddFunctionOp(QStringLiteral("AddFunctionFinalizeSaveImob"),
                LspclibArgs({{QStringLiteral("SenderHandle"), QString::number(SenderHandle)},
                             {QStringLiteral("FileTmp"), FileTmp}}));
}
void TLspContainer::AddFunctionEntIsPct2(const QString& DenBlocPct) {
  AddFunctionOp(QStringLiteral("AddFunctionEntIsPct2"), LspclibArgs({{QStringLiteral("DenBlocPct"), DenBlocPct}}));
}
void TLspContainer::AddFunctionFindPct(const QString& DenBlocPct, double Dpct) {
  AddFunctionOp(QStringLiteral("AddFunctionFindPct"),
                LspclibArgs({{QStringLiteral("DenBlocPct"), DenBlocPct}, {QStringLiteral("Dpct"), LspclibNum(Dpct)}}));
}
void TLspContainer::AddFunctionInsBlkPnt2(const QString& NmLay, const QString& DenBlk, const QString& AtrPct1,
                                          const QString& AtrPct2, const QString& AtrPct3) {
  AddFunctionOp(QStringLiteral("AddFunctionInsBlkPnt2"),
                LspclibArgs({{QStringLiteral("NmLay"), NmLay},
                             {QStringLiteral("DenBlk"), DenBlk},
                             {QStringLiteral("AtrPct1"), AtrPct1},
                             {QStringLiteral("AtrPct2"), AtrPct2},
                             {QStringLiteral("AtrPct3"), AtrPct3}}));
}
void TLspContainer::AddFunctionInsPt(double EpsPtDbl) {
  AddFunctionOp(QStringLiteral("AddFunctionInsPt"), LspclibArgs({{QStringLiteral("EpsPtDbl"), LspclibNum0(EpsPtDbl)}}));
}
void TLspContainer::AddFunctionInsertBlkWithAtrib(int NoAtrib) {
  const int n = (NoAtrib == 2 || NoAtrib == 3) ? NoAtrib : 1;
  AddFunctionOp(QStringLiteral("AddFunctionInsertBlkWithAtrib") + QString::number(n));
}

}  // namespace plovit::documents
