#include "IntRegCtl.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "AncpiXml.h"
#include "CodesVUD.h"
#include "ConvVal.h"
#include "DeedValues.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Favorites.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "QuotaVUD.h"
#include "RegistrationList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

bool GShowMsgComplNrCerSC = true;

void LoadShowMsgComplNrCerSC() {
  TIniFis ini(VudIniFileName, true);
  GShowMsgComplNrCerSC = ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgComplNrCerSC"), true);
}

namespace intreg {

const QDate kDateBase(1899, 12, 30);
QDate RegDateOfSerial(double d) { return intreg::kDateBase.addDays(qint64(std::floor(d))); }
double RegSerialOfDate(const QDate& d) { return d.isValid() ? double(intreg::kDateBase.daysTo(d)) : 0; }

QStringList CodeNames(TCodeTable t) {
  QStringList out;
  for (int i = 0; i < CodeTableSize(t); ++i) out << CodeText(t, i, 0);
  return out;
}

// A memo's text as kept: empty trailing lines dropped, blank runs collapsed,
// one trailing line break removed, trimmed.
QString Clean(const QString& s) {
  QStringList lines = QString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  for (QString& l : lines) l = CollapseSpaces(l);
  return lines.join(QStringLiteral("\r\n")).trimmed();
}

QString Fold(const QString& s) { return QString::fromLatin1(UnicodeToAscii(s)).toUpper(); }

// The first line beginning with key (case and diacritics ignored) replaced
// by text, else text added as a new line.
QString PutLineByKey(const QString& memo, const QString& key, const QString& text) {
  QStringList lines = QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  if (memo.isEmpty()) lines.clear();
  const QString k = Fold(key);
  bool put = false;
  for (QString& l : lines)
    if (Fold(l).startsWith(k)) {
      l = text, put = true;
      break;
    }
  if (!put) lines.append(text);
  return lines.join(QStringLiteral("\r\n"));
}

bool IsWholeBuilding(const QString& ref) {
  if (ref.size() < 2 || ref.at(0) != u'C') return false;
  return std::all_of(ref.begin() + 1, ref.end(), [](QChar c) { return c.isDigit(); });
}
bool IsLand(const QString& ref) { return ref.size() >= 2 && ref.at(0) == u'T'; }

}  // namespace intreg

using namespace intreg;

QStringList RegTypeNames() { return CodeNames(ctRegType); }
QStringList RegRightNames(uint8_t part) {
  if (part == 2) return CodeNames(ctRightType2);
  if (part == 3) return CodeNames(ctRightType3);
  return {};
}
QStringList RegAcqNames() { return CodeNames(ctAcqMode); }
QStringList RegQuotaTypeNames() { return CodeNames(ctQuotaType); }
QStringList RegDivisionNames() {
  return {QString::fromUtf8("Parte întreagă"), QString::fromUtf8("Părţi egale")};
}
QStringList RegCurrencyCodes() { return CodeNames(ctCurrency); }
QStringList RegModelDeedItems() {
  QStringList out;
  for (int i = 1; i <= 10; ++i)
    out << QString::fromUtf8("Înscrie actul cu numărul %1 din lista de acte").arg(i);
  return out;
}

TRegPersRow SplitPersLine(const QString& line) {
  const QStringList p = line.split(u';');
  TRegPersRow r;
  r.Name = p.value(0).trimmed();
  r.Code = p.value(1).trimmed();
  r.Kind = p.mid(2).join(u';').trimmed();
  return r;
}

TIntRegCtl::TIntRegCtl() { ClearRegControls(); }

void TIntRegCtl::SetLists(int defPos2, int defPos3, const QString& idTeren, const QStringList& refs,
                          const QStringList& areaTexts, const std::vector<double>& areas, const TDeedList& deeds,
                          const QStringList& scanFiles, const QStringList& persLines,
                          const std::vector<int32_t>& persChk) {
  FDefPos2 = defPos2 > 0 ? defPos2 : 1;
  FDefPos3 = defPos3 > 0 ? defPos3 : 1;
  FIdTeren = idTeren;
  FRefNames = refs;
  FAreaTexts = areaTexts;
  FAreas = areas;
  FAreas.resize(size_t(refs.size()), 0.0);
  FDeeds = deeds;
  FScanFiles = scanFiles;
  FPersLines.clear();
  FPersChk.clear();
  for (int i = 0; i < persLines.size(); ++i) {
    if (FPersLines.contains(persLines.at(i))) continue;  // duplicates ignored
    FPersLines << persLines.at(i);
    FPersChk.push_back(size_t(i) < persChk.size() ? persChk[size_t(i)] : 0);
  }
}

