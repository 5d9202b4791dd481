// The window of the CP editor offscreen: its settings written at closing and
// read back, drops on the property tree, the keys and the bus answers.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include "FrameImob.h"
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QMenu>
#include <QAction>
#include <QUrl>
#include <QDialog>
#include <QTimer>
#include <QThread>
#include <QMouseEvent>

#include "FormAboutBox.h"
#include "HintWindows.h"

#include "ActivationCheck.h"
#include "CPTestKit.h"
#include "FrmGenCP.h"
#include "GenCPDraw.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "XStringGrid.h"
#include "WorkUndo.h"
#include "PersonList.h"
#include "WindowBus.h"
#include "SirutaVUD.h"
#include "Imobil.h"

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

// Back from a file dialog whose name was typed, the first click in the
// window makes it active again.
TEST_F(FormTest, AClickGivesBackTheActivationAWindowWasLeftWithout) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  EXPECT_TRUE(test::AClickGivesBackTheActivation(form));
}

TEST_F(FormTest, DropOnThePropertyTreeOpensTheFirstDocumentation) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  const QString txt = Path(QStringLiteral("note.txt"));
  test::Touch(txt);
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  // Anywhere else nothing opens.
  Drop(form.FrameActe()->XStringGridActe->viewport(), {cpxml});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc"));
  Drop(tree->viewport(), {txt});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  Drop(tree->viewport(), {txt, cpxml});
  EXPECT_EQ(form.Editor().CurFileCP(), cpxml);
  EXPECT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_GT(form.FramePers()->XStringGridPers->RowCount(), 1);
  EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("[Lucrare.cpxml]")));
  // While busy a drop opens nothing.
  form.Editor().CloseOpenFile();
  ProcessRunning = true;
  Drop(tree->viewport(), {cpxml});
  EXPECT_FALSE(form.Editor().HasOpenFN());
  ProcessRunning = false;
  form.Editor().RefreshModifiedMark();
  form.close();
}

// A file opened by a drop or through the open dialog is the last one opened:
// the next dialog proposes it by name when no file is open, in the nearest
// folder still there.
TEST_F(FormTest, ADroppedOrChosenFileIsTheLastOneOpenedAndTheDialogProposesIt) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  if (!QFileInfo::exists(files.optFile)) test::Touch(files.optFile);  // the recent files are kept there
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc"));
  Drop(tree->viewport(), {cpxml});
  ASSERT_EQ(form.Editor().CurFileCP(), cpxml);
  EXPECT_EQ(form.Editor().LastOpenFile(), cpxml);
  form.Editor().CloseOpenFile();
  QStringList starts;
  QString answer;
  form.OpenDialog = [&](const QString& start) {
    starts << start;
    return answer;
  };
  form.OpenClick();
  ASSERT_EQ(starts.size(), 1);
  EXPECT_EQ(QFileInfo(starts.at(0)).absoluteFilePath(), QFileInfo(cpxml).absoluteFilePath());
  const QString other = WriteCpWork(QStringLiteral("Alta.cpxml"));
  answer = other;
  form.OpenClick();
  EXPECT_EQ(form.Editor().CurFileCP(), other);
  EXPECT_EQ(form.Editor().LastOpenFile(), other);
  // A folder gone: its nearest parent that is there.
  form.Editor().CloseOpenFile();
  answer.clear();
  form.Editor().SetLastOpenFile(QString());
  form.Editor().SetCPInitialDir(QFileInfo(other).absolutePath() + QStringLiteral("/gone/deeper"));
  form.OpenClick();
  ASSERT_EQ(starts.size(), 3);
  EXPECT_EQ(QFileInfo(starts.at(2)).absoluteFilePath(), QFileInfo(other).absolutePath());
  // A recent file opened from the menu is the last one opened too.
  auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenuOpenCP"));
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  QAction* recent = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->objectName().startsWith(QStringLiteral("ItemOR")) && a->text().contains(QStringLiteral("Lucrare.cpxml")))
      recent = a;
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  EXPECT_EQ(form.Editor().CurFileCP(), cpxml);
  EXPECT_EQ(form.Editor().LastOpenFile(), cpxml);
  form.Editor().RefreshModifiedMark();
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
  // The file written is told as a block beside the window.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            QString::fromUtf8("\r\n    Datele au fost savate în fişierul „%1”    \r\n").arg(cpxml));
  form.close();
  EXPECT_FALSE(form.isVisible());
  // The reopened file has the number typed.
  TFormGenCP again(files, QStringLiteral("/CP"), cpxml, QString());
  again.show();
  again.FirstActivation();
  EXPECT_EQ(again.Editor().NrLucr(), QStringLiteral("775"));
  again.close();
}

