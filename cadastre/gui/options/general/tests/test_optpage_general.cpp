// The pages "General", "Format texte" and "Numere poştale": each record loaded
// and saved back, the pages' defaults, the enabling rules, the area notices
// with their silencing in "ShowMsg", the postal-number tag and block file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "CommonTexts.h"
#include "EditReal.h"
#include "GridCooFiles.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PageGeneral.h"
#include "PagesTest.h"
#include "PlovitTest.h"
#include "SpinEditReal.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;
using namespace plovit::cadastre::gui;

namespace {


// Records the notices asked and answers as told.
struct NoticeLog {
  QList<int> asked;
  bool ok = false, silence = false;
  NoticeLog() {
    SetAskNotice([this](int nr, const QString& text, bool* s) {
      EXPECT_FALSE(text.isEmpty());
      asked << nr;
      *s = silence;
      return ok;
    });
  }
  ~NoticeLog() {
    SetAskNotice([](int, const QString&, bool*) { return false; });
  }
};

// The general fields of a record, every one off the page's default.
cadastre::TGenValueOptVUD GeneralOffDefaults() {
  cadastre::TGenValueOptVUD o;
  o.MutaMouse = false;
  o.OpenDirSaved = false;
  o.AccGridTab = true;
  o.NoDecArea = 3;
  o.NoDecUI = 4;
  o.NoDecConstr = 0;
  o.SpMemHist = 100;
  o.CulBkgDraw = 0x00336699;
  o.FontHbDr = QStringLiteral("ROMANS;ROMANS.SHX");
  o.HtxtHbDr = 12.3456;
  o.WtxtHbDr = 0.85;
  o.ProcMaxRedSup = 7.25;
  o.ProcMaxMajSup = 0;
  o.DminPct = 30.5;
  o.ImpFixCoo = false;
  o.FiltruAutCGxml = false;  // the buttons disabled
  o.FiltruNrActCGxml = false;
  o.VerDateExporXml = false;
  o.ProcIntvSup = 12;
  o.ChAdr = QStringLiteral(";");
  o.ChEnum = QStringLiteral("/");
  o.ChsFinEnum = QStringLiteral("și încă");
  o.ChPrenume = QStringLiteral("-");
  o.ChMarc = QStringLiteral("»");  // typed, not an item
  o.AddAdrExtrav = false;
  o.AddAdrIntrav = false;
  o.AutoCodPost = false;  // PersCodPostNec disabled, still stored
  o.PersCodPostNec = true;
  o.AddAdrTarPar = false;  // both category boxes disabled
  o.AddCategFolCP = true;
  o.AddCategFolSC = false;
  o.NumePersTFT = cadastre::tftNone;
  o.NumeStrTFT = cadastre::tftUpcase;
  return o;
}

QString ReadShowMsg(const QString& file) {
  if (!test::HaveTool(QStringLiteral("python3"))) {
    ADD_FAILURE() << "python3 is needed to read the options file";
    return {};
  }
  const auto r = test::Run("python3", {QStringLiteral("-c"),
                                       QStringLiteral("import configparser,sys\n"
                                                      "c=configparser.ConfigParser()\n"
                                                      "c.optionxform=str\n"
                                                      "c.read(sys.argv[1],encoding='utf-16')\n"
                                                      "print(dict(c['ShowMsg']) if c.has_section('ShowMsg') else {})"),
                                       file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();

}

}  // namespace

TEST(OptPageGeneral, DefaultsAndARecordOffThemComeBackEqual) {
  NoticeLog log;  // Cancel to every notice the loading raises
  TOptPageGeneral page;
  TOptPageFormatTexte texte;
  cadastre::TGenValueOptVUD d;
  page.Save(d);
  texte.Save(d);
  EXPECT_TRUE(d.MutaMouse && d.OpenDirSaved && !d.AccGridTab && d.ImpFixCoo && d.FiltruAutCGxml &&
              d.FiltruNrActCGxml && d.VerDateExporXml);
  EXPECT_EQ(d.NoDecArea, 0);
  EXPECT_EQ(d.NoDecUI, 1);
  EXPECT_EQ(d.NoDecConstr, 1);
  EXPECT_EQ(d.SpMemHist, 2048);
  EXPECT_EQ(d.CulBkgDraw, 0u);
  EXPECT_EQ(d.FontHbDr, QStringLiteral("ARIAL ITALIC;ARIALI.TTF"));
  EXPECT_EQ(d.HtxtHbDr, 2);
  EXPECT_EQ(d.WtxtHbDr, 1);
  EXPECT_EQ(d.ProcMaxRedSup, 5);
  EXPECT_EQ(d.ProcMaxMajSup, 2);
  EXPECT_EQ(d.DminPct, 1);
  EXPECT_EQ(d.ProcIntvSup, 50);
  EXPECT_EQ(d.ChAdr, QStringLiteral(" "));
  EXPECT_EQ(d.ChEnum, QStringLiteral(","));
  EXPECT_EQ(d.ChsFinEnum, QStringLiteral("şi"));
  EXPECT_EQ(d.ChPrenume, QString());
  EXPECT_EQ(d.ChMarc, QStringLiteral("–"));
  EXPECT_TRUE(d.AddAdrExtrav && d.AddAdrIntrav && d.AutoCodPost && d.AddAdrTarPar && !d.AddCategFolCP &&
              d.AddCategFolSC && !d.PersCodPostNec);
  EXPECT_EQ(d.NumePersTFT, int(cadastre::tftTitle));
  EXPECT_EQ(d.NumeStrTFT, int(cadastre::tftTitle));
  EXPECT_FALSE(page.ResetMsg());
  EXPECT_TRUE(log.asked.isEmpty());  // the design values raise no notice

  const cadastre::TGenValueOptVUD off = GeneralOffDefaults();
  page.Load(off);
  texte.Load(off);
  cadastre::TGenValueOptVUD back;
  page.Save(back);
  texte.Save(back);
  EXPECT_EQ(back, off);
  EXPECT_FALSE(Ctl<QCheckBox>(&texte, "CheckBoxPersCodPostNec")->isEnabled());
  EXPECT_FALSE(Ctl<QCheckBox>(&texte, "CheckBoxAddCategFolCP")->isEnabled());
}

TEST(OptPageGeneral, EnablingRulesKeepTheTicksOfDisabledBoxes) {
  struct Row {
    const char* box;
    std::vector<const char*> follow;
  };
  const Row rows[] = {{"CheckBoxAutoCodPost", {"CheckBoxPersCodPostNec"}},
                      {"CheckBoxAddAdrTarPar", {"CheckBoxAddCategFolCP", "CheckBoxAddCategFolSC"}}};
  TOptPageFormatTexte page;
  for (const Row& r : rows) {
    for (bool on : {false, true}) {
      Ctl<QCheckBox>(&page, r.box)->setChecked(on);
      for (const char* f : r.follow) EXPECT_EQ(Ctl<QCheckBox>(&page, f)->isEnabled(), on) << r.box << " " << f;
    }
  }
  Ctl<QCheckBox>(&page, "CheckBoxPersCodPostNec")->setChecked(true);
  Ctl<QCheckBox>(&page, "CheckBoxAutoCodPost")->setChecked(false);
  cadastre::TGenValueOptVUD o;
  page.Save(o);
  EXPECT_TRUE(o.PersCodPostNec);
}

TEST(OptPageGeneral, FilterButtonsWaitForTheirEditors) {
  TOptPageGeneral page;
  auto* aut = Ctl<QPushButton>(&page, "ButtonEditFiltruAutCGxml");
  auto* nr = Ctl<QPushButton>(&page, "ButtonEditFiltruNrActCGxml");
  EXPECT_FALSE(aut->isEnabled());
  EXPECT_FALSE(nr->isEnabled());
  int opened = 0;
  RegisterOptEditor(QStringLiteral("aut"), [&](QWidget*) { ++opened; });
  page.CheckBoxFiltruAutCGxmlClick();
  EXPECT_TRUE(aut->isEnabled());
  EXPECT_FALSE(nr->isEnabled());
  aut->click();
  EXPECT_EQ(opened, 1);
  Ctl<QCheckBox>(&page, "CheckBoxFiltruAutCGxml")->setChecked(false);
  EXPECT_FALSE(aut->isEnabled());
  RegisterOptEditor(QStringLiteral("aut"), nullptr);
}

TEST(OptPageGeneral, FilterEditorsAndTheBlockDialogCloseTheFindWindowFirst) {
  TXStringGrid grid;
  TOptPageGeneral general;
  TOptPageNrPost nrPost;
  bool findShown = true;
  const auto open = [&](QWidget*) { findShown = coordtables::CloseFindDialog(); };
  RegisterOptEditor(QStringLiteral("aut"), open);
  RegisterOptEditor(QStringLiteral("nract"), open);
  general.CheckBoxFiltruAutCGxmlClick();
  general.CheckBoxFiltruNrActCGxmlClick();
  nrPost.OpenFileDialog = [&](const QString&, const QString&, const QString&, const QString&) {
    findShown = coordtables::CloseFindDialog();
    return QString();
  };
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"aut", [&] { Ctl<QPushButton>(&general, "ButtonEditFiltruAutCGxml")->click(); }},
      {"nract", [&] { Ctl<QPushButton>(&general, "ButtonEditFiltruNrActCGxml")->click(); }},
      {"block", [&] { nrPost.ButtonedEditBlkNrPostRightButtonClick(); }},
  };
  for (const auto& [name, act] : actions) {
    coordtables::ShowGridFindDialog(&grid);
    findShown = true;
    act();
    EXPECT_FALSE(findShown) << name;
  }
  coordtables::CloseFindDialog();
  RegisterOptEditor(QStringLiteral("aut"), nullptr);
  RegisterOptEditor(QStringLiteral("nract"), nullptr);
}