void TIntRegCtl::SetModelMode(const QStringList& refs) {
  FModel = true;
  FIdTeren = QStringLiteral("0");
  FRefNames = refs;
  FAreaTexts.clear();
  FAreas.assign(size_t(refs.size()), 0.0);
  FDeeds.Clear();
  FScanFiles.clear();
  FPersLines.clear();
  FPersChk.clear();
}

void TIntRegCtl::SetAllCfgValue(const TRegistration& r) {
  FInit = true;
  ClearRegControls();
  SetRegToControls(true, r);
}

void TIntRegCtl::ShowRegistration(const TRegistration& r, bool clearFirst) {
  if (clearFirst) ClearRegControls();
  SetRegToControls(false, r);
}

void TIntRegCtl::ClearRegControls() {
  AppNoText.clear();
  AppDate = QDate::currentDate();
  DeedItem = -1;
  for (TRegRefRow& row : Refs) row.Checked = false;
  CheckAll = 0;
  Part = kRegNone;
  Position = FModel ? 0 : FDefPos2;
  RegType = Right = Acq = QuotaType = Division = Currency = -1;
  RightItems.clear();
  RightComment.clear();
  QuotaText.clear();
  QuotaValues = {};
  Value = 0;
  Notes.clear();
  Comments.clear();
  Persons.clear();
  PersSel = -1;
  FQuotaErr = -1;
  FAppNoBad = false;
  FLostDeedIndex = -1, FLostDeedChk = 0;
  FLostPers.clear();
}

void TIntRegCtl::SetRegToControls(bool rebuild, const TRegistration& r) {
  FReg.Clear();
  FReg.CopyFrom(r);
  if (r.AppNo > 0) AppNoText = QString::number(r.AppNo);
  if (r.AppDate > 1e-8) AppDate = RegDateOfSerial(r.AppDate);
  if (FModel) {
    DeedItems = RegModelDeedItems();
    if (DeedItem < 0 && r.RefDeedIndex >= 0 && r.RefDeedIndex < 10) DeedItem = r.RefDeedIndex;
  } else {
    if (rebuild && FDeeds.Count() > 0) {
      DeedItems.clear();
      for (int i = 0; i < FDeeds.Count(); ++i) DeedItems << FDeeds.GetDeed(i).GetText(true, false, false, false);
    }
    if (DeedItem < 0 && r.RefDeedIndex >= 0) {
      int found = -1;
      if (r.RefDeedIndex < DeedItems.size() && StrChecksum(DeedItems.at(r.RefDeedIndex)) == r.RefDeedChkSum)
        found = r.RefDeedIndex;
      // The deed moved in the row's list: found again by its checksum.
      for (int i = 0; found < 0 && i < DeedItems.size(); ++i)
        if (StrChecksum(DeedItems.at(i)) == r.RefDeedChkSum) found = i;
      if (found >= 0) DeedItem = found;
      else FLostDeedIndex = r.RefDeedIndex, FLostDeedChk = r.RefDeedChkSum;
    }
  }
  if (rebuild && !FRefNames.isEmpty()) {
    Refs.clear();
    for (int i = 0; i < FRefNames.size(); ++i) {
      TRegRefRow row;
      row.Name = FRefNames.at(i);
      if (!FAreaTexts.isEmpty()) {
        QString d;
        if (row.Name == QStringLiteral("TEREN") && !FIdTeren.isEmpty())
          d = QStringLiteral("CADGENNO=") + FIdTeren + u';';
        d += u' ' + FAreaTexts.value(i) + QStringLiteral("mp");
        row.Descr = d.trimmed();
      }
      row.Kind = row.Name == QStringLiteral("TEREN") ? QStringLiteral("Teren") : QString::fromUtf8("Construcţie");
      row.Area = FAreas[size_t(i)];
      Refs.push_back(row);
    }
  }
  if (!r.LstRefParc.isEmpty())
    for (TRegRefRow& row : Refs) row.Checked = r.ParcExist(row.Name);
  if (r.LBPartType == 2 || r.LBPartType == 3) SelectPart(r.LBPartType);
  if (FModel) Position = 0;
  else if (r.Position > 0) Position = r.Position;
  else Position = Part == 3 ? FDefPos3 : FDefPos2;
  auto pick = [](int v, int count) { return v >= 0 && v < count ? v : -1; };
  RegType = pick(r.RegType == kRegNone ? -1 : r.RegType, 4);
  Right = pick(r.RightIndex, int(RightItems.size()));
  Acq = pick(r.TitleType == kRegNone ? -1 : r.TitleType, CodeTableSize(ctAcqMode));
  QuotaType = pick(r.QuotaType == kRegNone ? -1 : r.QuotaType, 3);
  Division = pick(r.QuotaPartsType == kRegNone ? -1 : r.QuotaPartsType, 2);
  Currency = pick(r.CurrencyType == kRegNone ? -1 : r.CurrencyType, CodeTableSize(ctCurrency));
  if (!r.RightComment.isEmpty()) RightComment = RestoreCtrlChars(r.RightComment);
  if (!r.Notes.isEmpty()) Notes = RestoreCtrlChars(r.Notes);
  if (!r.Comments.isEmpty()) Comments = RestoreCtrlChars(r.Comments);
  if (!r.Quota.trimmed().isEmpty()) {
    QuotaText.clear();
    QuotaValues = {};
    SelectQuotaType(QuotaType);
    QuotaTextChanged(r.Quota.trimmed());
  } else {
    SelectQuotaType(QuotaType);
  }
  if (r.CurrencyAmount > 1e-4) Value = r.CurrencyAmount;
  if (!FModel) {
    for (size_t i = 0; i < r.LstRefPersIndex.size(); ++i) {
      const int32_t k = r.LstRefPersIndex[i];
      const int32_t chk = i < r.LstRefPersChkSum.size() ? r.LstRefPersChkSum[i] : 0;
      int found = k >= 0 && k < FPersLines.size() && FPersChk[size_t(k)] == chk ? k : -1;
      // The person moved in the row's list: found again by its checksum.
      for (int j = 0; found < 0 && j < int(FPersChk.size()); ++j)
        if (FPersChk[size_t(j)] == chk) found = j;
      if (found < 0) {
        FLostPers.emplace_back(k, chk);
        continue;
      }
      TRegPersRow row = SplitPersLine(FPersLines.at(found));
      if (std::find(Persons.begin(), Persons.end(), row) == Persons.end()) {
        Persons.push_back(row);
        PersSel = int(Persons.size()) - 1;
      }
    }
  }
  FollowCheckAll();
  FInit = false;
}