// An edit is a step of the history as soon as the event that made it is
// handled, with no time passing: the edits of the value list's cell that has
// the focus are one step, another cell another one, and a holder added while
// that cell keeps the focus a step of its own.
TEST_F(FormTest, EditsBecomeStepsAsTheyAreMade) {
  TFormGenCP form(files, QStringLiteral("/CP"), WriteCpWork(QStringLiteral("Lucrare.cpxml")), QString());
  form.show();
  form.FirstActivation();
  TWorkUndoStack& stack = form.Editor().UndoStack();
  TFrameImob* fi = form.FrameImob();
  auto* values = fi->findChild<QTableWidget*>(QStringLiteral("ValueListEditorPropImob"));
  ASSERT_TRUE(values && fi->Imobile().GetImobil(0));
  const QString topo0 = fi->Imobile().GetImobil(0)->FNrTopo, cad0 = fi->Imobile().GetImobil(0)->FNrCad;
  const auto typeInto = [&](int row, const QString& text) {
    values->setFocus();
    values->setCurrentCell(row, 1);
    fi->Ctl().SetImobNumber(row, text);
    QApplication::processEvents();
  };
  typeInto(3, QStringLiteral("8"));
  EXPECT_EQ(stack.Count(), 1);
  typeInto(3, QStringLiteral("88"));
  EXPECT_EQ(stack.Count(), 1) << "the same cell: the same step";
  typeInto(2, QStringLiteral("4711"));
  EXPECT_EQ(stack.Count(), 2);
  TFramePers* fp = form.FramePers();
  const int holders = form.Editor().Persons().Count();
  TPersonList l;
  l.Add(form.Editor().Persons().GetPerson(0));
  fp->LoadPersonListInGrid(fp->XStringGridPers->RowCount(), l);
  QApplication::processEvents();
  EXPECT_EQ(stack.Count(), 3) << "a holder added is a step of its own";
  EXPECT_EQ(form.Editor().Persons().Count(), holders + 1);
  EXPECT_TRUE(form.windowTitle().endsWith(QLatin1Char('*')));
  // Ctrl+Z and Ctrl+Y enabled as the history allows.
  auto* undo = form.findChild<QAction*>(QStringLiteral("ActionUndo"));
  auto* redo = form.findChild<QAction*>(QStringLiteral("ActionRedo"));
  ASSERT_TRUE(undo && redo);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  ASSERT_TRUE(form.Editor().Undo());
  EXPECT_EQ(form.Editor().Persons().Count(), holders);
  EXPECT_TRUE(redo->isEnabled());
  ASSERT_TRUE(form.Editor().Undo());
  EXPECT_EQ(fi->Imobile().GetImobil(0)->FNrCad, cad0);
  EXPECT_EQ(fi->Imobile().GetImobil(0)->FNrTopo, QStringLiteral("88"));
  ASSERT_TRUE(form.Editor().Undo());
  EXPECT_EQ(fi->Imobile().GetImobil(0)->FNrTopo, topo0);
  EXPECT_FALSE(form.Editor().CanUndo());
  EXPECT_FALSE(undo->isEnabled());
  // Back at the file as it was opened: no mark, even once the window has
  // shown the data again.
  QApplication::processEvents();
  EXPECT_FALSE(form.Editor().Modified());
  EXPECT_FALSE(form.windowTitle().endsWith(QLatin1Char('*')));
  ASSERT_TRUE(form.Editor().Redo());
  QApplication::processEvents();
  EXPECT_TRUE(form.windowTitle().endsWith(QLatin1Char('*')));
  form.Editor().SetClean();
  form.close();
}

