#include "RapTP.h"

#include "DdaptDB.h"
#include "FctStr.h"
#include "UtilLstStr.h"
#include "WinFct.h"

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

// ------------------------------------------------------------ the source

bool TDdaptReportSource::Connected() const { return FDb && FDb->Connected(); }
QString TDdaptReportSource::FilePath() const { return FDb ? FDb->mdbFilePath() : QString(); }
QString TDdaptReportSource::LastError() const { return FDb ? FDb->LastError() : QString(); }
bool TDdaptReportSource::GetAllInfoTitles(TInfoTitleList* list, bool onlyAnulate, bool evitaAnulate) {
  return FDb->GetAllInfoTitles(list, onlyAnulate, evitaAnulate);
}
int TDdaptReportSource::GetCountTitles() { return FDb->GetCountTitles(); }
int TDdaptReportSource::GetCountTitlesAnulate() { return FDb->GetCountTitlesAnulate(); }
bool TDdaptReportSource::GetTitleParcList(bool evitaAnulate, bool loadPers, bool sortParc, const QString& chsDespPren,
                                          double idTitlu, TInfoParcList* list) {
  return FDb->GetTitleParcList(evitaAnulate, loadPers, sortParc, chsDespPren, idTitlu, list);
}
bool TDdaptReportSource::GetAllLocalities(QStringList* ids, QStringList* names) {
  return FDb->GetAllLocalities(ids, names);
}
bool TDdaptReportSource::GetAllNumberTitles(QStringList* ids, QStringList* numbers) {
  return FDb->GetAllNumberTitles(ids, numbers);
}
bool TDdaptReportSource::GetAllParcelsTexts(QStringList* ids, QStringList* nrCad, QStringList* nrTarla,
                                            QStringList* nrParc) {
  return FDb->GetAllParcelsTexts(ids, nrCad, nrTarla, nrParc);
}
bool TDdaptReportSource::GetAllOwnersTexts(QStringList* ids, QStringList* firstNames, QStringList* lastNames) {
  return FDb->GetAllOwnersTexts(ids, firstNames, lastNames);
}

bool ShowMsgSort = true;

// ------------------------------------------------------------ the table

const QStringList RapTPCaptions = {
    QString(),
    QStringLiteral("Număr/titlu"),
    QStringLiteral("Data/emiterii"),
    QStringLiteral("Suprafaţa reconstituită/(mp)"),
    QStringLiteral("Suprafaţa constituită/(mp)"),
    QStringLiteral("Număr parcele identificate"),
    QStringLiteral("Suprafaţa parcelor/(mp)"),
    QStringLiteral("Diferenţa de suprafaţă/(mp)"),
    QStringLiteral("Tip/titlu"),
    QStringLiteral("Duplicat"),
    QStringLiteral("Stare/titlu"),
    QStringLiteral("Titulari"),
    QStringLiteral("Nume fişier/PDF"),
    QStringLiteral("Observaţii"),
};

using A = TRapAlign;
const TRapAlign RapTPAlign[kRapTPCols] = {A::Centre, A::Centre, A::Centre, A::Right, A::Right, A::Centre, A::Right,
                                          A::Right,  A::Left,   A::Centre, A::Left,  A::Left,  A::Left,   A::Left};
const int RapTPWidths[kRapTPCols] = {35, 70, 80, 80, 80, 50, 80, 80, 100, 50, 60, 160, 90, 180};
const TRapAlign RapTPTotalAlign[kRapTPTotalCols] = {A::Left,  A::Right, A::Right, A::Right, A::Centre,
                                                    A::Right, A::Right, A::Left,  A::Left,  A::Left,
                                                    A::Left,  A::Left,  A::Left};

void SortRapChildren(TRapNode* node) {
  std::stable_sort(node->Children.begin(), node->Children.end(),
                   [](const TRapNode& a, const TRapNode& b) { return CompareLogical(a.Text, b.Text) < 0; });
}