QString TIntRegCtl::Unresolved() const {
  QStringList parts;
  if (FLostDeedIndex >= 0 && DeedItem < 0)
    parts << QString::fromUtf8("actul nr. %1 din lista de acte").arg(FLostDeedIndex + 1);
  for (const auto& p : FLostPers) parts << QString::fromUtf8("persoana nr. %1 din lista de persoane").arg(p.first + 1);
  if (parts.isEmpty()) return {};
  return QString::fromUtf8("Referinţe păstrate care nu mai corespund datelor imobilului: ") +
         parts.join(QStringLiteral(", ")) + u'.';
}

// ---- selection handlers

void TIntRegCtl::SelectPart(uint8_t part) {
  if (part != 2 && part != 3) return;
  Part = part;
  if (!FModel) Position = part == 3 ? FDefPos3 : FDefPos2;
  RightItems = RegRightNames(part);
  if (Right >= RightItems.size()) Right = -1;
  if (part == 3 && RegType == kRegPosesie) RegType = -1;
}

void TIntRegCtl::SelectRegType(int type) {
  if (FInit) return;
  RegType = type >= 0 && type < 4 ? type : -1;
  if (RegType == kRegPosesie && Part == 2) {
    Right = 3;
    Acq = 1;
  } else if (RegType == kRegPosesie && Part == 3) {
    RegType = -1;
  }
}

void TIntRegCtl::SelectRight(int right) {
  if (FInit) return;
  Right = right >= 0 && right < RightItems.size() ? right : -1;
}

void TIntRegCtl::FollowCheckAll() {
  if (Refs.empty()) return;
  const auto n = std::count_if(Refs.begin(), Refs.end(), [](const TRegRefRow& r) { return r.Checked; });
  CheckAll = n == 0 ? 0 : (n == qsizetype(Refs.size()) ? 1 : 2);
}

