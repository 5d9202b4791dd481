#include "FrameImobCtl.h"

#include <QBuffer>

#include <cmath>

#include "FctStr.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

struct TCodeItem {
  const char* Item;
  const char* Name;
};
const TCodeItem kCategFol[] = {
    {"A - arabil", "Arabil"},
    {"ALTELE - alte terenuri", "Alte terenuri"},
    {"CC - curţi construcţii", "Curţi şi curţi cu construcţii"},
    {"CF - căi ferate", "Căi ferate"},
    {"DR - drum", "Căi de comunicaţii rutiere"},
    {"F - fâneaţă", "Fâneţe"},
    {"HB - ape stătătoare", "Ape stătătoare"},
    {"HR - ape curgătoare", "Ape curgătoare"},
    {"L - livadă", "Livezi"},
    {"N - neproductiv", "Terenuri neproductive şi degradate"},
    {"P - păşune", "Păşuni"},
    {"PD - pădure", "Păduri şi alte terenuri cu vegetaţie forestieră"},
    {"V - vie", "Vii"},
};
const TCodeItem kGrupDest[] = {
    {"CA - construcţii anexă", "Construcţii anexă"},
    {"CAS - construcţii admin. şi soc. culturale", "Construcţii administrative şi social culturale"},
    {"CIE - construcţii industriale şi edilitare", "Construcţii industriale şi edilitare"},
    {"CL - construcţii de locuinţe", "Construcţii de locuinţe"},
};

template <size_t N>
QString NameOf(const TCodeItem (&items)[N], const QString& code) {
  for (const TCodeItem& i : items)
    if (FrameItemCode(QString::fromUtf8(i.Item)) == code) return QString::fromUtf8(i.Name);
  return {};
}

constexpr double kAreaMax = 3.4e38;
constexpr double kEps = 1e-4;

QString Trimmed1(const QString& t) { return JoinLines(t, true).trimmed(); }
QString SemiToComma(QString t) { return t.replace(u';', u','); }
// An area shown: the fixed decimals, empty below 0.0001.
QString AreaCell(double v, int dec) { return v < kEps ? QString() : RealToStrFix(v, dec); }
QString TaxCell(double v) { return std::fabs(v) < 1e-9 ? QString() : RealToStrNoZeros(v, 2); }
double ReadArea(const QString& t) { return StrToRealDefRange(t.trimmed(), 0, kAreaMax, 0); }
QString DestLetterOf(int8_t d) { return d == 0 ? "E" : d == 1 ? "I" : d == 2 ? "M" : ""; }
int8_t DestOfLetter(const QString& t) {
  const QString s = t.trimmed().toUpper();
  return s == u"E" ? 0 : s == u"I" ? 1 : s == u"M" ? 2 : int8_t(-1);
}
bool OperOnUI(int8_t t) { return t == 1 || t == 3 || t == 7; }

// The rows of a pasted text: lines, then TAB between cells.
std::vector<QStringList> PasteRows(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(u'\n')) t.chop(1);
  std::vector<QStringList> rows;
  for (const QString& line : t.split(u'\n')) rows.push_back(line.split(u'\t'));
  return rows;
}

}  // namespace

QStringList FrameCategFolItems() {
  QStringList r;
  for (const TCodeItem& i : kCategFol) r << QString::fromUtf8(i.Item);
  return r;
}
QStringList FrameGrupDestItems() {
  QStringList r;
  for (const TCodeItem& i : kGrupDest) r << QString::fromUtf8(i.Item);
  return r;
}
QString FrameItemCode(const QString& item) {
  const int p = item.indexOf(u'-');
  return (p < 0 ? item : item.left(p)).trimmed().toUpper();
}
QString FrameCategFolName(const QString& code) { return NameOf(kCategFol, code.trimmed().toUpper()); }
QString FrameGrupDestName(const QString& code) { return NameOf(kGrupDest, code.trimmed().toUpper()); }

QString MentCellToEditor(const QString& cell) {
  QString r = RestoreCtrlChars(cell);
  r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  r.replace(u'\r', u'\n');
  return r;
}

QString MentEditorToCell(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  QStringList lines = t.split(u'\n');
  for (QString& l : lines) l = CollapseSpaces(QString(l).replace(u'\t', u' ')).trimmed();
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return ReplaceCtrlChars(lines.join(u'\n'));
}

// ---------------------------------------------------------------- layout

TFrameLayout ReadFrameLayout(const TIniFis& ini, const QString& section, bool showDraw2D, int procPIL, int procPPT,
                             const TFrameLayout& cur, int frameDpi) {
  const int fileDpi = std::max(1, ini.ReadInteger(section, QStringLiteral("DPI"), kDefaultDpi));
  auto rd = [&](const char* key, int def) {
    const QString k = QString::fromLatin1(key);
    if (!ini.ValueExists(section, k)) return def;
    return int(std::lround(double(ini.ReadInteger(section, k, 0)) * frameDpi / fileDpi));
  };
  TFrameLayout r = cur;
  r.PAI_height = rd("PAI_height", cur.PAI_height);
  r.PDT_height = rd("PDT_height", cur.PDT_height);
  r.PIL_width = rd("PIL_width", cur.PIL_width * procPIL / 100);
  r.PPT_width = rd("PPT_width", cur.PPT_width * procPPT / 100);
  if (showDraw2D) r.PPI_width = rd("PPI_width", cur.PPI_width);
  auto cols = [&](const char* key, QList<int32_t>& out) {
    for (int i = 0; i < out.size(); ++i) {
      const QString k = QString::fromLatin1(key) + QString::number(i);
      if (ini.ValueExists(section, k) && ini.ReadInteger(section, k, 0) > 0) out[i] = rd(k.toLatin1().constData(), 0);
    }
  };
  cols("GridCooSup", r.GridCooSup);
  cols("GridTeren", r.GridTeren);
  cols("GridConstr", r.GridConstr);
  return r;
}

bool WriteFrameLayout(const QString& fileName, const QString& section, bool showDraw2D, const TFrameLayout& lay,
                      int frameDpi, QString* Why) {
  constexpr int kTries = 4;
  TSaveResult check;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    if (attempt > 1) MsgSink().Sleep(200);
    check = CheckSaveTarget(fileName);
    if (!check.Ok()) continue;
    TIniFis ini(fileName, false);
    ini.WriteInteger(section, QStringLiteral("DPI"), frameDpi);
    ini.WriteInteger(section, QStringLiteral("PAI_height"), lay.PAI_height);
    ini.WriteInteger(section, QStringLiteral("PDT_height"), lay.PDT_height);
    ini.WriteInteger(section, QStringLiteral("PIL_width"), lay.PIL_width);
    ini.WriteInteger(section, QStringLiteral("PPT_width"), lay.PPT_width);
    if (showDraw2D) ini.WriteInteger(section, QStringLiteral("PPI_width"), lay.PPI_width);
    ini.WriteIntItems(section, QStringLiteral("GridCooSup"), lay.GridCooSup);
    ini.WriteIntItems(section, QStringLiteral("GridTeren"), lay.GridTeren);
    ini.WriteIntItems(section, QStringLiteral("GridConstr"), lay.GridConstr);
    const bool ok = ini.UpdateFile();
    ini.SetOnlyRead(true);
    if (ok) return true;
    check = ini.LastSaveResult();
  }
  if (Why) *Why = check.Reason;
  return false;
}

// ---------------------------------------------------------------- setup