namespace {

const QChar kChCsv = QLatin1Char(';');
const double kEpsSup = 0.0001;
const QString kBlank5 = QStringLiteral("     ");
const QString kHead7 = QStringLiteral("TITLURI CE NU AU ALOCAT NUMĂR: [");
const QString kHead8 = QStringLiteral("TITLURI CE AU ACELAŞI NUMĂR: [");
const QString kHead9 = QStringLiteral("TITLURI CU NUMĂR DIFERIT CE AU ACELEAŞI PARCELE ŞI ACEIAŞI SUPRAFAŢĂ: [");
const QString kHead9a = QStringLiteral("Cu acelaşi număr de tarla şi acelaşi număr de parcelă: [");
const QString kHead9b = QStringLiteral("Cu acelaşi număr de tarla şi fără număr de parcelă: [");
const QString kHead9c = QStringLiteral("Fără număr de tarla şi fără număr de parcelă: [");
const QString kHead10 =
    QStringLiteral("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA SUPRAFEŢELOR PARCELOR: [");
const QString kTitleNr = QStringLiteral("Titlul cu numărul: ...");

QString Head(const QString& text, int64_t count) { return text + QString::number(count) + QLatin1Char(']'); }

}  // namespace

QString TRapTPRun::Sup(double v) const { return RealToStrFix(v, FOpt.NrZecSup); }

QStringList TRapTPRun::CalcTotals(const std::vector<QStringList>& rows, int nrZecSup) {
  double s3 = 0, s4 = 0, s6 = 0, s7 = 0;
  int64_t s5 = 0;
  for (const QStringList& r : rows) {
    s3 += StrToRealOr0(r.value(3));
    s4 += StrToRealOr0(r.value(4));
    s5 += StrToIntOr0(r.value(5));
    s6 += StrToRealOr0(r.value(6));
    s7 += StrToRealOr0(r.value(7));
  }
  QStringList t;
  for (int c = 0; c < kRapTPTotalCols; ++c) t << QString();
  t[1] = QStringLiteral("TOTAL");
  t[2] = RealToStrFix(s3, nrZecSup);
  t[3] = RealToStrFix(s4, nrZecSup);
  t[4] = QString::number(s5);
  t[5] = RealToStrFix(s6, nrZecSup);
  t[6] = RealToStrFix(s7, nrZecSup);
  return t;
}

void TRapTPRun::AddParcNodes(TRapNode* parent, const TInfoParcList* list, int32_t titleIdx) const {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    const TInfoParc p = list->GetInfoParc(i);
    TRapNode n;
    n.Text = FillMsgArgs(QStringLiteral("Tarla: „...”, Parcela: „...”, Suprafaţa: ..., Titulari: „...”"),
                         {p.NrTarla, p.NrParc, Sup(p.Sup) + QStringLiteral("mp"), p.GetStrAllPers(QStringLiteral(", "), true)},
                         true);
    n.Data = titleIdx;
    parent->Children.push_back(std::move(n));
  }
}

// One title of a pass: the progress, the stop, the events.
bool TRapTPRun::Pass(int i, int by) {
  if (OnProgressStep) OnProgressStep(by);
  if (!FContinueExec) return false;
  if (i % 50 == 0) Events();
  return FContinueExec;
}

void TRapTPRun::EndRapTP(TRapTPModel* m) {
  if (OnProgressEnd) OnProgressEnd();
  m->Counter = QLatin1Char('(') + QString::number(m->MsgCount) + QLatin1Char(')');
  if (!FContinueExec) {
    m->Stopped = m->Error.isEmpty();
    if (m->Stopped) {
      m->Rows.clear();
      m->RowTitle.clear();
      m->Tree.clear();
      m->Counter.clear();
    }
  }
  FContinueExec = false;
  m->Totals = m->Rows.empty() ? QStringList() : CalcTotals(m->Rows, FOpt.NrZecSup);
  FRunning = false;
}

// A failed read of the source: its error in the report, which ends.
void TRapTPRun::FailRapTP(TRapTPModel& m, const QString& what) {
  m.Error = what + QStringLiteral(": ") + FSource->LastError();
  FContinueExec = false;
  EndRapTP(&m);
}

// Each pass below returns whether the run goes on; a pass that ends it has
// ended the report.

// Pass 1: the parcels of each title and the keys built from them.
bool TRapTPRun::ReadTitleParcels(TInfoTitleList& titles, TRapTPModel& m) {
  const int n = titles.Count();
  for (int i = 0; i < n; ++i) {
    if (!Pass(i, 50)) return EndRapTP(&m), false;
    TInfoTitle t = titles.GetInfoTitle(i);
    auto parcs = std::make_shared<TInfoParcList>();
    if (!FSource->GetTitleParcList(FOpt.NoAddAnulate, true, true, FOpt.ChsDespPren, t.IdTitlu, parcs.get()))
      return FailRapTP(m, QStringLiteral("Parcel")), false;
    t.IdAll = parcs->GetAllTarlaParcSup(kChCsv);
    t.TarlaAll = parcs->GetAllTarla(kChCsv);
    t.ParcAll = parcs->GetAllParc(kChCsv);
    t.SupAllParc = parcs->SupTot();
    t.InfoParcList = parcs;
    titles.SetInfoTitle(i, t);
  }
  return true;
}

