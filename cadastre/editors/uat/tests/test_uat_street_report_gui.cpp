// The UAT editor under a real X server with a window manager: the street and
// postal-number report is started as a user does, from the arrow of the
// "Mesaje" button and the menu's entry (xdotool), over two sector files of a
// village whose street has number 5 twice. The finished report shows in the
// check window docked at its default place and size: the title, the street
// with "5*" on both lines, the warning, the indicators and the time line;
// no control of the window is cut. The pictures at scales 1 and 1.5 (96 and
// 144 DPI) (the report's end and its start) are kept in uat-shots/ of the build for a person to look at. The
// test program runs itself as the probe (PLOVIT_UAT_STREETS_PROBE names the
// folder).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "../../../workfiles/tests/WorkTestKit.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "FrmRozIRI.h"
#include "RozIRIDock.h"
#include "GenUATRules.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SirutaVUD.h"
#include "WindowManagerRun.h"
#include "WindowProbe.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

namespace probe = plovit::test::probe;

// Messages the report would show in a box, printed instead (a box would
// wait for a key the probe does not send).
struct TPrintSink : TMsgSink {
  void ShowErrMsg(const QString& text, bool, bool, bool) override { std::printf("MSG %s\n", qPrintable(text)); }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    std::printf("ASK %s\n", qPrintable(text));
    return mrNo;
  }
  void ShowAtentMsg(const QString& text, bool, bool) override { std::printf("MSG %s\n", qPrintable(text)); }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { std::printf("MSG %s\n", qPrintable(text)); }
};

struct TProp {
  const char* id;
  double x, y, w, h;
  const char* categ;
  const char* number;
  std::vector<std::pair<double, double>> ring = {};  // the outline when not the rectangle
};

// A sector file of village 201 whose properties are on "Str. Principală".
void SectorFile(const QString& path, const QString& sect, const std::vector<TProp>& props) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, int(props.size()) + 1);
  const QString street = QString::fromUtf8("Principală");
  for (int r = 1; r <= int(props.size()); ++r) {
    const TProp& p = props[size_t(r - 1)];
    auto land = std::make_unique<TParcela>();
    std::vector<std::pair<double, double>> ring = p.ring;
    if (ring.empty()) ring = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
    for (size_t i = 0; i < ring.size(); ++i) {
      TParcPoint pt;
      pt.SetNoPt(QString::fromLatin1(p.id) + QString::number(i + 1));
      pt.X = 500000 + ring[i].first, pt.Y = 600000 + ring[i].second;
      land->AddPoint(pt);
    }
    rows.SetOutline(r, [&] {
      auto copy = std::make_unique<TParcela>();
      copy->CopyFrom(land.get());
      return copy;
    }());
    land->SetIsTeren(true);
    TSubParcela sp;
    sp.CategFol = QString::fromLatin1(p.categ);
    sp.Smas = p.w * p.h;
    land->SubParceleList.Add(sp);
    TImobil im;
    im.Parcele.Add(land.release());
    im.FAddress.SetAddressSiruta(201);
    im.FAddress.SetStreet(13, street);
    im.FAddress.PostalNumber = QString::fromLatin1(p.number);
    rows.SetCell(wcIdTeren, r, QString::fromLatin1(p.id));
    rows.SetCell(wcStrada, r, street);
    rows.SetCell(wcNrPostal, r, im.FAddress.PostalNumber);
    rows.SetCell(wcImobil, r, im.SaveToCsvString(ChCsvGrid));
  }
  w.Rows().TakeRows(rows);
  w.Info().SectNr = sect;
  w.Info().Siruta = 200;
  w.Info().DestTerenType = 1;
  TFileHandle h;
  if (!w.SaveToXmlFile(path, false, false, h)) std::printf("NOT WRITTEN %s\n", qPrintable(path));
  ReleaseFileLock(h);
}

void PrintItems(QTreeWidgetItem* it, int depth) {
  std::printf("LINE %s%s\n", qPrintable(QString(depth * 2, u' ')), qPrintable(it->text(0)));
  for (int i = 0; i < it->childCount(); ++i) PrintItems(it->child(i), depth + 1);
}