TFrameImobCtl::TFrameImobCtl() : FImobile(std::make_unique<TImobile>()) {
  Ask = [](int no, const QString& arg) { return AskQuestionVUD(no, arg) == 6; };
  ShowMsg = [](int no) { ShowMsgVUD(no); };
}

TFrameImobCtl::~TFrameImobCtl() = default;

void TFrameImobCtl::InitFrame(bool Systematic) {
  FSystematic = Systematic;
  FIniImobilType = Systematic ? kImobCadGen : kImobVechi;
  ClearAll();
}

void TFrameImobCtl::ClearAll() {
  FSelImob = nullptr;
  FSelParc = nullptr;
  FImobile->Clear();
  FUndo.clear();
  LoadGrids();
  FModificat = false;
}

void TFrameImobCtl::LoadImobileInTreeView() {
  for (int i = 0; i < FImobile->Count(); ++i)
    if (FSystematic) FImobile->GetImobil(i)->FImobilType = kImobCadGen;
  if (OnNumeJudChanged) OnNumeJudChanged(FImobile->GetJudet());
  FUndo.clear();
  SelectNode(FImobile->GetImobil(0), nullptr);
  FModificat = false;
}

void TFrameImobCtl::SetOperType(int8_t Value) {
  if (FImobile->FOperType != Value) PushUndo(), Commit();
  FImobile->FOperType = Value;
  LoadGrids();
}

void TFrameImobCtl::SetLotIniAlip(bool Value) {
  const bool v = (FImobile->FOperType == otAMALGAMATION && !FSystematic) ? Value : true;
  if (v != FImobile->FLotIniAlip) PushUndo(), Commit();
  FImobile->FLotIniAlip = v;
}

// ---------------------------------------------------------------- undo

void TFrameImobCtl::PushUndo(const void* Tag) {
  FPushed = false;
  // Off: the owner's history keeps the steps (no picture is taken).
  if (!FKeepHistory) return;
  // A run of keys typed into one value is one step.
  if (Tag && Tag == FLastUndoTag && !FUndo.empty()) return;
  FLastUndoTag = Tag;
  TSnapshot s;
  for (int i = 0; i < FImobile->Count(); ++i) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    FImobile->GetImobil(i)->SaveToStream(&b);
    s.Imobs.push_back(b.data());
    s.Addresses.push_back(FImobile->GetImobil(i)->GetAddresses());
  }
  s.OperType = FImobile->FOperType;
  s.LotIniAlip = FImobile->FLotIniAlip;
  s.SelImob = FImobile->Find(FSelImob);
  s.SelParc = FSelImob && FSelParc ? FSelImob->Parcele.Find(FSelParc) : -1;
  FUndo.push_back(std::move(s));
  FPushed = true;
  if (FUndo.size() > 100) FUndo.erase(FUndo.begin());
}

void TFrameImobCtl::DropLastUndo() {
  if (FPushed && !FUndo.empty()) FUndo.pop_back();
  FPushed = false;
}

void TFrameImobCtl::SetKeepHistory(bool on) {
  FKeepHistory = on;
  if (!on) FUndo.clear();
  FLastUndoTag = nullptr;
  FPushed = false;
}

void TFrameImobCtl::Undo() {
  FLastUndoTag = nullptr;
  if (FUndo.empty()) return;
  TSnapshot s = std::move(FUndo.back());
  FUndo.pop_back();
  FSelImob = nullptr, FSelParc = nullptr;
  FImobile->Clear();
  for (size_t i = 0; i < s.Imobs.size(); ++i) {
    QBuffer b(&s.Imobs[i]);
    b.open(QIODevice::ReadOnly);
    auto* im = new TImobil();
    bool oom = false;
    if (im->LoadFromStream(&b, oom)) {
      im->SetAddresses(s.Addresses[i]);
      RecalcSameFlags(im);
      FImobile->Add(im);
    } else
      delete im;
  }
  FImobile->FOperType = s.OperType;
  FImobile->FLotIniAlip = s.LotIniAlip;
  TImobil* im = FImobile->GetImobil(s.SelImob);
  SelectNode(im, im && s.SelParc >= 0 ? im->GetParcela(s.SelParc) : nullptr);
  Commit();
}

// ---------------------------------------------------------------- selection

QString TFrameImobCtl::NodeCaption(const TImobil* Imob, const TParcela* Parc) const {
  if (Parc) return Parc->Nume();
  return FImobile->GetImobilListName(FImobile->Find(Imob));
}

void TFrameImobCtl::SelectNode(TImobil* Imob, TParcela* Parc) {
  if (Imob && FImobile->Find(Imob) < 0) Imob = nullptr;
  if (!Imob || (Parc && Imob->Parcele.Find(Parc) < 0)) Parc = nullptr;
  FImobile->ClearSelectedForAll();
  FSelImob = Imob;
  FSelParc = Parc;
  if (Parc) Parc->FSelected = true;
  FGridSelLandRow = FGridSelConstrRow = -1;
  if (SelIsConstr()) FGridSelConstrRow = RowOfConstr(Parc);
  LoadGrids();
}

void TFrameImobCtl::SelectParcelaNode(TParcela* AParc) {
  for (int i = 0; i < FImobile->Count(); ++i)
    if (FImobile->GetImobil(i)->Parcele.Find(AParc) >= 0) {
      if (FSelParc != AParc) SelectNode(FImobile->GetImobil(i), AParc);
      return;
    }
}

void TFrameImobCtl::SelectImobParcNode(TImobil* AImob, TParcela* AParc) {
  if (AParc)
    SelectNode(AImob, AParc);
  else
    SelectNode(AImob, nullptr);
}