void TIntRegCtl::SetRefChecked(int row, bool checked) {
  if (row < 0 || row >= int(Refs.size())) return;
  Refs[size_t(row)].Checked = checked;
  FollowCheckAll();
  UpdateAreaQuota();
}

void TIntRegCtl::SetCheckAll(bool checked) {
  for (TRegRefRow& r : Refs) r.Checked = checked;
  CheckAll = checked ? 1 : 0;
  UpdateAreaQuota();
}

TRegFieldStates TIntRegCtl::FieldStates() const {
  TRegFieldStates s;
  if (Part != 2 && Part != 3) return s;
  s.RegType = true;
  auto details = [&s](bool on) {
    s.RightComment = s.Acq = s.QuotaType = s.Quota = s.Division = s.Currency = s.Value = s.Comments = on;
    s.Notes = false;
  };
  if (RegType == kRegNotare) {
    s.Notes = s.Comments = true;
    s.BoldNotes = true;
  } else if (RegType >= 0 && Right >= 0) {
    s.Right = true;
    details(true);
    if (Part == 2 && Right == 3) s.BoldAcq = s.BoldQuota = true;
    else if (Part == 3 && (Right == 6 || Right == 9)) s.BoldCurrency = true;
    else if (Part == 3 && (Right == 13 || Right == 14)) s.BoldQuota = true;
  } else if (RegType >= 0) {
    s.Right = true;
  }
  if (RegType == kRegPosesie) s.Right = false;
  s.AddNote = Part == 2 && s.Notes;
  return s;
}

bool TIntRegCtl::HasRegData() const {
  if (!AppNoText.trimmed().isEmpty() || DeedItem >= 0 || Part == 2 || Part == 3) return true;
  if (std::any_of(Refs.begin(), Refs.end(), [](const TRegRefRow& r) { return r.Checked; })) return true;
  if (RegType >= 0 || Right >= 0 || Acq >= 0 || QuotaType >= 0 || Currency >= 0 || Division >= 0) return true;
  return !RightComment.isEmpty() || !QuotaText.trimmed().isEmpty() || Value > 1e-4 || !Notes.isEmpty() ||
         !Comments.isEmpty() || !Persons.empty();
}

QString TIntRegCtl::SelectedScanFile() const {
  if (FModel || DeedItem < 0 || DeedItem >= FScanFiles.size()) return {};
  const QString f = FScanFiles.at(DeedItem);
  return !f.isEmpty() && IsFilePresent(f) ? f : QString();
}

// ---- quota

void TIntRegCtl::SelectQuotaType(int type) {
  QuotaType = type >= 0 && type < 3 ? type : -1;
  if (QuotaType >= 0) QuotaText = QuotaValues[size_t(QuotaType)];
}

void TIntRegCtl::QuotaTextChanged(const QString& text) {
  QuotaText = text;
  if (text.isEmpty() || QuotaType < 0 || text == QuotaValues[size_t(QuotaType)]) return;
  QuotaValues = {};
  const uint8_t t = uint8_t(QuotaType);
  QuotaValues[t] = text;
  for (uint8_t k = 0; k < 3; ++k)
    if (k != t) QuotaValues[k] = ConvertQuotaStr(text, t, k, 0);
  if (t != kQuotaArea) UpdateAreaQuota();
}

void TIntRegCtl::UpdateAreaQuota() {
  if (Refs.empty()) return;
  double area = 0;
  auto land = std::find_if(Refs.begin(), Refs.end(),
                           [](const TRegRefRow& r) { return r.Name == QStringLiteral("TEREN") && r.Checked; });
  if (land != Refs.end()) area = land->Area;
  else
    for (const TRegRefRow& r : Refs)
      if (r.Checked) area += r.Area;
  if (area <= 0 || QuotaValues[kQuotaPercent].isEmpty()) return;
  QuotaValues[kQuotaArea] = RealToStrGen(StrToRealOr0(QuotaValues[kQuotaPercent]) * area / 100) +
                            QStringLiteral(" din ") + RealToStrGen(area);
  if (QuotaType == kQuotaArea) QuotaText = QuotaValues[kQuotaArea];
}