TEST(UATStreetReportXvfb, Probe) {
  const QString dir = qEnvironmentVariable("PLOVIT_UAT_STREETS_PROBE");
  if (dir.isEmpty()) GTEST_SKIP() << "run as the probe of UATStreetReportXvfb.FinishedReportInTheDockedWindow";
  TPrintSink sink;
  SetMsgSink(&sink);
  {
    QFile f(dir + "/Siruta.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
  }
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(dir + "/Siruta.csv"));
  // The road along y 0..10 with the yards' corners on its edge, the yards
  // north of it and one yard away from it; number 5 in both files.
  SectorFile(dir + "/s1.SCxml", "1",
             {{"R1", 0, 0, 100, 10, "DR", "", {{0, 0}, {100, 0}, {100, 10}, {60, 10}, {40, 10}, {20, 10}, {0, 10}}},
              {"A", 0, 10, 20, 20, "CC", "5"},
              {"B", 40, 10, 20, 20, "CC", "7"},
              {"G", 300, 300, 20, 20, "CC", "9"}});
  SectorFile(dir + "/s2.SCxml", "2", {{"H", 20, 10, 20, 20, "CC", "5"}});
  const QString work = dir + "/Sat.UATxml";
  {
    TMemRowStore s(kUATSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, QStringLiteral("s%1.SCxml").arg(r));
      s.SetOutline(r, wftest::Square(500000, 600000, 100, "S", r * 4));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "123";
    u.Info().LucrNr = "1";
    u.Info().Siruta = 200;
    u.Info().CaleFisSC = dir + u'/';  // the folder as the panel keeps it, with its separator
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    ReleaseFileLock(h);
  }
  TUATEditorFiles files;
  files.iniFile = dir + "/Plovit.ini";
  files.optFile = dir + "/VUD.ini";
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = work;
  auto* form = new TFormRozIRI(files, start);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::printf("NOT FRAMED\n");
    FAIL();
  }
  form->FirstActivation();
  probe::WaitReady(form);
  probe::SyncX();
  auto* button = form->findChild<QToolButton*>(QStringLiteral("ToolButtonMsg"));
  ASSERT_NE(button, nullptr);
  QMenu* menu = button->menu();
  ASSERT_NE(menu, nullptr);
  QAction* entry = menu->findChild<QAction*>(QStringLiteral("RapStr"));
  ASSERT_NE(entry, nullptr);
  std::printf("ENTRY %s\n", qPrintable(entry->text()));
  // The open menu runs its own loop: its entry is clicked from a timer.
  bool shown = false;
  QTimer pick;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    // Shown on the screen, where its entry can be clicked.
    if (!menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed() || shown) return;
    shown = true;
    probe::XClickIn(menu, menu->actionGeometry(entry).center());
  });
  pick.start(200);
  const auto finished = [&] {
    if (!form->FormCheck()) return false;
    QTreeWidget* t = form->FormCheck()->Tree();
    const int n = t->topLevelItemCount();
    for (int i = n - 1; i >= 0 && i >= n - 3; --i)
      if (t->topLevelItem(i)->text(0).startsWith(QString::fromUtf8("Timp scurs"))) return true;
    return false;
  };
  for (int i = 0; i < 3 && !shown; ++i) {
    probe::XClickIn(button, QPoint(button->width() - 4, button->height() / 2));
    probe::WaitUntil([&] { return shown; }, 5000);
  }
  const bool done = probe::WaitUntil(finished, 20000);
  pick.stop();
  std::printf("MENU %d\nDONE %d\n", int(shown), int(done));
  if (!done && form->FormCheck())
    for (int i = 0; i < form->FormCheck()->Tree()->topLevelItemCount(); ++i)
      PrintItems(form->FormCheck()->Tree()->topLevelItem(i), 0);
  ASSERT_TRUE(done);
  // The run over, its last events handled.
  EXPECT_TRUE(probe::WaitUntil([form] { return !form->IsBusy(); }, 15000));
  probe::SyncX();
  TFormCheckTabSC* chk = form->FormCheck();
  std::printf("DOCKED %d\n", int(chk->IsDocked() && form->Dock().DockingPanelChk() == form->Dock().CheckPanel(pkBottom)));
  std::printf("SIZE %d %d CHECK %d %d\n", form->width(), form->height(), chk->width(), chk->height());
  QTreeWidget* t = chk->Tree();
  t->expandAll();
  probe::SyncX();  // the tree's layout, made from a timer
  for (int i = 0; i < t->topLevelItemCount(); ++i) PrintItems(t->topLevelItem(i), 0);
  // The tree scrolls its long lines; everything else must fit.
  for (const QString& c : probe::CutChildren(form, [](QWidget* w) {
         return qobject_cast<QAbstractScrollArea*>(w->parentWidget()) != nullptr ||
                (w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()));
       }))
    std::printf("CUT %s\n", qPrintable(c));
  // The report's end as the run leaves it, and its start.
  const QString shot = qEnvironmentVariable("PLOVIT_UAT_STREETS_SHOT");
  form->grab().save(shot + ".png");
  t->scrollToTop();
  probe::SyncX();
  form->grab().save(shot + "-top.png");
  std::fflush(stdout);
  delete form;
  SetMsgSink(nullptr);
}

TEST(UATStreetReportXvfb, FinishedReportInTheDockedWindow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  const QString self = QCoreApplication::applicationFilePath();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    SCOPED_TRACE(dpi);
    QTemporaryDir dir;
    const QString png = shots + QStringLiteral("/uat-streets-%1").arg(dpi);
    QFile::remove(png + ".png");
    QFile::remove(png + "-top.png");
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 60 \"%1\" --gtest_filter=UATStreetReportXvfb.Probe").arg(self),
        QStringLiteral("1600x1200x24"),
        {"PLOVIT_UAT_STREETS_PROBE=" + dir.path(), "PLOVIT_UAT_STREETS_SHOT=" + png,
         QStringLiteral("QT_SCALE_FACTOR=") + scale, "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_EQ(r.exitCode, 0) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("ENTRY Raport verificare străzi şi numere poştale\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains("MENU 1\nDONE 1\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("DOCKED 1\n")) << out.toStdString();
    EXPECT_FALSE(out.contains("MSG ")) << out.toStdString();
    EXPECT_FALSE(out.contains("CUT ")) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("LINE RAPORT VERIFICARE STRĂZI ŞI NUMERE POŞTALE - UAT FLOREŞTI\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("LINE   Str. Principală\nLINE     5*\nLINE     5*\nLINE     7\nLINE     9\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("Pentru strada „Str. Principală” numărul poştal „5” a fost folosit de 2 ori!")))
        << out.toStdString();
    // G alone borders no road.
    EXPECT_TRUE(out.contains(QString::fromUtf8("LINE   Imobile cu număr poştal ce nu se învecinează cu o stradă\n"
                                               "LINE     Principală 9 (ID teren: G, Sector cadastral 1)\nLINE   Str.")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("LINE      Număr de străzi: 1\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("LINE Timp scurs: "))) << out.toStdString();
    EXPECT_GT(QFileInfo(png + ".png").size(), 0);
    EXPECT_GT(QFileInfo(png + "-top.png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