bool TFrameImobCtl::SelectParcInGrid(int32_t IdChkSum) {
  if (IdChkSum == 0) {
    SelectNode(FImobile->GetImobil(0), nullptr);
    return FSelImob != nullptr;
  }
  for (int i = 0; i < FImobile->Count(); ++i) {
    TImobil* im = FImobile->GetImobil(i);
    const int pi = im->Parcele.FindParcIdChkSum(IdChkSum);
    if (pi >= 0) {
      TParcela* p = im->GetParcela(pi);
      SelectNode(im, p);
      if (p->IsTeren())
        FGridSelLandRow = FLand.empty() ? -1 : 0;
      else
        FGridSelConstrRow = RowOfConstr(p);
      return true;
    }
    if (TParcela* t = im->GetParcelaTeren()) {
      const int si = t->SubParceleList.FindSubParcIdChkSum(IdChkSum);
      if (si >= 0) {
        SelectNode(im, t);
        FGridSelLandRow = si;
        return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------- tree commands

bool TFrameImobCtl::CanMoveUp() const {
  if (!FSelImob) return false;
  if (FSelParc) return FSelImob->Parcele.Find(FSelParc) > 0;
  return FImobile->Find(FSelImob) > 0;
}

bool TFrameImobCtl::CanMoveDown() const {
  if (!FSelImob) return false;
  if (FSelParc) return FSelImob->Parcele.Find(FSelParc) < FSelImob->Parcele.Count() - 1;
  return FImobile->Find(FSelImob) < FImobile->Count() - 1;
}

bool TFrameImobCtl::CanPaste() const {
  if (ClipboardHasFormat(RegisterClipboardFormat(kClipFormatImobil))) return true;
  return FSelImob && ClipboardHasFormat(RegisterClipboardFormat(kClipFormatParcela));
}

int TFrameImobCtl::AddKind() const {
  if (!FSelImob || (!FSelParc && FSelImob->Parcele.Count() > 0)) return 0;
  if (!FSelParc || !FSelImob->HasTeren()) return 1;
  return 2;
}

void TFrameImobCtl::AddNode() {
  PushUndo();
  const int kind = AddKind();
  if (kind == 0) {
    auto* im = new TImobil();
    im->FImobilType = FSystematic ? kImobCadGen : kImobNou;
    im->FConstrSameAdr = im->FConstrSameCadCF = true;
    im->FImobNeimprej = im->FZonaCoop = 255;
    FImobile->Add(im);
    SelectNode(im, nullptr);
  } else {
    TImobil* im = FSelImob;
    auto* p = new TParcela();
    if (kind == 1) {
      p->SetIsTeren(true);
      p->SetDefaultColor(im->FImobilType == kImobNou);
      im->Parcele.Insert(0, p);
    } else {
      p->FNumar = std::max<int32_t>(0, im->Parcele.MaxNumar()) + 1;
      p->SetDefaultColor(im->FImobilType == kImobNou);
      if (im->FConstrSameAdr) p->EditAddress().CopyFrom(im->FAddress);
      if (im->FConstrSameCadCF) {
        const QString name = p->Nume();
        if (!im->FNrCF.isEmpty()) p->EditConstrInfo().NrCfVeche = im->FNrCF + u'-' + name;
        if (!im->FNrCad.isEmpty()) p->EditConstrInfo().NrCadVechi = im->FNrCad + u'-' + name;
        if (!im->FNrTopo.isEmpty()) p->EditConstrInfo().SetNrTopo(im->FNrTopo + u'-' + name);
      }
      if (!ConstrCol9Enabled()) p->EditConstrInfo().NrUnitInscrise = 0;
      im->Parcele.Add(p);
    }
    SelectNode(im, p);
  }
  Commit();
}

bool TFrameImobCtl::DeleteNode(bool AskFirst) {
  if (!FSelImob) return false;
  TImobil* im = FSelImob;
  if (FSelParc) {
    if (AskFirst && !Ask(305, FSelParc->Nume())) return false;
    PushUndo();
    const int idx = im->Parcele.Find(FSelParc);
    im->Parcele.Delete(idx);
    TParcela* next = im->GetParcela(std::min(idx, im->Parcele.Count() - 1));
    SelectNode(im, next);
  } else {
    if (AskFirst && !Ask(306, NodeCaption(im, nullptr))) return false;
    PushUndo();
    const int idx = FImobile->Find(im);
    FSelImob = nullptr;
    FImobile->Delete(idx);
    SelectNode(FImobile->GetImobil(std::min(idx, FImobile->Count() - 1)), nullptr);
  }
  Commit();
  return true;
}

void TFrameImobCtl::MoveUp() {
  if (!CanMoveUp()) return;
  PushUndo();
  if (FSelParc) {
    const int i = FSelImob->Parcele.Find(FSelParc);
    FSelImob->Parcele.Swap(i, i - 1);
  } else {
    const int i = FImobile->Find(FSelImob);
    FImobile->Swap(i, i - 1);
  }
  SelectNode(FSelImob, FSelParc);
  Commit();
}

void TFrameImobCtl::MoveDown() {
  if (!CanMoveDown()) return;
  PushUndo();
  if (FSelParc) {
    const int i = FSelImob->Parcele.Find(FSelParc);
    FSelImob->Parcele.Swap(i, i + 1);
  } else {
    const int i = FImobile->Find(FSelImob);
    FImobile->Swap(i, i + 1);
  }
  SelectNode(FSelImob, FSelParc);
  Commit();
}

bool TFrameImobCtl::CopyNode() const {
  if (!FSelImob) return false;
  if (FSelParc)
    FSelParc->CopyToClipboard();
  else
    FSelImob->CopyToClipboard();
  return true;
}

// The cut is one undo step and keeps the stream and the text on the
// clipboard: a paste that never comes loses nothing Undo cannot give back.
bool TFrameImobCtl::CutNode() {
  if (!CopyNode()) return false;
  return DeleteNode(false);
}

void TFrameImobCtl::RecalcSameFlags(TImobil* Imob) {
  Imob->FConstrSameAdr = Imob->AllConstrHasSameAdr();
  Imob->FConstrSameCadCF = Imob->AllConstrHasSameCadCF();
}

bool TFrameImobCtl::PasteNode() {
  if (ClipboardHasFormat(RegisterClipboardFormat(kClipFormatImobil))) {
    auto im = std::make_unique<TImobil>();
    if (!im->PasteFromClipboard()) return false;
    PushUndo();
    if (FSystematic) im->FImobilType = kImobCadGen;
    TImobil* raw = im.release();
    FImobile->Add(raw);
    FImobile->SetMinMaxForAll();
    if (OnNumeJudChanged) OnNumeJudChanged(FImobile->GetJudet());
    SelectNode(raw, nullptr);
    Commit();
    return true;
  }
  if (!FSelImob || !ClipboardHasFormat(RegisterClipboardFormat(kClipFormatParcela))) return false;
  auto p = std::make_unique<TParcela>();
  if (!p->PasteFromClipboard()) return false;
  TImobil* im = FSelImob;
  if (p->IsTeren() && im->HasTeren()) {
    ShowMsg(11);
    return false;
  }
  PushUndo();
  TParcela* raw = p.release();
  if (raw->IsTeren())
    im->Parcele.Insert(0, raw);
  else
    im->Parcele.Add(raw);
  RecalcSameFlags(im);
  SelectNode(im, raw);
  Commit();
  return true;
}

void TFrameImobCtl::AddParcConstr(const TParcela* ParcC, TImobil* ToImob) {
  if (!ParcC || ParcC->IsTeren() || !ToImob || FImobile->Find(ToImob) < 0) return;
  if (ToImob->FindConstrParc(ParcC) >= 0) return;
  PushUndo();
  auto* p = new TParcela();
  p->CopyFrom(ParcC);
  ToImob->Parcele.Add(p);
  RecalcSameFlags(ToImob);
  FImobile->SetMinMaxForAll();
  SelectNode(ToImob, p);
  Commit();
}

// ---------------------------------------------------------------- grids: loading

TParcela* TFrameImobCtl::ConstrOfRow(int Row) const {
  if (!FSelImob || Row < 0) return nullptr;
  int n = 0;
  for (int i = 0; i < FSelImob->Parcele.Count(); ++i) {
    TParcela* p = FSelImob->GetParcela(i);
    if (p->IsTeren()) continue;
    if (n++ == Row) return p;
  }
  return nullptr;
}

int TFrameImobCtl::RowOfConstr(const TParcela* Parc) const {
  if (!FSelImob || !Parc) return -1;
  int n = 0;
  for (int i = 0; i < FSelImob->Parcele.Count(); ++i) {
    const TParcela* p = FSelImob->GetParcela(i);
    if (p->IsTeren()) continue;
    if (p == Parc) return n;
    ++n;
  }
  return -1;
}

void TFrameImobCtl::LoadGrids() {
  FSacteTeren = FSelImob && FSelImob->FHasSlegTeren ? RealToStrFix(FSelImob->FSlegTeren, NrZecSup) : QString();
  LoadLandRows();
  LoadConstrRows();
}

void TFrameImobCtl::LoadLandRows() {
  FLand.clear();
  if (TParcela* t = Teren()) {
    for (int i = 0; i < t->SubParceleList.Count(); ++i) {
      const TSubParcela s = t->GetSubParcela(i);
      FLand.push_back({s.Nr, AreaCell(s.Smas, NrZecSup), DestLetterOf(s.DestTerenType), s.CategFol,
                       TaxCell(s.ValImpozit), s.FTitluProp, s.FNrTarla, s.FNrParcela, s.NrTopo, s.FMentiuni});
    }
  }
  CalcTotTeren();
}

QString TFrameImobCtl::OperOnUIBuiltArea(const TParcela* p) const {
  // A building's area with the building decimals (the land's would show 99.4 as 99.0).
  if (p->CountPoint() > 0 || !OperOnUI(OperType()))
    return RealToStrFix(RoundDec(p->Area(), NrZecSupConstr), NrZecSupConstr);
  return RealToStrFix(p->ConstrInfo().GetSmasAux(), NrZecSupConstr);
}

QStringList TFrameImobCtl::ConstrRowTexts(const TParcela* p) const {
  const TConstrInfo& c = p->ConstrInfo();
  return {p->FNumar > 0 ? QString::number(p->FNumar) : QString(),
          c.CodGrupDest,
          OperOnUIBuiltArea(p),
          c.HasNrNiv ? QString::number(c.NrNiv) : QString(),
          AreaCell(c.Sdesf, NrZecSupConstr),
          c.HasAreActe ? (c.AreActe ? QStringLiteral("Da") : QStringLiteral("Nu")) : QString(),
          AreaCell(c.Sacte, NrZecSupConstr),
          QString::number(c.GetCountIU()),
          TaxCell(c.ValImpozit),
          ConstrCol9Enabled() && c.NrUnitInscrise != 0 ? QString::number(c.NrUnitInscrise) : QString(),
          c.FMentiuni};
}

void TFrameImobCtl::LoadConstrRows() {
  FConstr.clear();
  for (int r = 0; TParcela* p = ConstrOfRow(r); ++r) FConstr.push_back(ConstrRowTexts(p));
  CalcTotConstr(false);
}

// ---------------------------------------------------------------- totals

void TFrameImobCtl::CalcTotTeren() {
  double sum = 0;
  for (const QStringList& r : FLand) sum += StrToRealDefRange(r[lcSmas].trimmed(), 0, 1.6e306, 0);
  FStotTeren = FSelImob ? RealToStrFix(sum, NrZecSup) : QString();
}

// After an edit the legal areas of rows without deeds go (in the model too)
// and the legal total becomes the property's; a load only shows them, with
// the property's stored legal total.
void TFrameImobCtl::CalcTotConstr(bool FromEdit) {
  double sum = 0, sacte = 0;
  for (size_t r = 0; r < FConstr.size(); ++r) {
    QStringList& row = FConstr[r];
    sum += StrToRealDefRange(row[ccSconstr].trimmed(), 0, 1.6e306, 0);
    if (row[ccAreActe] != u"Da") {
      row[ccSacte].clear();
      if (TParcela* p = ConstrOfRow(int(r)); p && FromEdit) p->EditConstrInfo().Sacte = 0;
    } else if (const TParcela* p = ConstrOfRow(int(r))) {
      sacte += p->ConstrInfo().Sacte;  // as kept, not as the cell shows it
    } else {
      sacte += StrToRealDefRange(row[ccSacte].trimmed(), 0, 1.6e306, 0);
    }
  }
  FStotConstr = FSelImob ? RealToStrFix(sum, NrZecSupConstr) : QString();
  if (!FSelImob) {
    FSacteConstr.clear();
    return;
  }
  if (FromEdit && !FConstr.empty()) FSelImob->FSlegConstr = sacte;
  FSacteConstr = RealToStrFix(FromEdit ? sacte : FSelImob->FSlegConstr, NrZecSupConstr);
}

void TFrameImobCtl::SetSacteTerenText(const QString& Text) {
  if (!FSelImob) return;
  const QString t = Text.trimmed();
  const bool has = !t.isEmpty();
  const double v = has ? ReadArea(t) : 0;
  if (has == FSelImob->FHasSlegTeren && std::fabs(v - FSelImob->FSlegTeren) < 1e-9) return;
  PushUndo();
  FSelImob->FHasSlegTeren = has;
  FSelImob->FSlegTeren = v;
  FSacteTeren = has ? RealToStrFix(v, NrZecSup) : QString();
  Commit();
}

// ---------------------------------------------------------------- proposals and rules

bool TFrameImobCtl::ConstrCol9Enabled() const {
  const int8_t t = OperType();
  return !FSystematic && (t == 1 || t == 3 || t == 7 || t == 8);
}

bool TFrameImobCtl::ConstrCol2Editable(int Row) const {
  const TParcela* p = ConstrOfRow(Row);
  return p && p->CountPoint() == 0 && OperOnUI(OperType());
}

QString TFrameImobCtl::ProposeLand(int Row, int Col) const {
  if (Col == lcNr) return QString::number(Row + 1);
  if (Col == lcSmas) {
    const TParcela* t = Teren();
    if (!t) return {};
    double sum = 0;
    for (const QStringList& r : FLand) sum += StrToRealDefRange(r[lcSmas].trimmed(), 0, 1.6e306, 0);
    const double area = RoundSup(t->Area());
    if (area > sum + 1e-9) return RealToStrFix(area - sum, NrZecSup);
  }
  return {};
}

QString TFrameImobCtl::ProposeConstr(int Row, int Col) const {
  if (Row < 0 || Row >= int(FConstr.size())) return {};
  const QStringList& r = FConstr[Row];
  const double built = StrToRealDef(r[ccSconstr].trimmed(), 0);
  const int niv = r[ccNiv].trimmed().isEmpty() ? 0 : StrToIntDefRange(r[ccNiv].trimmed(), 0, 1000, 0);
  auto byLevels = [&]() -> QString {
    if (niv <= 0 || built <= 0) return {};
    return RealToStrFix(niv * built, NrZecSupConstr);
  };
  if (Col == ccSdesf && r[ccSdesf].trimmed().isEmpty()) return byLevels();
  if (Col == ccSacte && r[ccSacte].trimmed().isEmpty() && r[ccAreActe] == u"Da") {
    if (!r[ccSdesf].trimmed().isEmpty()) return r[ccSdesf].trimmed();
    return byLevels();
  }
  return {};
}

// ---------------------------------------------------------------- grids: write-back

bool TFrameImobCtl::WriteLandCell(int Row, int Col, const QString& Text) {
  TParcela* t = Teren();
  if (!t || Row < 0 || Col < 0 || Col >= kLandCols) return false;
  const int had = t->SubParceleList.Count();
  while (int(FLand.size()) <= Row) FLand.push_back(QStringList(QVector<QString>(kLandCols)));
  if (had < int(FLand.size())) {
    // Rows the grid grew by take the destination of the property's address.
    t->SubParceleList.SetCount(int(FLand.size()));
    for (int i = had; i < int(FLand.size()); ++i) {
      TSubParcela n = t->GetSubParcela(i);
      n.DestTerenType = DestOfLetter(LandDestLetter());
      t->SetSubParcela(i, n);
      FLand[i][lcDest] = DestLetterOf(n.DestTerenType);
    }
  }
  TSubParcela s = t->GetSubParcela(Row);
  const TSubParcela before = s;
  QString shown = Text;
  bool beep = false;
  switch (Col) {
    case lcNr: s.Nr = Text.trimmed(); shown = s.Nr; break;
    case lcSmas:
      s.Smas = ReadArea(Text);
      shown = AreaCell(s.Smas, NrZecSup);
      break;
    case lcDest:
      s.DestTerenType = DestOfLetter(Text);
      shown = DestLetterOf(s.DestTerenType);
      break;
    case lcCateg: s.CategFol = FrameItemCode(Text); shown = s.CategFol; break;
    case lcValImp: {
      const double v = StrToRealDefRange(Text.trimmed(), 0, kAreaMax, 0);
      if (std::fabs(v - s.ValImpozit) > 0.01 + 1e-9) s.ValImpozit = v;
      shown = TaxCell(s.ValImpozit);
      break;
    }
    case lcTitlu: s.SetTitluProp(SemiToComma(CleanNrTitlu(Text))); shown = s.FTitluProp; break;
    case lcTarla: s.SetNrTarla(SemiToComma(CleanNrTarla(Text))); shown = s.FNrTarla; break;
    case lcParcela: s.SetNrParcela(SemiToComma(CleanNrParcela(Text))); shown = s.FNrParcela; break;
    case lcNrTopo: s.NrTopo = SemiToComma(Trimmed1(Text)); shown = s.NrTopo; break;
    case lcMent: s.SetMentiuni(RestoreCtrlChars(Trimmed1(Text))); shown = s.FMentiuni; break;
    default: break;
  }
  if (Col >= lcTitlu && shown != Text) beep = true;
  FLand[Row][Col] = shown;
  if (!s.IsEqualWith(before) || s.Nr != before.Nr) {
    t->SetSubParcela(Row, s);
    Commit();
  }
  return beep;
}

bool TFrameImobCtl::SetLandCell(int Row, int Col, const QString& Text) {
  if (!Teren()) return false;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  const bool beep = WriteLandCell(Row, Col, Text);
  CalcTotTeren();
  if (beep && Beep) Beep();
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
  return beep;
}

bool TFrameImobCtl::WriteConstrCell(int Row, int Col, const QString& Text) {
  TParcela* p = ConstrOfRow(Row);
  if (!p || Row >= int(FConstr.size()) || Col < 0 || Col >= kConstrCols) return false;
  TConstrInfo& c = p->EditConstrInfo();
  QStringList& row = FConstr[Row];
  const QString before = p->SaveToCsvString(u'\x1f');
  switch (Col) {
    case ccNr: {
      const int32_t n = StrToIntDefRange(Text.trimmed(), 1, 100000, -1);
      p->FNumar = n;
      row[ccNr] = n > 0 ? QString::number(n) : QString();
      break;
    }
    case ccGrup: c.CodGrupDest = FrameItemCode(Text); row[Col] = c.CodGrupDest; break;
    case ccSconstr: {
      const double v = ReadArea(Text);
      c.SetSmasAux(p->CountPoint() > 0 || !OperOnUI(OperType()) ? 0 : v);
      row[Col] = OperOnUIBuiltArea(p);
      break;
    }
    case ccNiv:
      c.HasNrNiv = !Text.trimmed().isEmpty();
      c.NrNiv = c.HasNrNiv ? StrToIntDefRange(Text.trimmed(), 1, 1000, 1) : 0;
      row[Col] = c.HasNrNiv ? QString::number(c.NrNiv) : QString();
      break;
    case ccSdesf: c.Sdesf = ReadArea(Text); row[Col] = AreaCell(c.Sdesf, NrZecSupConstr); break;
    case ccAreActe: {
      const QString t = Text.trimmed();
      c.HasAreActe = !t.isEmpty();
      c.AreActe = t == u"Da";
      row[Col] = c.HasAreActe ? (c.AreActe ? QStringLiteral("Da") : QStringLiteral("Nu")) : QString();
      break;
    }
    case ccSacte:
      c.Sacte = ReadArea(Text);
      if (c.Sacte > 1e-8) {
        c.HasAreActe = c.AreActe = true;
        row[ccAreActe] = QStringLiteral("Da");
      }
      row[Col] = AreaCell(c.Sacte, NrZecSupConstr);
      break;
    case ccValImp:
      c.ValImpozit = StrToRealDefRange(Text.trimmed(), 0, kAreaMax, 0);
      row[Col] = TaxCell(c.ValImpozit);
      break;
    case ccNrUInscr:
      if (ConstrCol9Enabled()) {
        c.NrUnitInscrise = Text.trimmed().isEmpty() ? 0 : StrToIntDefRange(Text.trimmed(), 0, 100000, 0);
        row[Col] = c.NrUnitInscrise ? QString::number(c.NrUnitInscrise) : QString();
      }
      break;
    case ccMent: c.SetMentiuni(RestoreCtrlChars(Trimmed1(Text))); row[Col] = c.FMentiuni; break;
    default: break;  // the units count is set by the units dialog only
  }
  if (p->SaveToCsvString(u'\x1f') != before) Commit();
  return row[Col] != Text && Col == ccMent;
}

QString TFrameImobCtl::KeptConstrArea(int Row, int Col) const {
  const TParcela* p = ConstrOfRow(Row);
  if (!p || (Col != ccSdesf && Col != ccSacte)) return {};
  const double v = Col == ccSdesf ? p->ConstrInfo().Sdesf : p->ConstrInfo().Sacte;
  const int kept = KeptAreaDecimals(v, NrZecSupConstr);
  if (v < kEps || kept <= NrZecSupConstr) return {};
  return RealToStrFix(v, kept);
}

bool TFrameImobCtl::SetConstrCell(int Row, int Col, const QString& Text) {
  if (!ConstrOfRow(Row)) return false;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  const bool beep = WriteConstrCell(Row, Col, Text);
  CalcTotConstr(true);
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
  return beep;
}

void TFrameImobCtl::ClearLandCells(int Row1, int Col1, int Row2, int Col2) {
  if (!Teren()) return;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  for (int r = std::max(0, Row1); r <= Row2 && r < int(FLand.size()); ++r)
    for (int c = std::max(0, Col1); c <= Col2 && c < kLandCols; ++c) WriteLandCell(r, c, QString());
  CalcTotTeren();
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
}

void TFrameImobCtl::ClearConstrCells(int Row1, int Col1, int Row2, int Col2) {
  if (FConstr.empty()) return;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  for (int r = std::max(0, Row1); r <= Row2 && r < int(FConstr.size()); ++r)
    for (int c = std::max(0, Col1); c <= Col2 && c < kConstrCols; ++c) WriteConstrCell(r, c, QString());
  CalcTotConstr(true);
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
}

void TFrameImobCtl::PasteLandCells(int Row, int Col, const QString& Text) {
  if (!Teren()) return;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  const auto rows = PasteRows(Text);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < rows[i].size() && Col + j < kLandCols; ++j) WriteLandCell(Row + int(i), Col + j, rows[i][j]);
  CalcTotTeren();
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
}

void TFrameImobCtl::PasteConstrCells(int Row, int Col, const QString& Text) {
  if (FConstr.empty()) return;
  const bool was = FModificat;
  FModificat = false;
  PushUndo();
  const auto rows = PasteRows(Text);
  for (size_t i = 0; i < rows.size() && Row + int(i) < int(FConstr.size()); ++i)
    for (int j = 0; j < rows[i].size() && Col + j < kConstrCols; ++j)
      WriteConstrCell(Row + int(i), Col + j, rows[i][j]);
  CalcTotConstr(true);
  if (!FModificat) DropLastUndo();
  FModificat = FModificat || was;
}

QString TFrameImobCtl::LandDestLetter() const {
  if (!FSelImob || !FSelImob->FAddress.IsValid()) return {};
  const uint8_t d = FSelImob->FAddress.DestTerenType();
  return d <= 2 ? DestLetterOf(int8_t(d)) : QString();
}

void TFrameImobCtl::AddLandRow(int AfterRow) {
  TParcela* t = Teren();
  if (!t) return;
  PushUndo();
  const int at = std::clamp(AfterRow + 1, 0, int(FLand.size()));
  if (t->SubParceleList.Count() < int(FLand.size())) t->SubParceleList.SetCount(int(FLand.size()));
  TSubParcela s;
  s.DestTerenType = DestOfLetter(LandDestLetter());
  t->SubParceleList.Insert(at, s);
  LoadLandRows();
  Commit();
}

void TFrameImobCtl::EnsureLandRow() {
  if (Teren() && FLand.empty()) AddLandRow(-1);
}

bool TFrameImobCtl::DeleteLandRows(int Row1, int Row2) {
  TParcela* t = Teren();
  Row1 = std::max(0, Row1);
  Row2 = std::min(Row2, int(FLand.size()) - 1);
  if (!t || Row1 > Row2) return false;
  bool hasData = false;
  for (int r = Row1; r <= Row2; ++r)
    for (const QString& c : FLand[r]) hasData = hasData || !c.trimmed().isEmpty();
  if (hasData && !Ask(Row1 == Row2 ? 302 : 3020, QString())) return false;
  PushUndo();
  t->SubParceleList.Delete(Row1, std::min(Row2, t->SubParceleList.Count() - 1));
  LoadLandRows();
  Commit();
  return true;
}

void TFrameImobCtl::MoveLandRow(int Row, bool Up) {
  TParcela* t = Teren();
  const int other = Up ? Row - 1 : Row + 1;
  if (!t || Row < 0 || other < 0 || Row >= t->SubParceleList.Count() || other >= t->SubParceleList.Count()) return;
  PushUndo();
  t->SubParceleList.Swap(Row, other);
  LoadLandRows();
  Commit();
}

bool TFrameImobCtl::DeleteConstrRows(int Row1, int Row2) {
  std::vector<TParcela*> gone;
  for (int r = std::max(0, Row1); r <= Row2; ++r)
    if (TParcela* p = ConstrOfRow(r)) gone.push_back(p);
  if (gone.empty()) return false;
  if (!Ask(gone.size() == 1 ? 302 : 3020, QString())) return false;
  PushUndo();
  TImobil* im = FSelImob;
  for (TParcela* p : gone) im->Parcele.Delete(im->Parcele.Find(p));
  SelectNode(im, nullptr);
  Commit();
  return true;
}

void TFrameImobCtl::SetConstrUnits(int Row, const TLstIUinfo& Units, const TLstPartiComInfo& Parts, bool DlgChanged) {
  TParcela* p = ConstrOfRow(Row);
  if (!p) return;
  const int before = p->ConstrInfo().GetCountIU();
  if (!DlgChanged && before == int(Units.size())) return;
  PushUndo();
  p->EditConstrInfo().LstIUinfo = Units;
  p->EditConstrInfo().LstPartiComInfo = Parts;
  FConstr[Row][ccNrUI] = QString::number(p->ConstrInfo().GetCountIU());
  Commit();
}

void TFrameImobCtl::SetCfgNoDecOpt(bool SetNewZecConstr) {
  if (SetNewZecConstr) LoadConstrRows();
  LoadLandRows();
}

// ---------------------------------------------------------------- values

TValueRows TFrameImobCtl::KindRows() const {
  return {{QStringLiteral("Tip imobil")}, {FSelImob ? ImobKindWord(FSelImob->FImobilType) : QString()}};
}

QStringList TFrameImobCtl::KindPickList() const {
  if (FSystematic) return {QStringLiteral("CADGEN")};
  return {QStringLiteral("nou"), QStringLiteral("vechi")};
}

void TFrameImobCtl::SetKindWord(const QString& Word) {
  if (!FSelImob || FSelParc) return;
  const QString w = Word.trimmed();
  const uint8_t k = w.isEmpty() ? uint8_t(255) : ImobNumberKindFromWord(w, FIniImobilType);
  if (k == FSelImob->FImobilType) return;
  PushUndo();
  FSelImob->FImobilType = k;
  if (FSelImob->FConstrSameCadCF) FSelImob->CopyImobNrCadCFtoConstrNrCadCF();
  LoadGrids();
  Commit();
}

TValueRows TFrameImobCtl::ImobNumberRows() const {
  TValueRows r;
  if (FSystematic)
    r.Keys = {QStringLiteral("Identificator Electronic"), QStringLiteral("Număr CF veche"),
              QStringLiteral("Număr CAD vechi"), QStringLiteral("Număr Topografic"),
              QStringLiteral("Valoare Impozitare")};
  else
    r.Keys = {QStringLiteral("Identificator Electronic"), QStringLiteral("Număr Carte Funciară"),
              QStringLiteral("Număr Cadastral"), QStringLiteral("Număr Topografic")};
  const TImobil* im = FSelImob;
  if (!im || FSelParc) {
    r.Values = QStringList(QVector<QString>(r.Keys.size()));
    return r;
  }
  const int8_t t = OperType();
  const bool show = im->FImobilType != kImobNou || t == otFIRST_REGISTRATION || t == otRECTIFY_BOUNDARIES;
  r.Values = show ? QStringList{im->FNrIE, im->FNrCF, im->FNrCad, im->FNrTopo} : QStringList{"", "", "", ""};
  if (FSystematic) r.Values << (im->FValImpozit == 0 ? QString() : RealToStrFix(im->FValImpozit, 2));
  return r;
}

bool TFrameImobCtl::ImobNumbersEnabled() const {
  if (!FSelImob) return false;
  const int8_t t = OperType();
  return FSelImob->FImobilType == kImobVechi || FSelImob->FImobilType == kImobCadGen ||
         t == otFIRST_REGISTRATION || t == otRECTIFY_BOUNDARIES;
}

bool TFrameImobCtl::HasNrLotRow() const { return FSelImob && !FSelParc && FSelImob->HasNrLot(uint8_t(OperType())); }

QString TFrameImobCtl::SetImobNumber(int Row, const QString& Text) {
  TImobil* im = FSelImob;
  if (!im || FSelParc) return Text;
  const QString t = Trimmed1(Text);
  QString* field = nullptr;
  QString stored;
  switch (Row) {
    case 0: field = &im->FNrIE; stored = CompactListText(t); break;
    case 1: field = &im->FNrCF; stored = CompactListText(t); break;
    case 2: field = &im->FNrCad; stored = CompactListText(t); break;
    case 3: field = &im->FNrTopo; stored = CompactListBlanks(t); break;
    case 4: {
      if (!FSystematic) return Text;
      const double v = StrToRealDefRange(t, 0, 1.7976931348623157e308, 0);
      if (v != im->FValImpozit) PushUndo(), im->FValImpozit = v, Commit();
      return v == 0 ? QString() : RealToStrFix(v, 2);
    }
    default: return Text;
  }
  if (*field != stored) {
    PushUndo();
    *field = stored;
    if (im->FConstrSameCadCF && im->Parcele.CountConstr() > 0 && im->CopyImobNrCadCFtoConstrNrCadCF()) {
      LoadConstrRows();
      if (ShowHint)
        ShowHint(QStringLiteral("Pentru construcţii au fost schimbate numerele CF, cadastrale sau topografice."));
    }
    Commit();
  }
  return stored;
}

void TFrameImobCtl::TypingIE(const QString& Text) {
  TImobil* im = FSelImob;
  if (FSystematic || !im || FSelParc) return;
  const QString ie = CompactListText(Trimmed1(Text));
  if (ie.isEmpty()) return;
  if (im->FNrIE == ie && im->FNrCF == ie && im->FNrCad == ie) return;
  PushUndo(im);
  im->FNrIE = im->FNrCF = im->FNrCad = ie;
  Commit();
}

QString TFrameImobCtl::NrLotText() const { return HasNrLotRow() ? FSelImob->FNrLot : QString(); }

void TFrameImobCtl::SetNrLot(const QString& Text) {
  if (!HasNrLotRow()) return;
  const QString t = Trimmed1(Text);
  if (t == FSelImob->FNrLot) return;
  PushUndo();
  FSelImob->FNrLot = t;
  Commit();
}

TValueRows TFrameImobCtl::ConstrNumberRows() const {
  TValueRows r;
  const int8_t t = OperType();
  const bool three = FSystematic || t == 4 || t == 8;
  if (three) r.Keys = {QStringLiteral("Număr CF veche"), QStringLiteral("Număr CAD vechi")};
  r.Keys << QStringLiteral("Număr Topografic");
  const TParcela* p = SelIsConstr() ? FSelParc : nullptr;
  if (three) r.Values << (p ? p->ConstrInfo().NrCfVeche : QString()) << (p ? p->ConstrInfo().NrCadVechi : QString());
  r.Values << (p ? p->ConstrInfo().GetNrTopo() : QString());
  return r;
}

bool TFrameImobCtl::ConstrNrAcceptsKey(QChar Ch) { return Ch.isDigit() || Ch == u'\b' || Ch.unicode() < 32; }

QString TFrameImobCtl::SetConstrNumber(const QString& Text) {
  if (!SelIsConstr()) return Text;
  const int row = RowOfConstr(FSelParc);
  SetConstrCell(row, ccNr, Text);
  return FConstr[row][ccNr];
}

QString TFrameImobCtl::SetConstrNumberRow(int Row, const QString& Text) {
  if (!SelIsConstr()) return Text;
  TConstrInfo& c = FSelParc->EditConstrInfo();
  const QString t = Trimmed1(Text);
  const int8_t ot = OperType();
  const bool three = FSystematic || ot == 4 || ot == 8;
  const int topoRow = three ? 2 : 0;
  QString stored;
  PushUndo();
  const QString before = FSelParc->SaveToCsvString(u'\x1f');
  if (three && Row == 0)
    c.NrCfVeche = stored = CompactListText(t);
  else if (three && Row == 1)
    c.NrCadVechi = stored = CompactListText(t);
  else if (Row == topoRow) {
    c.SetNrTopo(CompactListBlanks(t));
    stored = c.GetNrTopo();
  }
  FSelImob->FConstrSameCadCF = FSelImob->AllConstrHasSameCadCF();
  if (FSelParc->SaveToCsvString(u'\x1f') != before)
    Commit();
  else
    DropLastUndo();
  return stored;
}

void TFrameImobCtl::CopyAdrToConstr(TImobil* Imob) {
  if (Imob->Parcele.CountConstr() > 0 && Imob->CopyImobAdrToConstrAdr() && ShowHint)
    ShowHint(QStringLiteral("Pentru construcţii au fost schimbate adresele pentru localitate, stradă sau număr poştal."));
}

void TFrameImobCtl::SetConstrSameAdr(bool Value) {
  if (!FSystematic || !FSelImob) return;
  PushUndo();
  FSelImob->FConstrSameAdr = Value;
  if (Value) CopyAdrToConstr(FSelImob);
  Commit();
}

void TFrameImobCtl::SetConstrSameCadCF(bool Value) {
  if (!FSystematic || !FSelImob) return;
  PushUndo();
  FSelImob->FConstrSameCadCF = Value;
  if (Value && FSelImob->Parcele.CountConstr() > 0 && FSelImob->CopyImobNrCadCFtoConstrNrCadCF()) {
    LoadConstrRows();
    if (ShowHint)
      ShowHint(QStringLiteral("Pentru construcţii au fost schimbate numerele CF, cadastrale sau topografice."));
  }
  Commit();
}

void TFrameImobCtl::SetImobNeimprej(uint8_t Value) {
  if (!FSystematic || !FSelImob || FSelImob->FImobNeimprej == Value) return;
  PushUndo();
  FSelImob->FImobNeimprej = Value;
  Commit();
}

void TFrameImobCtl::SetZonaCoop(uint8_t Value) {
  if (!FSystematic || !FSelImob || FSelImob->FZonaCoop == Value) return;
  PushUndo();
  FSelImob->FZonaCoop = Value;
  Commit();
}

void TFrameImobCtl::SetObservatii(const QString& Text) {
  if (!FSystematic || !FSelImob) return;
  const QString t = CollapseSpaces(Text).trimmed().left(2000);
  if (t == FSelImob->FObservatii) return;
  PushUndo();
  FSelImob->FObservatii = t;
  Commit();
}

QString TFrameImobCtl::AddressText() const {
  const TAddress* a = SelAddress();
  return a ? a->GetText() : QString();
}

// ---------------------------------------------------------------- addresses

TAddress* TFrameImobCtl::SelAddress() const {
  if (!FSelImob) return nullptr;
  if (!FSelParc) return &FSelImob->FAddress;
  return FSelParc->IsTeren() ? nullptr : &FSelParc->EditAddress();
}

void TFrameImobCtl::ApplyEditedAddress(const TAddress& Address) {
  TAddress* a = SelAddress();
  if (!a) return;
  if (OnNumeJudChanged) OnNumeJudChanged(Address.GetJud());
  const bool changed = a->GetText() != Address.GetText() || !a->IsEqualWith(Address);
  PushUndo();
  a->CopyFrom(Address);
  TImobil* im = FSelImob;
  if (!FSelParc) {
    const uint8_t d = Address.DestTerenType();
    if (TParcela* t = Teren(); t && d <= 2) {
      bool differs = false;
      for (int i = 0; i < t->SubParceleList.Count(); ++i) differs |= t->GetSubParcela(i).DestTerenType != int8_t(d);
      if (differs && Ask(378, DestTerenName(int8_t(d)))) {
        for (int i = 0; i < t->SubParceleList.Count(); ++i) {
          TSubParcela s = t->GetSubParcela(i);
          s.DestTerenType = int8_t(d);
          t->SetSubParcela(i, s);
        }
        LoadLandRows();
        Commit();
      }
    }
    if (im->Parcele.CountConstr() > 0) {
      if (!im->FConstrSameAdr && changed && Ask(335, QString())) im->FConstrSameAdr = true;
      if (im->FConstrSameAdr) CopyAdrToConstr(im);
    }
  } else {
    im->FConstrSameAdr = im->AllConstrHasSameAdr();
  }
  if (changed) Commit();
  if (!changed && !FModificat) DropLastUndo();
}

bool TFrameImobCtl::CanCopyAddress() const {
  const TAddress* a = SelAddress();
  return a && a->IsValid();
}

void TFrameImobCtl::CopyAddress() const {
  if (CanCopyAddress()) SelAddress()->CopyToClipboard();
}

bool TFrameImobCtl::CanPasteAddress() const {
  return SelAddress() && ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatAddress)));
}

