// Shared pieces of the multiple-cadastre editor's tests: a message sink that
// answers the questions from a queue, and a fixture with the editor over an
// in-memory table and its files in a temporary folder.
#pragma once

#include "EditingNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "GenCMEditor.h"
#include "GenCMSync.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing::cmtest {

// Records every message; answers the questions in order (No when the queue is empty).
class TCMSink : public TMsgSink {
 public:
  QStringList errors, questions;
  std::deque<int> answers;
  std::function<void()> onQuestion;  // called as each question is asked
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    if (onQuestion) onQuestion();
    if (answers.empty()) return mrNo;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { errors << t; }
  // The questions with a box that silences them: told No, the box unticked.
  QStringList conts;
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    conts << t;
    checked = false;
    return mrNo;
  }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { errors << t; }
  void Sleep(int) override {}
};

class CMFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window reads its options file into the program-wide options (and
    // the text rules they set) when it is made; each case starts from the
    // options and rules the one before found, as a program starts.
    savedOptions = GenValueOptVUD;
    ASSERT_TRUE(tmp.isValid());
    SetMsgSink(&sink);
    ProcessRunning = false;
    files.iniFile = Path(QStringLiteral("Plovit.ini"));
    files.optFile = Path(QStringLiteral("VUD.ini"));
    files.exchFile = Path(QStringLiteral("Plovit.$$$"));
  }
  void TearDown() override {
    editor.reset();
    ProcessRunning = false;
    SetMsgSink(nullptr);
    GenValueOptVUD = savedOptions;
    ResetVudGlobals();
  }
  QString Path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
  TCMEditor& Editor() {
    if (!editor) {
      editor = std::make_unique<TCMEditor>(files, doc);
      editor->CaptionChanged = [this](const QString& c) { caption = c; };
      editor->ShowHint = [this](const QString& h) { hints << h; };
    }
    return *editor;
  }

  TGenValueOptVUD savedOptions;
  QTemporaryDir tmp;
  TCMSink sink;
  TCMEditorFiles files;
  // The work the editor opens and saves, as the window's: a header and one
  // empty row.
  TWorkDocument doc{TWorkKind::MultiCad};
  TMemRowStore& rows = [this]() -> TMemRowStore& {
    doc.Rows().SetRowCount(2);
    return doc.Rows();
  }();
  std::unique_ptr<TCMEditor> editor;
  QString caption;
  QStringList hints;
};

// A fixture's rows as an open leaves them, so that the work saved opens
// unmodified: every description rebuilt from its cells, the persons in the
// name form of the options.
inline void RowsAsOpened(TWorkRowStore& rows) {
  UpdateDescAllRowsCM(rows, {}, false);
  NormalizePersColCM(rows, true);
}