TEST(OptPageGeneral, AreaNoticesArePendingUntilOkAndSilencedIntoShowMsg) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("VUD.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("[VUD options]\r\nVersion=1\r\n");
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  NoticeLog log;
  OptAreaNotices() = {};
  TOptPageGeneral page;
  page.SetOptFile(ini);
  QList<int> minDec;
  page.OnMinAreaDecimals = [&](int d) { minDec << d; };
  auto* zec = Ctl<QSpinBox>(&page, "SpinEditUMNrZecSupr");
  auto* mem = Ctl<QSpinBox>(&page, "SpinEditSpMemHist");

  mem->setValue(100);  // decimals 0: nothing to say
  EXPECT_TRUE(log.asked.isEmpty());
  zec->setValue(2);  // Cancel: still pending
  mem->setValue(200);  // the undo memory asks the area notice too
  EXPECT_EQ(log.asked, (QList<int>{901, 901}));
  EXPECT_TRUE(OptAreaNotices().ShowMsgZec);
  EXPECT_EQ(minDec.last(), 3);
  log.ok = true;  // OK, box unticked: hidden for the process only
  zec->setValue(3);
  EXPECT_FALSE(OptAreaNotices().ShowMsgZec);
  zec->setValue(4);
  EXPECT_EQ(log.asked.size(), 3);
  EXPECT_FALSE(TIniFis(ini, true).SectionExists(QStringLiteral("ShowMsg")));

  struct Row {
    const char* edit;
    double value;
    int asked;  // 0: none
  };
  const Row rows[] = {{"SpinEditRealProcMaxRedSup", 5.0005, 0}, {"SpinEditRealProcMaxRedSup", 5.01, 911},
                      {"SpinEditRealProcMaxMajSup", 2, 0}, {"SpinEditRealProcMaxMajSup", 2.5, 912}};
  log.silence = true;
  for (const Row& r : rows) {
    log.asked.clear();
    // The edit keeps two decimals: set the text as typed.
    Ctl<TSpinEditReal>(&page, r.edit)->setText(QString::number(r.value, 'f', 4));
    EXPECT_EQ(log.asked, r.asked ? QList<int>{r.asked} : QList<int>{}) << r.edit << " " << r.value;
  }
  EXPECT_FALSE(OptAreaNotices().ShowMsgProcMaxRedSup);
  EXPECT_FALSE(OptAreaNotices().ShowMsgProcMaxMajSup);
  EXPECT_EQ(ReadShowMsg(ini), QStringLiteral("{'ShowMsgProcMaxRedSup': '0', 'ShowMsgProcMaxMajSup': '0'}"));
  OptAreaNotices() = {};
}