void TFrameImobCtl::PasteAddress() {
  TAddress* a = SelAddress();
  if (!a || !CanPasteAddress()) return;
  TAddress n;
  if (!n.PasteFromClipboard(FSelParc ? atBuilding : atLand)) return;
  const bool changed = a->GetText() != n.GetText() || !a->IsEqualWith(n);
  if (!changed) return;
  PushUndo();
  a->CopyFrom(n);
  TImobil* im = FSelImob;
  if (!FSelParc) {
    const uint8_t d = n.DestTerenType();
    if (TParcela* t = Teren(); t && d <= 2) {
      for (int i = 0; i < t->SubParceleList.Count(); ++i) {
        TSubParcela s = t->GetSubParcela(i);
        s.DestTerenType = int8_t(d);
        t->SetSubParcela(i, s);
      }
      LoadLandRows();
    }
    if (im->Parcele.CountConstr() > 0 && Ask(335, QString())) CopyAdrToConstr(im);
  }
  im->FConstrSameAdr = im->AllConstrHasSameAdr();
  if (OnNumeJudChanged) OnNumeJudChanged(FImobile->GetJudet());
  Commit();
}

void TFrameImobCtl::AddressAllImob(const TAddress& Address) {
  if (FImobile->Count() == 0) return;
  if (OnNumeJudChanged) OnNumeJudChanged(Address.GetJud());
  PushUndo();
  bool any = false;
  for (int i = 0; i < FImobile->Count(); ++i) {
    TImobil* im = FImobile->GetImobil(i);
    if (!im->FAddress.IsEqualWith(Address)) im->FAddress.CopyFrom(Address), any = true;
    const uint8_t d = Address.DestTerenType();
    if (TParcela* t = im->GetParcelaTeren(); t && d <= 2)
      for (int k = 0; k < t->SubParceleList.Count(); ++k) {
        TSubParcela s = t->GetSubParcela(k);
        if (s.DestTerenType != int8_t(d)) s.DestTerenType = int8_t(d), t->SetSubParcela(k, s), any = true;
      }
    im->FConstrSameAdr = im->AllConstrHasSameAdr();
  }
  if (any)
    Commit();
  else
    DropLastUndo();
  SelectNode(FImobile->GetImobil(0), nullptr);
}