int TIntRegCtl::LeaveQuota() {
  QString t = QuotaText.trimmed();
  if (QuotaType == kQuotaFraction && t == QStringLiteral("1")) t = QStringLiteral("1/1");
  FQuotaErr = -1;
  if (!t.isEmpty() && QuotaType >= 0) {
    int err = -1;
    if (!CheckQuotaStr(t, uint8_t(QuotaType), false, err, kRegNone)) FQuotaErr = err < 0 ? 202 : err;
    else if (QuotaType == kQuotaArea) t = FormatQuotaStr(t, QString(), kQuotaArea, QString());
  }
  QuotaTextChanged(t);
  return FQuotaErr;
}

QString TIntRegCtl::QuotaHint() const {
  if (QuotaText.trimmed().isEmpty()) return {};
  int64_t n = 0, d = 1;
  if (!ParseFractionInt(QuotaValues[kQuotaFraction], n, d) || d == 0) return {};
  int64_t rn = 0, rd = 1;
  ReduceFractionNoFlag(n, d, rn, rd);
  return FractionToStr(rn, rd);
}

QString TIntRegCtl::DivisionHint(int item) {
  if (item == 0)
    return QString::fromUtf8(
        "Pentru parte întreagă se creează o singură înscriere cu o cotă de 1/1 ce va conţine toate persoanele");
  if (item == 1)
    return QString::fromUtf8(
        "Pentru părţi egale se creează un număr de înscrieri egal cu numărul de persoane cu aceiaşi cotă pentru "
        "fiecare persoană");
  return {};
}

// ---- request number

bool TIntRegCtl::AppNoChanged(const QString& text) {
  AppNoText = text;
  if (FInit) return false;
  return !text.isEmpty() && GShowMsgComplNrCerSC && FShowNrCer;
}

void TIntRegCtl::AppNoWarningAnswered(bool ok, bool dontShowAgain) {
  if (!ok) return;
  FShowNrCer = false;
  if (dontShowAgain) {
    GShowMsgComplNrCerSC = false;
    IniWriteValue(VudIniFileName, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgComplNrCerSC"), false);
  }
}

bool TIntRegCtl::LeaveAppNo() {
  const QString t = AppNoText.trimmed();
  FAppNoBad = !t.isEmpty() && StrToIntDefRange(t, 1, 2147483647, 0) == 0;
  return !FAppNoBad;
}

// ---- persons

void TIntRegCtl::AddPersLine(const QString& line) {
  const TRegPersRow row = SplitPersLine(line);
  const auto it = std::find(Persons.begin(), Persons.end(), row);
  if (it != Persons.end()) {
    PersSel = int(it - Persons.begin());
    ShowMsgVUD(190, line);
    return;
  }
  Persons.push_back(row);
  PersSel = int(Persons.size()) - 1;
}

void TIntRegCtl::AddPersons(const std::vector<int>& lines) {
  for (int i : lines)
    if (i >= 0 && i < FPersLines.size()) AddPersLine(FPersLines.at(i));
}

void TIntRegCtl::DeletePerson() {
  if (!CanDeletePers()) return;
  Persons.erase(Persons.begin() + PersSel);
  if (PersSel >= int(Persons.size())) PersSel = int(Persons.size()) - 1;
}

void TIntRegCtl::MovePerson(bool down) {
  if (down ? !CanMoveDown() : !CanMoveUp()) return;
  const int to = PersSel + (down ? 1 : -1);
  std::swap(Persons[size_t(PersSel)], Persons[size_t(to)]);
  PersSel = to;
}

void TIntRegCtl::SortPersons() {
  std::stable_sort(Persons.begin(), Persons.end(), [](const TRegPersRow& a, const TRegPersRow& b) {
    return a.Line().compare(b.Line(), Qt::CaseInsensitive) < 0;
  });
}

// ---- notes

void TIntRegCtl::AddNoteUnidentified() {
  const QString line = QString::fromUtf8("Se notează menţiunea proprietar neidentificat.");
  Notes = PutLineByKey(Notes, QString::fromUtf8("Se notează menţiunea proprietar neidentificat"), line);
}

void TIntRegCtl::AddNoteReserve() {
  const QString line =
      QString::fromUtf8("Se notează menţiunea proprietar neidentificat, rezerva comisiei locale de fond funciar.");
  Notes = PutLineByKey(Notes, line, line);
}

void TIntRegCtl::AddNotePossession(const std::function<std::vector<int>()>& choosePersons) {
  if (!FModel && Persons.empty() && !FPersLines.isEmpty() && choosePersons) AddPersons(choosePersons());
  QStringList names;
  if (!FModel)
    for (const TRegPersRow& p : Persons) names << FormatTextCase(p.Name, tftTitle, true);
  QString joined;
  for (int i = 0; i < names.size(); ++i) {
    if (i > 0) joined += i == names.size() - 1 ? SepFinEnum : SepEnum;
    joined += names.at(i);
  }
  const QString key = QString::fromUtf8("Se notează posesia faptică în favoarea lui ");
  QString text = key + QStringLiteral("....");
  if (!joined.isEmpty()) text = key + joined + u'.';
  Notes = PutLineByKey(Notes, key, text);
}

// ---- import

bool TIntRegCtl::ImportFromFile(const QString& fileName, const TPickText& pick) {
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("CGXML"), Qt::CaseInsensitive) != 0) return false;
  TAncpiXmlFile xml;
  const TReadResult r = xml.LoadFromFile(fileName);
  if (!r) {
    ShowMsgVUD(1, QFileInfo(fileName).fileName());
    return false;
  }
  TRegistrationList regs;
  {
    TDeedImportScope scope;
    xml.GetRegistrationListData(&regs);
  }
  if (regs.Count() == 0) {
    ShowMsgVUD(14);
    return false;
  }
  QStringList texts;
  for (const TRegistration& reg : regs.Items()) texts << reg.GetText();
  const int chosen = pick ? pick(QString::fromUtf8("o înscriere"), texts) : -1;
  if (chosen < 0 || chosen >= regs.Count()) return false;
  ShowRegistration(regs.GetRegistration(chosen), true);
  return true;
}