// Pass 2: the table.
bool TRapTPRun::WriteTableRows(const TInfoTitleList& titles, TRapTPModel& m) {
  const int n = titles.Count();
  for (int i = 0; i < n; ++i) {
    if (!Pass(i, 1)) return EndRapTP(&m), false;
    const TInfoTitle t = titles.GetInfoTitle(i);
    QStringList r;
    r << QString::number(i + 1) << t.NrTitlu << DateToStrOrEmpty(t.Data, FormatSettings()) << Sup(t.SupRec)
      << Sup(t.SupCon) << QString::number(t.InfoParcList ? t.InfoParcList->Count() : 0) << Sup(t.SupAllParc)
      << Sup(t.SupRec + t.SupCon - t.SupAllParc) << GetStrTipTitlu(QString::number(t.Tip))
      << GetStrDuplicat(t.Duplicat, false) << GetStrStareTitlu(QString::number(t.Stare))
      << (t.InfoParcList ? t.InfoParcList->GetStrAllPers(QStringLiteral(", "), true) : QString()) << t.PdfFile
      << t.Obs;
    m.Rows.push_back(r);
    m.RowTitle.push_back(i);
  }
  return true;
}

// Pass 3: titles without a number (the heading counts titles).
bool TRapTPRun::FindTitlesWithoutNumber(const TInfoTitleList& titles, TRapTPModel& m, size_t h7) {
  const int n = titles.Count();
  int found = 0;
  for (int i = 0; i < n; ++i) {
    if (!Pass(i, 1)) return EndRapTP(&m), false;
    const TInfoTitle t = titles.GetInfoTitle(i);
    if (!t.NrTitlu.isEmpty()) continue;
    TRapNode node{QStringLiteral("Titlul fără număr alocat"), i, {}};
    AddParcNodes(&node, t.InfoParcList.get(), i);
    m.Tree[h7].Children.push_back(std::move(node));
    ++found;
  }
  m.Tree[h7].Text = Head(kHead7, found);
  m.MsgCount += found;
  return true;
}

// Pass 4: titles sharing a number, counted as titles (not as additions).
bool TRapTPRun::FindTitlesSharingNumber(const TInfoTitleList& titles, TRapTPModel& m, size_t h8) {
  const int n = titles.Count();
  int found = 0;
  for (int i = 0; i < n; ++i) {
    if (!Pass(i, 1)) return EndRapTP(&m), false;
    const TInfoTitle t = titles.GetInfoTitle(i);
    if (!t.IsDbl) continue;
    TRapNode node{FillMsg(kTitleNr, t.NrTitlu), i, {}};
    AddParcNodes(&node, t.InfoParcList.get(), i);
    m.Tree[h8].Children.push_back(std::move(node));
    ++found;
  }
  SortRapChildren(&m.Tree[h8]);
  m.Tree[h8].Text = Head(kHead8, found);
  m.MsgCount += found;
  return true;
}

