// The window of the CP editor offscreen: its settings written at closing and
// read back, drops on the property tree, the keys and the bus answers.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QMenu>
#include <QAction>
#include <QUrl>

#include "CPTestKit.h"
#include "FrmGenCP.h"
#include "WindowBus.h"

namespace plovit::cadastre::gui {
namespace {

using FormTest = cptest::CPFixture;

void Drop(QWidget* target, const QStringList& files) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

TEST_F(FormTest, SettingsRoundTrip) {
  PLOVIT_REQUIRE_TOOL("python3");
  int paHeight = 0;
  {
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    QApplication::processEvents();
    // The holders over the deeds: the deeds panel made taller.
    auto* split = form.findChild<QSplitter*>(QStringLiteral("SplitterOrizPers"));
    const QList<int> was = split->sizes();
    split->setSizes({was.value(0) - 40, was.value(1) + 40});
    QApplication::processEvents();
    form.Editor().SetCPInitialDir(QStringLiteral("/lucrari/2024"));
    form.close();
    ASSERT_FALSE(form.isVisible());
    paHeight = split->sizes().value(1);  // what the window had when it closed
    EXPECT_GT(paHeight, was.value(1));
  }
  const QString section = test::PyIniSection(files.iniFile, QStringLiteral("FormGenCP setting"));
  EXPECT_TRUE(section.contains(QStringLiteral("PA_height=%1").arg(paHeight))) << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("CPInitialDir=/lucrari/2024"))) << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("DPI="))) << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("Right="))) << section.toStdString();
  TFormGenCP again(files, QStringLiteral("GCP"), QString(), QString());
  EXPECT_EQ(again.CurrentLayout().paHeight, paHeight);
  EXPECT_EQ(again.Editor().CPInitialDir(), QStringLiteral("/lucrari/2024"));
}

TEST_F(FormTest, DropOnThePropertyTreeOpensTheFirstDocumentation) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  const QString txt = Path(QStringLiteral("note.txt"));
  test::Touch(txt);
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  // Anywhere else nothing opens.
  Drop(form.findChild<QTableWidget*>(QStringLiteral("GridPers"))->viewport(), {cpxml});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc"));
  Drop(tree->viewport(), {txt});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  Drop(tree->viewport(), {txt, cpxml});
  EXPECT_EQ(form.Editor().CurFileCP(), cpxml);
  EXPECT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_GT(form.findChild<QTableWidget*>(QStringLiteral("GridPers"))->rowCount(), 0);
  EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("[Lucrare.cpxml]")));
  // While busy a drop opens nothing.
  form.Editor().CloseOpenFile();
  ProcessRunning = true;
  Drop(tree->viewport(), {cpxml});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  ProcessRunning = false;
  form.Editor().SetModificat(false);
  form.close();
}

TEST_F(FormTest, HeaderEditMarksModifiedSaveClearsItAndTheBusAnswersForTheOpenFile) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  ASSERT_EQ(form.Editor().CurFileCP(), cpxml);
  ASSERT_NE(form.BusHandle(), 0u);
  CopyDataMessage ask;
  ask.code = 10018;
  ask.text = cpxml;
  EXPECT_EQ(form.OnCopyData(ask), 10014);
  ask.text = Path(QStringLiteral("other.cpxml"));
  EXPECT_EQ(form.OnCopyData(ask), 10018);
  auto* nr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  nr->setFocus();
  QApplication::processEvents();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  QApplication::sendEvent(nr, &press);
  ASSERT_TRUE(nr->text().endsWith(QLatin1Char('5')));
  form.findChild<QWidget*>(QStringLiteral("ComboBoxTipOperCad"))->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(form.windowTitle().endsWith(QLatin1Char('*')));
  const QByteArray before = ReadAll(cpxml);
  form.SaveCPxmlClick();
  EXPECT_NE(ReadAll(cpxml), before);
  EXPECT_FALSE(form.windowTitle().endsWith(QLatin1Char('*')));
  form.close();
  EXPECT_FALSE(form.isVisible());
  // The reopened file has the number typed.
  TFormGenCP again(files, QStringLiteral("/CP"), cpxml, QString());
  again.show();
  again.FirstActivation();
  EXPECT_EQ(again.Editor().NrLucr(), QStringLiteral("775"));
  again.close();
}

// The drawing button: its menu in Romanian, the PDF check mark reaching the
// editor, the PAD refused for an operation without a PAD and the parcels
// refused without a CAD, each with its message and nothing written.
TEST_F(FormTest, DrawButtonMenuAndRefusals) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  QApplication::processEvents();
  auto* draw = form.findChild<QToolButton*>(QStringLiteral("ButtonDrawPAD"));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->text(), QStringLiteral("Desenează PAD"));
  ASSERT_NE(draw->menu(), nullptr);
  QStringList items;
  QAction* pdf = nullptr;
  QAction* parc = nullptr;
  for (QAction* a : draw->menu()->actions()) {
    if (a->isSeparator()) continue;
    items << a->text();
    if (a->isCheckable()) pdf = a;
    else parc = a;
  }
  EXPECT_EQ(items, (QStringList{QStringLiteral("Desenaţi parcele şi text titulari"),
                                QStringLiteral("Se salvează fişierul PDF")}));
  ASSERT_NE(pdf, nullptr);
  EXPECT_TRUE(pdf->isChecked());
  pdf->trigger();
  EXPECT_FALSE(form.Editor().SavePdfPAD);
  auto* rap = form.findChild<QToolButton*>(QStringLiteral("ToolButtonRapAtrib"));
  ASSERT_NE(rap, nullptr);
  EXPECT_EQ(rap->toolTip(), QStringLiteral("Generează raport verificare atribute"));

  form.Editor().SetOperType(8);  // "Reapartamentare"
  draw->click();
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_EQ(cpSink.errors[0], QStringLiteral("Acest tip de operaţiune cadastrală nu conţine PAD!"));
  form.Editor().FindCadForDraw = [] { return false; };
  parc->trigger();
  ASSERT_EQ(cpSink.errors.size(), 2);
  EXPECT_TRUE(cpSink.errors[1].startsWith(QStringLiteral("Nu poate fi făcută desenarea"))) << cpSink.errors[1].toStdString();
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