// ---- result

TRegistration TIntRegCtl::GetRegFromControls() const {
  TRegistration r;
  r.AppNo = StrToIntDefRange(AppNoText.trimmed(), 1, 2147483647, 0);
  r.AppDate = r.AppNo > 0 ? RegSerialOfDate(AppDate) : 0;
  if (DeedItem >= 0) {
    if (FModel) {
      r.RefDeedIndex = DeedItem;
    } else if (DeedItems.size() == FDeeds.Count() && DeedItem < DeedItems.size()) {
      r.RefDeedIndex = DeedItem;
      r.RefDeedChkSum = StrChecksum(DeedItems.at(DeedItem));
    }
  } else if (FLostDeedIndex >= 0) {
    r.RefDeedIndex = FLostDeedIndex;  // kept, reported by Unresolved
    r.RefDeedChkSum = FLostDeedChk;
  }
  for (const TRegRefRow& row : Refs)
    if (row.Checked) r.AddRefParc(row.Name);
  r.LBPartType = Part == 2 || Part == 3 ? Part : kRegNone;
  if (!FModel) r.Position = Position;
  r.RegType = RegType >= 0 ? uint8_t(RegType) : kRegNone;
  if (RegType == kRegNotare) {
    r.Notes = ReplaceCtrlChars(Clean(Notes));
  } else {
    r.RightIndex = Right;
    r.RightComment = ReplaceCtrlChars(Clean(RightComment));
    r.TitleType = Acq >= 0 ? uint8_t(Acq) : kRegNone;
    r.QuotaType = QuotaType >= 0 ? uint8_t(QuotaType) : kRegNone;
    if (FModel) {
      r.QuotaPartsType = Division >= 0 ? uint8_t(Division) : kRegNone;
      if (Division < 0) r.QuotaType = kRegNone;
    } else {
      r.Quota = QuotaText.trimmed();
      if (r.Quota.isEmpty()) r.QuotaType = kRegNone;
    }
    r.CurrencyType = Currency >= 0 ? uint8_t(Currency) : kRegNone;
    r.CurrencyAmount = Value;
    if (Value < 1e-4) r.CurrencyType = kRegNone;
  }
  r.Comments = ReplaceCtrlChars(Clean(Comments));
  if (!FModel) {
    for (const TRegPersRow& row : Persons) {
      int k = -1;
      for (int i = 0; k < 0 && i < FPersLines.size(); ++i)
        if (SplitPersLine(FPersLines.at(i)) == row) k = i;
      if (k >= 0) r.AddRefPers(k, FPersChk[size_t(k)]);
    }
    for (const auto& p : FLostPers) r.AddRefPers(p.first, p.second);  // kept, reported by Unresolved
  }
  return r;
}