// Pass 5: different numbers, the same parcels with the same areas.
bool TRapTPRun::FindSameParcels(const TInfoTitleList& titles, TRapTPModel& m, size_t h9) {
  const int n = titles.Count();
  auto head9 = [&] {
    m.Tree[h9].Text = Head(kHead9, int64_t(m.CountA) + m.CountB + m.CountC);
  };
  for (int i = 0; i + 1 < n; ++i) {
    if (!Pass(i, 1)) return EndRapTP(&m), false;
    const TInfoTitle ti = titles.GetInfoTitle(i);
    if (ti.IdAll.isEmpty()) continue;
    for (int k = i + 1; k < n; ++k) {
      const TInfoTitle tk = titles.GetInfoTitle(k);
      if (tk.NrTitlu == ti.NrTitlu || tk.IdAll != ti.IdAll) continue;
      int g = 2;
      int32_t* counter = &m.CountC;
      if (!tk.ParcAll.isEmpty()) g = 0, counter = &m.CountA;
      else if (!tk.TarlaAll.isEmpty()) g = 1, counter = &m.CountB;
      ++*counter;
      TRapNode pair{FillMsgArgs(QStringLiteral("Titlul „...” are aceleasi parcele ca titlul „...”"),
                                {ti.NrTitlu, tk.NrTitlu}, false),
                    i, {}};
      TRapNode ni{FillMsg(kTitleNr, ti.NrTitlu), i, {}};
      AddParcNodes(&ni, ti.InfoParcList.get(), i);
      TRapNode nk{FillMsg(kTitleNr, tk.NrTitlu), k, {}};
      AddParcNodes(&nk, tk.InfoParcList.get(), k);
      pair.Children.push_back(std::move(ni));
      pair.Children.push_back(std::move(nk));
      m.Tree[h9].Children[size_t(g)].Children.push_back(std::move(pair));
      ++m.MsgCount;
      if ((m.CountA + m.CountB + m.CountC) % 20 == 0) head9(), Events();
    }
  }
  head9();
  m.Tree[h9].Children[0].Text = Head(kHead9a, m.CountA);
  m.Tree[h9].Children[1].Text = Head(kHead9b, m.CountB);
  m.Tree[h9].Children[2].Text = Head(kHead9c, m.CountC);
  for (TRapNode& g : m.Tree[h9].Children) SortRapChildren(&g);
  Events();
  if (!FContinueExec) return EndRapTP(&m), false;
  return true;
}

// Pass 6: own areas against the sums of the parcels.
bool TRapTPRun::FindAreaDifferences(const TInfoTitleList& titles, TRapTPModel& m, size_t h10) {
  const int n = titles.Count();
  for (int i = 0; i < n; ++i) {
    if (!Pass(i, 1)) return EndRapTP(&m), false;
    const TInfoTitle t = titles.GetInfoTitle(i);
    if (std::fabs(t.SupTot - t.SupAllParc) < kEpsSup) continue;
    TRapNode node{FillMsgArgs(QStringLiteral("Titlul cu numărul: ..., Suprafaţa reconstituită/constituită: ..., "
                                             "Suprafaţa totală a parcelelor: ..., Diferenţa de suprafaţă: ..."),
                              {t.NrTitlu, Sup(t.SupTot) + QStringLiteral("mp"), Sup(t.SupAllParc) + QStringLiteral("mp"),
                               Sup(t.SupTot - t.SupAllParc) + QStringLiteral("mp")},
                              false),
                  i, {}};
    AddParcNodes(&node, t.InfoParcList.get(), i);
    m.Tree[h10].Children.push_back(std::move(node));
    ++m.CountD;
    ++m.MsgCount;
    if (m.CountD % 20 == 0) m.Tree[h10].Text = Head(kHead10, m.CountD), Events();
  }
  return true;
}

