// A new documentation without the CAD, offscreen: a property and its land
// added with the tree's add button, the land's outline typed into the
// coordinates dialog, a building's outline pasted there, the work saved as CPXML and its
// documents made. The saved file, read by python3's xml, holds the points
// under the names the surveyor gave them, and so does the coordinate
// inventory.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "CPTestKit.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrmGenCP.h"
#include "FrmIntCooParc.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using CoordsTest = cptest::CPFixture;

// Runs what to do with the coordinates dialog once it is the modal window.
void WhenCooDialog(std::function<void(TFormIntCooParc*)> what) {
  auto* t = new QTimer(qApp);
  t->setInterval(20);
  QObject::connect(t, &QTimer::timeout, [t, what] {
    auto* d = qobject_cast<TFormIntCooParc*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    t->stop();
    t->deleteLater();
    what(d);
  });
  t->start();
}

// The land points of a CPXML file: "NO smaller larger" (its two coordinates
// in ascending order), by python3's xml.
QStringList SavedPoints(const QString& file) {
  const QString py = QStringLiteral(
      "import sys, xml.etree.ElementTree as E\n"
      "r = E.parse(sys.argv[1]).getroot()\n"
      "for p in r.iter():\n"
      "    if p.tag.split('}')[-1] == 'Points':\n"
      "        v = {c.tag.split('}')[-1]: (c.text or '') for c in p}\n"
      "        if v.get('BUILDINGID'): continue\n"
      "        c = sorted([float(v.get('X', 'nan')), float(v.get('Y', 'nan'))])\n"
      "        print('%s %.3f %.3f' % (v.get('NO', ''), c[0], c[1]))\n");
  const test::ProcResult r = test::Run("python3", {"-c", py, file}, {}, 60000);
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(CoordsTest, ANewPropertyGetsTypedAndLoadedOutlinesThatAreSavedUnderTheirNames) {
  PLOVIT_REQUIRE_TOOL("python3");
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  cpSink.answers = std::deque<int>(20, mrYes);
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  TFrameImob* f = form.FrameImob();
  ASSERT_EQ(f->TreeViewImobParc->topLevelItemCount(), 0);
  f->ToolButtonAdd->click();
  ASSERT_EQ(f->Imobile().Count(), 1);
  EXPECT_FALSE(f->FrameImobCoo1->ButtonEditCoo->isEnabled()) << "a property node has no points";
  f->ToolButtonAdd->click();
  TParcela* land = f->Imobile().GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  ASSERT_TRUE(f->FrameImobCoo1->ButtonEditCoo->isEnabled());

  // Typed: names, North, East; a decimal comma as a spreadsheet writes it.
  WhenCooDialog([](TFormIntCooParc* d) {
    EXPECT_TRUE(d->XStringGridCoo->Options & goEditing);
    d->PasteText(QStringLiteral("P1\t585000\t392000\nP2\t585000\t392025\nP3\t585040\t392025,5\nP4\t585040\t392000\n"));
    d->ButtonOKClick();
  });
  f->FrameImobCoo1->ButtonEditCoo->click();
  ASSERT_EQ(land->CountPoint(), 4) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(land->GetPoint(0).FNoPt, QStringLiteral("P1"));
  // The panel shows the names the surveyor gave, not the points' places.
  EXPECT_EQ(f->FrameImobCoo1->XStringGridCoo->Cells(1, 3), QStringLiteral("P3"));
  EXPECT_TRUE(form.Editor().Modified());

  // A building: its outline pasted.
  f->ToolButtonAdd->click();
  ASSERT_EQ(f->Imobile().GetImobil(0)->Parcele.Count(), 2);
  TParcela* house = f->Imobile().GetImobil(0)->GetParcela(1);
  ASSERT_FALSE(house->IsTeren());
  WhenCooDialog([](TFormIntCooParc* d) {
    EXPECT_TRUE(d->ButtonLoad->isEnabled());
    d->PasteText(QStringLiteral("C101\t585010\t392005\nC102\t585010\t392015\nC103\t585020\t392015\n"
                                "C104\t585020\t392005\n"));
    d->ButtonOKClick();
  });
  f->FrameImobCoo1->ButtonEditCoo->click();
  ASSERT_EQ(house->CountPoint(), 4) << cpSink.errors.join(u'\n').toStdString();

  form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"))->setCurrentIndex(6);  // first registration
  form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("77"));
  const QString cpxml = Path(QStringLiteral("Lucrare noua.cpxml"));
  form.SaveDialog = [&](const QString&, const QString&) { return cpxml; };
  form.SaveCPxmlClick();
  ASSERT_TRUE(QFileInfo::exists(cpxml)) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(form.Editor().Modified());
  const QStringList saved = SavedPoints(cpxml);
  EXPECT_EQ(saved, (QStringList{"P1 392000.000 585000.000", "P2 392025.000 585000.000",
                                "P3 392025.500 585040.000", "P4 392000.000 585040.000"}))
      << saved.join(u'\n').toStdString();

  // The documents: the coordinate inventory lists the points by their names.
  bool ended = false;
  form.SaveRunEnded = [&](bool) { ended = true; };
  form.StartCheckAndSave();
  for (int i = 0; i < 3000 && !ended; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  ASSERT_TRUE(ended);
  const QString inv = Path(QStringLiteral("Inventar de coordonate.rtf"));
  QFile rtf(inv);
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << cpSink.errors.join(u'\n').toStdString();
  const QByteArray text = rtf.readAll();
  for (const char* name : {"P1", "P4", "C101", "C104"}) EXPECT_TRUE(text.contains(name)) << name;
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