bool TIntRegCtl::Fail(TRegField f, int number, const QString& a1, const QString& a2) {
  FFocus = f;
  ShowMsgVUD(number, a1, a2);
  return false;
}

bool TIntRegCtl::ValidateReg() {
  FFocus = TRegField::None;
  if (DeedItems.isEmpty()) return Fail(TRegField::Deed, 191);
  if (DeedItem < 0) return Fail(TRegField::Deed, 192);
  if (Refs.empty()) return Fail(TRegField::RefParc, 193);
  if (std::none_of(Refs.begin(), Refs.end(), [](const TRegRefRow& r) { return r.Checked; }))
    return Fail(TRegField::RefParc, 194);
  if (Part != 2 && Part != 3) return Fail(TRegField::Part2, 195);
  if (RegType < 0) return Fail(TRegField::RegType, 196);
  bool needPersons = true;
  if (RegType == kRegNotare) {
    if (Clean(Notes).isEmpty()) return Fail(TRegField::Notes, 208);
    needPersons = false;
  } else {
    if (Right < 0) return Fail(TRegField::Right, 197);
    const bool quotaEmpty = QuotaText.trimmed().isEmpty();
    if (Part == 2 && Right == 3) {
      if (Acq < 0) return Fail(TRegField::Acq, 198);
      if (QuotaType < 0) return Fail(TRegField::QuotaType, 201);
      if (FModel ? Division < 0 : quotaEmpty) return Fail(FModel ? TRegField::Division : TRegField::Quota, 202);
    } else if (Part == 2 && Right == 4) {
      needPersons = false;
    } else if (Part == 3 && (Right == 6 || Right == 9)) {
      if (Currency < 0) return Fail(TRegField::Currency, 206);
      if (std::abs(Value) <= 1e-4) return Fail(TRegField::Value, 207);
    } else if (Part == 3 && (Right == 13 || Right == 14)) {
      if (QuotaType < 0) return Fail(TRegField::QuotaType, 201);
      if (!FModel && quotaEmpty) return Fail(TRegField::Quota, 202);
    } else if (Part == 3 && Right == 10) {
      needPersons = false;
    } else if (Part == 3) {
      if (std::abs(Value) > 1e-4 && Currency < 0) return Fail(TRegField::Currency, 206);
    }
  }
  if (RegType != kRegNotare || Fold(Notes).contains(QStringLiteral("SE NOTEAZA POSESIA FAPTICA"))) {
    const bool hasUnit =
        std::any_of(Refs.begin(), Refs.end(), [](const TRegRefRow& r) { return r.Checked && r.Name.contains(u"-U"); });
    if (hasUnit)
      for (const TRegRefRow& r : Refs)
        if (r.Checked && (IsLand(r.Name) || IsWholeBuilding(r.Name))) {
          RefSel = int(&r - Refs.data());
          return Fail(TRegField::RefParc, 1940);
        }
  }
  if (needPersons && !FModel) {
    if (FPersLines.isEmpty()) return Fail(TRegField::RefParc, 209);
    if (Persons.empty()) return Fail(TRegField::Persons, 210);
  }
  // A text left invalid in its field stays as typed until it is fixed.
  if (FAppNoBad || (!AppNoText.trimmed().isEmpty() && StrToIntDefRange(AppNoText.trimmed(), 1, 2147483647, 0) == 0))
    return Fail(TRegField::AppNo, 200);
  if (!FModel && QuotaType >= 0 && !QuotaText.trimmed().isEmpty()) {
    int err = -1;
    if (!CheckQuotaStr(QuotaText.trimmed(), uint8_t(QuotaType), false, err, kRegNone))
      return Fail(TRegField::Quota, err < 0 ? 202 : err);
  }
  if (QuotaText.trimmed().size() > 255) return Fail(TRegField::Quota, 261, QStringLiteral("Cota"), QStringLiteral("255"));
  if (Clean(RightComment).size() > 2000)
    return Fail(TRegField::RightComment, 261, QStringLiteral("Detalii drept:"), QStringLiteral("2000"));
  if (Clean(Notes).size() > 4000) return Fail(TRegField::Notes, 261, QStringLiteral("Nota:"), QStringLiteral("4000"));
  if (Clean(Comments).size() > 2000)
    return Fail(TRegField::Comments, 261, QString::fromUtf8("Observaţii:"), QStringLiteral("2000"));
  return true;
}