TEST(OptPageNrPost, DefaultsAreInitAndARecordOffThemComesBackEqual) {
  TOptPageNrPost page;
  cadastre::TOptNrPost s;
  s.NoText = QStringLiteral("x");
  page.SaveOptNrPost(s);
  EXPECT_EQ(s, cadastre::TOptNrPost());

  cadastre::TOptNrPost o;
  o.TipPoz = 2;  // the distance to the limit disabled, still saved
  o.ProcDistEti = 37.5;
  o.DistLim = 8.4;
  o.BlkNrPost = QStringLiteral("blocuri/NP ţ.dwg");
  o.AtribNrPost = QStringLiteral("NRP");
  o.LngMaxAtr = 12.5;
  o.NoText = QStringLiteral(" F.N. ");  // texts as they stand
  o.CsvTFT = cadastre::tftUpcase;
  o.CsvNrZec = 3;
  o.ChCsv = QStringLiteral(";");
  o.AddDenCol = false;
  page.LoadOptNrPost(o);
  page.SaveOptNrPost(s);
  EXPECT_EQ(s, o);
}

TEST(OptPageNrPost, PlacementEnablesItsDistanceEdits) {
  TOptPageNrPost page;
  auto* proc = Ctl<TEditReal>(&page, "EditRealProcDistEtiNrPost");
  auto* dist = Ctl<TEditReal>(&page, "EditRealDistLimNrPost");
  for (int i = 0; i <= 6; ++i) {
    cadastre::TOptNrPost o;
    o.TipPoz = i;
    page.LoadOptNrPost(o);
    EXPECT_EQ(proc->isEnabled(), i >= 1 && i <= 4) << i;
    EXPECT_EQ(dist->isEnabled(), i >= 5) << i;
    for (QLabel* l : page.LabelsOf(dist)) EXPECT_EQ(l->isEnabled(), i >= 5) << i;
  }
  Ctl<QRadioButton>(&page, "RadioTipPozNrPost3")->click();
  EXPECT_TRUE(proc->isEnabled());
  EXPECT_FALSE(dist->isEnabled());
}