void TFrameImobCtl::AddressAllConstr(const TAddress& Address) {
  if (!FImobile->HasConstr()) return;
  if (OnNumeJudChanged) OnNumeJudChanged(Address.GetJud());
  PushUndo();
  bool any = false;
  for (int i = 0; i < FImobile->Count(); ++i) {
    TImobil* im = FImobile->GetImobil(i);
    for (int k = 0; k < im->Parcele.Count(); ++k) {
      TParcela* p = im->GetParcela(k);
      if (p->IsTeren() || p->Address().IsEqualWith(Address)) continue;
      p->EditAddress().CopyFrom(Address);
      any = true;
    }
  }
  if (FSelImob) FSelImob->FConstrSameAdr = FSelImob->AllConstrHasSameAdr();
  if (any)
    Commit();
  else
    DropLastUndo();
  SelectNode(FImobile->GetImobil(0), nullptr);
}

bool TFrameImobCtl::CanRenumLots() const {
  const int8_t t = OperType();
  return (t == otDISMEMBER && FImobile->GetCountNou() > 0) || (t == otAMALGAMATION && FImobile->GetCountVechi() > 0);
}

// Renumbering is a change the user asked for: it raises Modificat like any
// other edit (and is one undo step).
bool TFrameImobCtl::RenumLots(const QString& Start) {
  const QString s = Start.trimmed();
  if (s.isEmpty() || !CanRenumLots()) return false;
  QString prefix, number, suffix;
  SplitNameNumber(s, prefix, number, suffix);
  int64_t counter = number.isEmpty() ? 1 : number.toLongLong();
  const uint8_t kind = OperType() == otDISMEMBER ? kImobNou : kImobVechi;
  PushUndo();
  bool any = false;
  for (int i = 0; i < FImobile->Count(); ++i) {
    TImobil* im = FImobile->GetImobil(i);
    if (im->FImobilType != kind) continue;
    const QString lot = prefix + QString::number(counter++) + suffix;
    if (im->FNrLot != lot) im->FNrLot = lot, any = true;
  }
  if (any)
    Commit();
  else
    DropLastUndo();
  return any;
}