// "Informaţii suplimentare": the dialog gets the work number typed, the work
// date as whole days and the land parcel only for the operations on one
// property; an accepted change marks the work modified and is saved with it;
// an unchanged accept keeps the frame's unsaved edit marked; cancel changes nothing.
TEST_F(FormTest, SupplementaryInformationButton) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  auto* button = form.findChild<QPushButton*>(QStringLiteral("SizeButtonInfoSuplLucr"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Editează"));
  form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("81/2"));
  struct {
    QString nr;
    double date = -1;
    const TParcela* parc = nullptr;
    int calls = 0;
  } seen;
  std::function<void(TInfoSuplLucr&)> edit;
  bool accept = true;
  form.InfoSuplDialog = [&](TInfoSuplLucr& rec, const TParcela* parc) {
    ++seen.calls;
    seen.nr = rec.NrLucr;
    seen.date = rec.DataLucr;
    seen.parc = parc;
    if (edit) edit(rec);
    return accept;
  };
  auto* oper = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
  const TParcela* land = form.FrameImob()->Imobile().GetImobil(0)->GetParcelaTeren();
  // The parcel goes with the operations on one property only.
  for (const auto& [type, withParcel] : {std::pair{0, true}, std::pair{13, true}, std::pair{2, false}, std::pair{8, false}}) {
    oper->setCurrentIndex(type);
    form.Editor().SetClean();
    accept = false;
    button->click();
    EXPECT_EQ(seen.parc, withParcel ? land : nullptr) << type;
    EXPECT_FALSE(form.Editor().Modified()) << "cancelled, type " << type;
  }
  EXPECT_EQ(seen.nr, QStringLiteral("81/2"));
  EXPECT_EQ(seen.date, 45000);
  // Accepted without a change while the frame holds an unsaved edit.
  accept = true;
  form.FrameImob()->SetModificat(true);
  button->click();
  EXPECT_TRUE(form.Editor().Modified());
  form.Editor().SetClean();
  // A change: marked, and in the saved file.
  edit = [](TInfoSuplLucr& rec) { rec.VecNord = QString::fromUtf8("Str. Ţărmului"); };
  button->click();
  EXPECT_TRUE(form.Editor().Modified());
  EXPECT_TRUE(form.windowTitle().endsWith(QLatin1Char('*')));
  EXPECT_EQ(form.Editor().InfoSuplLucr().VecNord, QString::fromUtf8("Str. Ţărmului"));
  form.SaveCPxmlClick();
  ASSERT_FALSE(form.Editor().Modified()) << form.Editor().LastError().toStdString();
  const QString saved = form.Editor().CurFileCP();
  form.close();
  TFormGenCP again(files, QStringLiteral("/CP"), saved, QString());
  again.show();
  again.FirstActivation();
  EXPECT_EQ(again.Editor().InfoSuplLucr().VecNord, QString::fromUtf8("Str. Ţărmului"));
  again.close();
}