bool TRapTPRun::Run(TRapTPModel* model) {
  if (!FSource || !FSource->Connected() || FRunning || !model) return false;
  FRunning = true;
  FContinueExec = true;
  TRapTPModel& m = *model;
  m.Clear();
  const QString path = FSource->FilePath();
  m.Caption = QStringLiteral("Raport verificare titluri de proprietate [") + path + QLatin1Char(']');
  m.Tree.push_back({QStringLiteral("VERIFICARE DATE TITLURI"), -1, {}});
  m.Tree.push_back({kBlank5 + QStringLiteral("Fisier: „") + path + QStringLiteral("”"), -1, {}});
  if (OnStarted) OnStarted(m);
  Events();

  TInfoTitleList titles;
  if (!FSource->GetAllInfoTitles(&titles, FOpt.OnlyAnulate, FOpt.NoAddAnulate))
    return FailRapTP(m, QStringLiteral("Titluri_L18")), true;
  if (!FContinueExec || titles.Count() == 0) return EndRapTP(&m), true;

  if (titles.Siruta() > 0 && FOpt.UatName) {
    const QString uat = FOpt.UatName(titles.Siruta());
    if (!uat.isEmpty()) {
      m.Caption += QStringLiteral(" - [UAT ") + uat + QLatin1Char(']');
      m.Tree[0].Text += QStringLiteral(" DIN UAT ") + UpperStr(uat);
    }
  }
  const int countAll = FSource->GetCountTitles();
  const int countAnulate = countAll < 0 ? -1 : FSource->GetCountTitlesAnulate();
  if (countAll < 0 || countAnulate < 0) return FailRapTP(m, QStringLiteral("Titluri_L18")), true;
  const int n = titles.Count();
  m.Tree.push_back({kBlank5 + FillMsg(QStringLiteral("Număr total de titluri existente în baza de date: ..."),
                                      QString::number(countAll)), -1, {}});
  m.Tree.push_back({kBlank5 + FillMsg(QStringLiteral("Număr titluri anulate din baza de date: ..."),
                                      QString::number(countAnulate)), -1, {}});
  m.Tree.push_back({kBlank5 + FillMsg(QStringLiteral("Număr titluri preluate din baza de date: ..."),
                                      QString::number(n)), -1, {}});
  m.Tree.push_back({QString(), -1, {}});

  const int passes = 3 + (titles.CountNoNr() > 0 ? 1 : 0) + (titles.CountDbl() > 0 ? 1 : 0);
  if (OnProgressInit) OnProgressInit((passes + 50) * n - 1);

  if (!ReadTitleParcels(titles, m)) return true;

  if (!WriteTableRows(titles, m)) return true;
  m.Totals = CalcTotals(m.Rows, FOpt.NrZecSup);
  const size_t h7 = m.Tree.size(), h8 = h7 + 1, h9 = h7 + 2, h10 = h7 + 3;
  m.Tree.push_back({Head(kHead7, titles.CountNoNr()), -1, {}});
  m.Tree.push_back({Head(kHead8, 0), -1, {}});
  m.Tree.push_back({kHead9, -1, {{kHead9a, -1, {}}, {kHead9b, -1, {}}, {kHead9c, -1, {}}}});
  m.Tree.push_back({kHead10, -1, {}});

  if (titles.CountNoNr() > 0 && !FindTitlesWithoutNumber(titles, m, h7)) return true;
  if (titles.CountDbl() > 0 && !FindTitlesSharingNumber(titles, m, h8)) return true;
  if (!FindSameParcels(titles, m, h9)) return true;
  if (!FindAreaDifferences(titles, m, h10)) return true;
  m.Tree[h10].Text = Head(kHead10, m.CountD);
  SortRapChildren(&m.Tree[h10]);
  EndRapTP(&m);
  return true;
}

// ------------------------------------------------------------ blanks

bool HasSuperfluousBlanks(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar sp = QLatin1Char(' ');
  if (text.front() != sp && text.back() != sp) return false;
  for (QChar c : text)
    if (c != sp) return true;
  return false;
}