// ---------------------------------------------------------------- mention favourites

QString TFrameImobCtl::MentFavSection(bool Teren) {
  return Teren ? QStringLiteral("MentTeren favorites") : QStringLiteral("MentConstr favorites");
}

void TFrameImobCtl::ReadMentFavFlags(const QString& IniFile) {
  TIniFis ini(IniFile, true);
  FHasMentTeren = ini.ReadInteger(MentFavSection(true), QStringLiteral("Count"), 0) > 0;
  FHasMentConstr = ini.ReadInteger(MentFavSection(false), QStringLiteral("Count"), 0) > 0;
}

TFrameImobCtl::TFavAdd TFrameImobCtl::AddMentFav(bool Teren, const QString& CellText, const QString& IniFile) {
  const QString text = CellText.trimmed();
  if (text.isEmpty()) return faEmpty;
  const QString sect = MentFavSection(Teren);
  TIniFis ini(IniFile, false);
  const int n = std::max(0, ini.ReadInteger(sect, QStringLiteral("Count"), 0));
  for (int i = 0; i < n; ++i)
    if (ini.ReadString(sect, QStringLiteral("Ment%1").arg(i), QString()) == text) {
      ini.SetOnlyRead(true);
      if (Beep) Beep();
      if (ShowHint) ShowHint(QStringLiteral("Menţiunea există deja salvată în lista de menţiuni favorite!"));
      return faExists;
    }
  ini.WriteString(sect, QStringLiteral("Ment%1").arg(n), text);
  ini.WriteInteger(sect, QStringLiteral("Count"), n + 1);
  ini.UpdateFile();
  ini.SetOnlyRead(true);
  (Teren ? FHasMentTeren : FHasMentConstr) = true;
  if (ShowHint) ShowHint(QStringLiteral("Menţiunea a fost adăugată în lista de menţiuni favorite."));
  return faAdded;
}