TEST(OptPageNrPost, AttributeTagAndBlockFileAsStored) {
  const std::pair<QString, QString> tags[] = {{QString(), QStringLiteral("NRPOST")},
                                              {QStringLiteral("   "), QStringLiteral("NRPOST")},
                                              {QStringLiteral(" A,B;C "), QStringLiteral("A_B_C")},
                                              {QStringLiteral("NR"), QStringLiteral("NR")}};
  TOptPageNrPost page;
  for (const auto& [typed, left] : tags) {
    Ctl<QLineEdit>(&page, "EditAtribNrPost")->setText(typed);
    page.EditAtribNrPostExit();
    EXPECT_EQ(Ctl<QLineEdit>(&page, "EditAtribNrPost")->text(), left) << typed.toStdString();
  }

  QTemporaryDir prog;
  ASSERT_TRUE(QDir(prog.path()).mkpath(QStringLiteral("blk")));
  for (const char* f : {"NrPost.dwg", "blk/B.dwg"}) {
    QFile file(prog.filePath(QString::fromLatin1(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  qputenv("PLOVIT_HOME", prog.path().toLocal8Bit());
  QString askedDir, askedFile, answer;
  page.OpenFileDialog = [&](const QString&, const QString& d, const QString& f, const QString&) {
    askedDir = d;
    askedFile = f;
    return answer;
  };
  QTemporaryDir elsewhere;
  const std::pair<QString, QString> picks[] = {
      {prog.filePath(QStringLiteral("NrPost.dwg")), QStringLiteral("NrPost.dwg")},
      {prog.filePath(QStringLiteral("blk/B.dwg")), QStringLiteral("blk/B.dwg")},
      {elsewhere.filePath(QStringLiteral("C.dwg")), elsewhere.filePath(QStringLiteral("C.dwg"))},
  };
  auto* edit = Ctl<QLineEdit>(&page, "ButtonedEditBlkNrPost");
  edit->setText(QStringLiteral("NrPost.dwg"));
  for (const auto& [chosen, stored] : picks) {
    answer = chosen;
    page.ButtonedEditBlkNrPostRightButtonClick();
    EXPECT_EQ(edit->text(), stored);
  }
  // The stored relative name opens the dialog in its folder inside the program folder.
  edit->setText(QStringLiteral("blk/B.dwg"));
  answer.clear();  // Cancel leaves the edit
  page.ButtonedEditBlkNrPostRightButtonClick();
  EXPECT_EQ(QDir(askedDir).canonicalPath(), QDir(prog.filePath(QStringLiteral("blk"))).canonicalPath());
  EXPECT_EQ(askedFile, QStringLiteral("B.dwg"));
  EXPECT_EQ(edit->text(), QStringLiteral("blk/B.dwg"));
  qunsetenv("PLOVIT_HOME");
}

TEST(OptPageNrPost, BlockDialogTakesTheLanguageFilesDrawingFilter) {
  const frame::TCommonTexts kept = frame::CommonTexts();
  TOptPageNrPost page;
  QString asked;
  page.OpenFileDialog = [&](const QString&, const QString&, const QString&, const QString& filter) {
    asked = filter;
    return QString();
  };
  const std::pair<const char*, QString> cases[] = {
      {nullptr, QString::fromUtf8("Fişiere desen (*.dwg)")},
      {"Plovit-english.lng", QStringLiteral("Drawing files (*.dwg)")},
      {"Plovit-romana.lng", QString::fromUtf8("Fişiere desen (*.dwg)")},
  };
  for (const auto& [file, filter] : cases) {
    if (file) {
      const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(file);
      ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
      frame::LangFile().LoadLangFromFile(path);
      frame::LoadCommonLangTexts();
    }
    page.ButtonedEditBlkNrPostRightButtonClick();
    EXPECT_EQ(asked, filter) << (file ? file : "no language file");
  }
  frame::LangFile() = frame::TLangFile();
  frame::CommonTexts() = kept;
}

TEST(OptPageNrPost, CsvDecimalsRunTheAreaNoticeThroughTheFrame) {
  NoticeLog log;
  OptAreaNotices() = {};
  TOptPageGeneral general;
  TOptPageNrPost page;
  page.OnCsvNrZecChange = [&] { general.SpinEditUMNrZecSuprChange(); };
  Ctl<QSpinBox>(&page, "SpinEditNrZecNrPostCsv")->setValue(2);
  EXPECT_TRUE(log.asked.isEmpty());  // area decimals 0
  Ctl<QSpinBox>(&general, "SpinEditUMNrZecSupr")->setValue(1);
  Ctl<QSpinBox>(&page, "SpinEditNrZecNrPostCsv")->setValue(3);
  EXPECT_EQ(log.asked, (QList<int>{901, 901}));
  OptAreaNotices() = {};
}