bool BuildBlanksReport(TRapSource* source, TBlanksReport* report, const std::function<void()>& processEvents,
                       bool* continueExec) {
  if (!source || !source->Connected() || !report) return false;
  bool localFlag = true;
  bool& go = continueExec ? *continueExec : localFlag;
  go = true;
  TBlanksReport& r = *report;
  r = TBlanksReport{};
  const QString path = source->FilePath();
  r.Caption = QStringLiteral("Raport spaţii goale inutile [") + path + QLatin1Char(']');
  if (processEvents) processEvents();
  const QString head = QStringLiteral("SPAŢII GOALE INTRODUSE INUTIL:");
  r.Tree.push_back({QStringLiteral("VERIFICARE SPAŢII GOALE"), -1, {}});
  r.Tree.push_back({QStringLiteral("     Fisier: „") + path + QStringLiteral("”"), -1, {}});
  r.Tree.push_back({QString(), -1, {}});
  r.Tree.push_back({head, -1, {}});
  TRapNode& h = r.Tree.back();
  auto add = [&](const QString& msg, const QString& text, const QString& id, const QString& table) {
    h.Children.push_back({FillMsgArgs(msg, {text, id, table}, false), 0, {}});
    ++r.Count;
    if (r.Count % 20 == 0) h.Text = head + QStringLiteral(" [") + QString::number(r.Count) + QLatin1Char(']');
  };
  auto finish = [&] {
    r.Counter = QLatin1Char('(') + QString::number(r.Count) + QLatin1Char(')');
    if (!go) {
      r.Stopped = true;
      r.Tree.clear();
      r.Counter.clear();
    }
    go = false;
    return true;
  };
  auto fail = [&](const QString& table) {
    r.Error = table + QStringLiteral(": ") + source->LastError();
    return finish();
  };
  if (!go) return finish();

  QStringList a, b, c, d;
  if (!source->GetAllLocalities(&a, &b)) return fail(QStringLiteral("Locality"));
  for (int i = 0; i < b.size(); ++i)
    if (HasSuperfluousBlanks(b[i]))
      add(QStringLiteral("Localitatea cu numele: „...” al localităţii cu identificatorul „...” din tabelul „...” "
                         "conţine spaţii."),
          b[i], a.value(i), QStringLiteral("Locality"));
  if (!source->GetAllNumberTitles(&a, &b)) return fail(QStringLiteral("Titluri_L18"));
  for (int i = 0; i < b.size(); ++i)
    if (HasSuperfluousBlanks(b[i]))
      add(QStringLiteral("Titlul cu numărul: „...” al titlului cu identificatorul „...” din tabelul „...” conţine "
                         "spaţii."),
          b[i], a.value(i), QStringLiteral("Titluri_L18"));
  if (!source->GetAllParcelsTexts(&a, &b, &c, &d)) return fail(QStringLiteral("Parcel"));
  const QString parcel = QStringLiteral("Parcel");
  for (int i = 0; i < a.size(); ++i) {
    if (HasSuperfluousBlanks(b.value(i)))
      add(QStringLiteral("Numărul cadastral: „...” al parcelei cu identificatorul „...” din tabelul „...” conţine "
                         "spaţii."),
          b[i], a[i], parcel);
    if (HasSuperfluousBlanks(c.value(i)))
      add(QStringLiteral("Numărul de tarla: „...” al parcelei cu identificatorul „...” din tabelul „...” conţine "
                         "spaţii."),
          c[i], a[i], parcel);
    if (HasSuperfluousBlanks(d.value(i)))
      add(QStringLiteral("Numărul parcelei: „...” al parcelei cu identificatorul „...” din tabelul „...” conţine "
                         "spaţii."),
          d[i], a[i], parcel);
  }
  if (!source->GetAllOwnersTexts(&a, &b, &c)) return fail(QStringLiteral("Owner"));
  const QString owner = QStringLiteral("Owner");
  for (int i = 0; i < a.size(); ++i) {
    if (HasSuperfluousBlanks(b.value(i)))
      add(QStringLiteral("Prenumele: „...” al persoanei cu identificatorul „...” din tabelul „...” conţine spaţii."),
          b[i], a[i], owner);
    else if (HasSuperfluousBlanks(c.value(i)))
      add(QStringLiteral("Numele: „...” al persoanei cu identificatorul „...” din tabelul „...” conţine spaţii."),
          c[i], a[i], owner);
  }
  h.Text = head + QStringLiteral(" [") + QString::number(r.Count) + QLatin1Char(']');
  SortRapChildren(&h);
  return finish();
}

}  // namespace plovit::cadastre

namespace plovit::cadastre {

namespace {

QByteArray Utf16LeWithBom(const QString& text) {
  QByteArray out("\xFF\xFE", 2);
  out.reserve(2 + text.size() * 2);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
  }
  return out;
}

void TreeLines(const std::vector<TRapNode>& nodes, int level, QString* out) {
  for (const TRapNode& n : nodes) {
    *out += QString(level, QLatin1Char('\t')) + n.Text + QStringLiteral("\r\n");
    TreeLines(n.Children, level + 1, out);
  }
}

}  // namespace

QByteArray RapTableCsvBytes(const std::vector<QStringList>& rows, QChar chCsv) {
  QString text;
  for (const QStringList& r : rows) {
    TStringsArray fields;
    for (int c = 1; c < kRapTPCols; ++c) fields.push_back(r.value(c));
    text += JoinCsvFields(chCsv, fields) + QStringLiteral("\r\n");
  }
  return Utf16LeWithBom(text);
}

TSaveResult SaveRapTableCsv(const QString& path, const std::vector<QStringList>& rows, QChar chCsv) {
  return SaveFileSafely(path, RapTableCsvBytes(rows, chCsv));
}

QByteArray RapTreeTextBytes(const std::vector<TRapNode>& tree) {
  QString text;
  TreeLines(tree, 0, &text);
  return Utf16LeWithBom(text);
}

TSaveResult SaveRapTreeText(const QString& path, const std::vector<TRapNode>& tree) {
  return SaveFileSafely(path, RapTreeTextBytes(tree));
}

}  // namespace plovit::cadastre