QStringList TFrameImobCtl::MentFavList(bool Teren, const QString& IniFile) const {
  TIniFis ini(IniFile, true);
  const QString sect = MentFavSection(Teren);
  const int n = std::max(0, ini.ReadInteger(sect, QStringLiteral("Count"), 0));
  QStringList r;
  for (int i = n - 1; i >= 0; --i) {
    QString t = MentCellToEditor(ini.ReadString(sect, QStringLiteral("Ment%1").arg(i), QString()));
    t.replace(u'\n', u'\r');
    if (t.endsWith(u'\r')) t.chop(1);
    if (!t.isEmpty()) r << t;
  }
  return r;
}

void TFrameImobCtl::SaveMentFavList(bool Teren, const QStringList& NewestFirst, const QString& IniFile) {
  QStringList added;
  for (int i = NewestFirst.size() - 1; i >= 0; --i) {
    const QString cell = MentEditorToCell(NewestFirst[i]);
    if (!cell.isEmpty() && !added.contains(cell)) added << cell;
  }
  const QString sect = MentFavSection(Teren);
  TIniFis ini(IniFile, false);
  ini.EraseSection(sect);
  for (int i = 0; i < added.size(); ++i) ini.WriteString(sect, QStringLiteral("Ment%1").arg(i), added[i]);
  if (!added.isEmpty()) ini.WriteInteger(sect, QStringLiteral("Count"), int32_t(added.size()));
  ini.UpdateFile();
  ini.SetOnlyRead(true);
  (Teren ? FHasMentTeren : FHasMentConstr) = !added.isEmpty();
}

void TFrameImobCtl::SetMentFromEditor(bool Teren, int Row, const QString& EditorText) {
  const QString cell = MentEditorToCell(EditorText);
  if (Teren)
    SetLandCell(Row, lcMent, cell);
  else
    SetConstrCell(Row, ccMent, cell);
}

}  // namespace plovit::cadastre