// The editor's window reads its options file when it is made: the options a
// test set in GenValueOptVUD go into that file first. The option records are
// written whole; of the direct keys, those the test already wrote into the
// file stay as they are, and the cleared record's empty texts and undo
// history of 0 are left to the keys' defaults (no one saves those).
inline void WriteOptionsForForm(const QString& optFile) {
  const TGenValueOptVUD& o = GenValueOptVUD;
  QString why;
  ASSERT_TRUE(SaveOptVUDRecords(optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  TIniFis ini(optFile, false);
  ASSERT_FALSE(ini.MemoryOnly());
  const QString vud = QStringLiteral("VUD options");
  o.PersAut.WriteToIniFile(&ini, vud);
  const auto keep = [&](const char* key) { return ini.ValueExists(vud, QLatin1String(key)); };
  const auto i = [&](const char* k, int v) { if (!keep(k)) ini.WriteInteger(vud, QLatin1String(k), v); };
  const auto b = [&](const char* k, bool v) { if (!keep(k)) ini.WriteBool(vud, QLatin1String(k), v); };
  const auto x = [&](const char* k, double v) { if (!keep(k)) ini.WriteExtended(vud, QLatin1String(k), v); };
  const auto t = [&](const char* k, const QString& v) {
    if (!keep(k) && !v.isEmpty()) ini.WriteString(vud, QLatin1String(k), v);
  };
  const auto q = [&](const char* k, const QString& v) { if (!keep(k)) ini.WriteStringGhili(vud, QLatin1String(k), v); };
  i("NoZecArea", o.NoDecArea);
  i("NoZecConstr", o.NoDecConstr);
  i("NoZecUI", o.NoDecUI);
  b("ImpFixCoo", o.ImpFixCoo);
  x("DminPct", o.DminPct);
  x("ProcMaxRedSup", o.ProcMaxRedSup);
  x("ProcMaxMajSup", o.ProcMaxMajSup);
  x("ProcIntvSup", o.ProcIntvSup);
  t("FontHbDr", o.FontHbDr);
  x("HtxtHbDr", o.HtxtHbDr);
  x("WtxtHbDr", o.WtxtHbDr);
  q("ChAdr", o.ChAdr);
  q("ChEnum", o.ChEnum);
  q("ChsFinEnum", o.ChsFinEnum);
  q("ChPrenume", o.ChPrenume);
  q("ChMarc", o.ChMarc);
  i("NumePersTFT", o.NumePersTFT);
  i("NumeStrTFT", o.NumeStrTFT);
  i("CulBkgDraw", int(o.CulBkgDraw));
  b("MutaMouse", o.MutaMouse);
  b("AccGridTab", o.AccGridTab);
  b("AddAdrTarPar", o.AddAdrTarPar);
  b("AddCategFolCP", o.AddCategFolCP);
  b("AddCategFolSC", o.AddCategFolSC);
  b("AddAdrExtrav", o.AddAdrExtrav);
  b("AddAdrIntrav", o.AddAdrIntrav);
  b("AutoCodPost", o.AutoCodPost);
  b("PersCodPostNec", o.PersCodPostNec);
  b("OpenDirSaved", o.OpenDirSaved);
  b("VerDateExporXml", o.VerDateExporXml);
  b("FiltruAutCGxml", o.FiltruAutCGxml);
  b("FiltruNrActCGxml", o.FiltruNrActCGxml);
  if (o.SpMemHist != 0) i("SpMemHist", o.SpMemHist);
  b("ConfirmScriePestePP", o.ConfirmScriePestePP);
  b("SaveFileBakCP", o.SaveFileBakCP);
  b("ComplSave", o.ComplSaveCP);
  b("ConfirmScriePeste", o.ConfirmScriePesteCP);
  b("SaveFisGenProg", o.SaveFisGenProgCP);
  b("OpenPdfDocFin", o.OpenPdfDocFinCP);
  b("SignPAD", o.SignPADCP);
  b("SignDocFin", o.SignDocFinCP);
  t("FisDocFin", o.FisDocFinCP);
  t("AccScPAD", o.AccScPAD);
  t("AccScPlnsRel", o.AccScPlnsRel);
  ASSERT_TRUE(ini.UpdateFile());
  ini.SetOnlyRead(true);
}

// The localities the exchange kit's works name, written to path and loaded
// as the SIRUTA register (ResetVocabRegisters() undoes it).
inline bool LoadKitSiruta(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("\xEF\xBB\xBF"
          "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
          "10;1;40;Cluj;12;;\n"
          "200;10;3;Flore\xC5\x9Fti;12;Cluj-Napoca;2\n"
          "202;200;23;Luna de Sus;12;;\n");
  f.close();
  ResetVocabRegisters();
  return ObjSiruta().LoadFromFile(path, u';');
}

// One property's description as column 10 holds it: its land and, with
// building, one building numbered 1.
inline QString OnePropertyDesc(bool building) {
  TImobile list;
  auto* im = new TImobil;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im->Parcele.Add(land);
  if (building) {
    auto* c = new TParcela;
    c->FNumar = 1;
    im->Parcele.Add(c);
  }
  list.Add(im);
  return list.SaveToCsvString(u',');
}

// Works 1 and 2 in rows 1 and 2 of fresh (a table of three rows), each with
// desc in column 10 and a square outline of its own ("P" points from 4 and 8).
inline void FillTwoWorks(TMemRowStore& fresh, const QString& desc) {
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(2, r, QString::number(r));
    fresh.SetCell(10, r, desc);
    fresh.SetOutline(r, wftest::Square(500000 + r * 50, 600000, 10, QStringLiteral("P"), r * 4));
  }
}

}  // namespace plovit::cadastre::editing::cmtest

// The windows' tests reach these helpers under their own namespace.
namespace plovit::cadastre::gui::cmtest {
using namespace plovit::cadastre::editing::cmtest;
}  // namespace plovit::cadastre::gui::cmtest