// The drawing button: its menu in Romanian, the PDF check mark reaching the
// editor, the PAD refused for an operation without a PAD and the parcels
// refused without a CAD, each with its message and nothing written.
TEST_F(FormTest, DrawButtonMenuAndRefusals) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  // The work is read once the window is placed; the test does not wait for
  // the window system.
  form.FirstActivation();
  QApplication::processEvents();
  auto* draw = form.findChild<QToolButton*>(QStringLiteral("ButtonDrawPAD"));
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->text(), QStringLiteral("Desenează PAD"));
  ASSERT_NE(draw->menu(), nullptr);
  QStringList items;
  QAction* pdf = nullptr;
  QAction* parc = nullptr;
  QAction* saveGE = nullptr;
  for (QAction* a : draw->menu()->actions()) {
    if (a->isSeparator()) continue;
    items << a->text();
    if (a->isCheckable()) pdf = a;
    if (a->text() == QStringLiteral("Desenaţi parcele şi text titulari")) parc = a;
    if (a->text() == QStringLiteral("Salvaţi în fişier Google Earth")) saveGE = a;
  }
  EXPECT_EQ(items, (QStringList{QStringLiteral("Desenaţi planşă releveu"), QStringLiteral("Desenaţi parcele şi text titulari"),
                                QStringLiteral("Desenaţi PIT"), QStringLiteral("Se salvează fişierul PDF"),
                                QStringLiteral("Desenaţi în Google Earth"), QStringLiteral("Salvaţi în fişier Google Earth")}));
  ASSERT_NE(parc, nullptr);
  ASSERT_NE(saveGE, nullptr);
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
  // Google Earth without a property: message 30 before any dialog.
  bool asked = false;
  form.SaveGEDialog = [&](const QString&) {
    asked = true;
    return Path(QStringLiteral("x.kmz"));
  };
  saveGE->trigger();
  ASSERT_EQ(cpSink.errors.size(), 3);
  EXPECT_EQ(cpSink.errors[2], QStringLiteral("Nu sunt introduse imobile!"));
  EXPECT_FALSE(asked);
  form.close();
}

// The PAD of a merge: its kind chosen in the program's list of one choice,
// named in its caption, the choice the one clicked; closed, nothing chosen.
TEST_F(FormTest, PadKindChosenInTheProgramsList) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(2);  // "Alipire imobile"
  form.findChild<QToolButton*>(QStringLiteral("ButtonDrawPAD"))->click();  // refused: no properties
  ASSERT_TRUE(form.Editor().PickPad);
  QList<TCPPadChoice> choices;
  for (const char* t : {"Desenează PAD-ul cu propunerea de alipire", "Desenează PAD-ul cu alipirea rezultată",
                        "Desenează PAD-ul pentru eliberare certificat de urbanism"})
    choices << TCPPadChoice{QString::fromUtf8(t), TCPPadKind::Standard, -1, 0, 0};
  QString title;
  QStringList shown;
  int pickAt = 1;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    poll.stop();
    title = dlg->windowTitle();
    const QList<QRadioButton*> items = dlg->findChildren<QRadioButton*>();
    for (QRadioButton* b : items) shown << b->text();
    if (pickAt < 0 || pickAt >= items.size()) {
      dlg->reject();
      return;
    }
    items[pickAt]->click();
    dlg->accept();
  });
  poll.start();
  EXPECT_EQ(form.Editor().PickPad(choices, CPPadPickItemName()), 1);
  EXPECT_EQ(title, QString::fromUtf8("Selectaţi din listă tipul PAD-ului"));
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Desenează PAD-ul cu propunerea de alipire"),
                                QString::fromUtf8("Desenează PAD-ul cu alipirea rezultată"),
                                QString::fromUtf8("Desenează PAD-ul pentru eliberare certificat de urbanism")}));
  pickAt = -1;
  poll.start();
  EXPECT_EQ(form.Editor().PickPad(choices, CPPadPickItemName()), -1);
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The panels as the window is resized: the logo stays in the middle of the
// button bar, the deeds never take the persons' smallest height; a click on
// the logo shows the about box, not while the editor waits for the CAD.
TEST_F(FormTest, LogoCentredAboutBoxAndDeedsLeaveThePersons) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  int abouts = 0;
  form.AboutDialog = [&] { ++abouts; };
  form.show();
  form.FirstActivation();
  auto* split = form.findChild<QSplitter*>(QStringLiteral("SplitterOrizPers"));
  QWidget* pers = form.FramePers();
  auto* acte = form.findChild<QWidget*>(QStringLiteral("PanelActe"));
  ASSERT_TRUE(split && pers && acte);
  for (const QSize size : {QSize(1280, 860), QSize(1500, 700), QSize(1100, 980)}) {
    SCOPED_TRACE(size.width());
    form.resize(size);
    QApplication::processEvents();
    const QWidget* mid = form.ButtonMidPanel();
    const QRect logo = form.Sigla()->geometry();
    EXPECT_LE(std::abs(logo.center().x() - mid->width() / 2), 1) << logo.x() << " in " << mid->width();
    EXPECT_GE(logo.top(), 0);
    EXPECT_LE(logo.bottom(), mid->height());
    EXPECT_EQ(acte->maximumHeight(), form.ActeMaxHeight());
    // The deeds pulled as tall as they go: the persons keep their smallest height.
    split->setSizes({0, 10000, 0});
    QApplication::processEvents();
    EXPECT_GE(pers->height(), pers->minimumSizeHint().height());
    EXPECT_LE(acte->height(), form.ActeMaxHeight());
  }
  const auto click = [&] {
    const QPointF at(form.Sigla()->width() / 2.0, form.Sigla()->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, form.Sigla()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, form.Sigla()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Sigla(), &press);
    QApplication::sendEvent(form.Sigla(), &release);
  };
  click();
  EXPECT_EQ(abouts, 1);
  // While the editor waits for the CAD the logo does nothing.
  form.Editor().PumpEvents = [&](int) {
    click();
    form.Editor().StopCadWait();
  };
  form.Editor().WaitFileSaved(QStringLiteral("FILE_SAVED"), QStringLiteral("x.dwg"));
  EXPECT_EQ(abouts, 1);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The holders in the persons frame: a person added there marks the work