bool TIntRegCtl::Accept() {
  if (!ValidateReg()) return false;
  FReg = GetRegFromControls();
  FReg.RegistId = 0;
  FReg.DeedId = 0;
  FReg.RegImpAllPers = false;
  return true;
}

// ---- favourites

namespace deedfav {
std::vector<int32_t> ItemNumbers(const TIniFis& ini, const QString& prefix);
bool Usable(TIniFis& ini);
}  // namespace deedfav

namespace regfav {
QString RegFavSection() { return QString::fromUtf16(kFavRegistrationsSection); }
QString RegFavPrefix() { return QString::fromUtf16(kFavRegistrationsPrefix); }
}  // namespace regfav

bool AddRegToFavorites(const TRegistration& reg, QString& msg) {
  using namespace regfav;
  TIniFis ini(VudIniFileName, false);
  if (!deedfav::Usable(ini)) return false;
  const std::vector<int32_t> numbers = deedfav::ItemNumbers(ini, RegFavPrefix());
  // Compared as the settings file keeps it.
  TRegistration kept = reg;
  {
    QTemporaryDir tmp;
    if (tmp.isValid()) {
      const QString f = tmp.filePath(QStringLiteral("reg.ini"));
      reg.WriteToIniFile(f, QStringLiteral("R"));
      kept.Clear();
      kept.ReadFromIniFile(f, QStringLiteral("R"));
    }
  }
  for (int32_t n : numbers) {
    TRegistration old;
    old.ReadFromIniFile(&ini, RegFavPrefix() + IntStr(n));
    if (old.IsEgualWith(kept, true) || old.IsEgualWith(reg, true)) {
      msg = MsgBlock1(QString::fromUtf8("Înscrierea există deja salvată în lista de înscrieri favorite!"), QString(),
                      QString());
      ini.SetOnlyRead(true);
      return false;
    }
  }
  // Past the highest section found, so no favourite is ever written over.
  const int32_t next = numbers.empty() ? 0 : numbers.back() + 1;
  reg.WriteToIniFile(&ini, RegFavPrefix() + IntStr(next));
  ini.WriteInteger(RegFavSection(), QStringLiteral("Count"), next + 1);
  msg = MsgBlock1(QString::fromUtf8("Înscrierea a fost adăugată în lista de înscrieri favorite."), QString(), QString());
  return true;
}

bool SelectRegFromFavorites(const TFavChooser& chooser, TRegistration& out, int& count) {
  using namespace regfav;
  out.Clear();
  count = 0;
  TIniFis ini(VudIniFileName, false);
  if (ini.MemoryOnly()) return false;
  ini.SetOnlyRead(true);
  const int32_t stored = ini.ReadInteger(RegFavSection(), QStringLiteral("Count"), 0);
  count = std::max<int32_t>(stored, 0);
  if (stored <= 0 || !chooser) return false;
  std::vector<int32_t> numbers = deedfav::ItemNumbers(ini, RegFavPrefix());
  std::erase_if(numbers, [stored](int32_t n) { return n >= stored; });
  std::vector<TRegistration> regs;
  TStringList items;
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    TRegistration r;
    r.ReadFromIniFile(&ini, RegFavPrefix() + IntStr(*it));
    items.Add(r.GetText(), intptr_t(regs.size()));
    regs.push_back(r);
  }
  int selected = -1;
  bool changed = false;
  if (!chooser(QString::fromUtf8("o înscriere"), items, selected, changed)) return false;
  bool picked = false;
  if (selected >= 0 && selected < items.Count()) {
    const int pos = items.ObjectInt(selected);
    if (pos >= 0 && pos < int(regs.size())) out = regs[size_t(pos)], picked = true;
  }
  if (changed) {
    ini.SetOnlyRead(false);
    if (deedfav::Usable(ini)) {
      std::vector<TRegistration> keep;
      for (int i = items.Count() - 1; i >= 0; --i) {
        const int pos = items.ObjectInt(i);
        if (pos >= 0 && pos < int(regs.size())) keep.push_back(regs[size_t(pos)]);
      }
      SaveRegistrationsFavorites(&ini, keep);
      count = int(keep.size());
    }
  }
  return picked;
}

int FavRegCount() {
  TIniFis ini(VudIniFileName, true);
  return std::max<int32_t>(ini.ReadInteger(regfav::RegFavSection(), QStringLiteral("Count"), 0), 0);
}

}  // namespace plovit::cadastre