// ("*" in the caption), is saved into the CPXML and read back; a reopened
// work shows its holders and is not modified.
// Before a person is edited the persons frame takes the county and SIRUTA of
// the first property's address as the dialog's defaults.
TEST_F(FormTest, ThePersonDialogStartsFromTheFirstPropertysPlace) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  const TAddress& a = form.FrameImob()->Imobile().GetImobil(0)->FAddress;
  ASSERT_TRUE(a.IsValid());
  ASSERT_NE(a.Siruta(), 0);
  EXPECT_EQ(form.FramePers()->DefaultSiruta(), 0);
  // The dialog that opens is closed at once.
  QTimer::singleShot(200, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  form.FramePers()->XStringGridPers->SetRow(1);
  form.FramePers()->EditCurrentPerson();
  EXPECT_EQ(form.FramePers()->DefaultSiruta(), a.Siruta());
  EXPECT_EQ(form.FramePers()->DefaultIdxJud(), ObjSiruta().GetIndexJudet(a.Siruta()));
  EXPECT_FALSE(form.Editor().Modified());
  form.close();
}

TEST_F(FormTest, AHolderAddedInThePersonsFrameIsSavedWithTheWork) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.SaveDialog = [&](const QString&, const QString&) { return cpxml; };
  form.show();
  form.FirstActivation();
  const int before = form.Editor().Persons().Count();
  ASSERT_GT(before, 0);
  EXPECT_EQ(form.FramePers()->XStringGridPers->RowCount(), before + 1);
  EXPECT_FALSE(form.Editor().Modified());
  TPersonList added;
  TPerson p;
  p.SetLastName(QString::fromUtf8("Ţăranu"));
  p.SetFirstName(QString::fromUtf8("Ştefan"));
  p.PersType = pkFizica;
  added.Add(p);
  form.FramePers()->LoadPersonListInGrid(before + 1, added);
  for (int i = 0; i < 40 && !form.windowTitle().endsWith(u'*'); ++i) {
    QApplication::processEvents();
    QThread::msleep(25);
  }
  EXPECT_TRUE(form.windowTitle().endsWith(u'*')) << form.windowTitle().toStdString();
  form.SaveCPxmlClick();
  EXPECT_FALSE(form.Editor().Modified());
  TAncpiXmlFile x;
  ASSERT_TRUE(x.LoadFromFile(cpxml).Ok());
  TPersAut aut;
  TPersonList persons;
  TDeedList deeds;
  TImobile imobile;
  TInfoSuplLucr info;
  x.GetAllData(aut, &persons, &deeds, nullptr, nullptr, &imobile, &info, 1000);
  ASSERT_EQ(persons.Count(), before + 1);
  EXPECT_EQ(persons.GetPerson(before).LastName(), QString::fromUtf8("Ţăranu"));
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

