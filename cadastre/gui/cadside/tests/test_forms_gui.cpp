// The two windows offscreen: the parcel table's total, sorts with their
// question and mark, zooming only for a parcel with a handle, closing lines and
// its settings; the balloon placed with its tip on the point and closed with
// 105 when the program loses activation.
#include "FormShowInfoImob.h"
#include "FormTabParc.h"
#include "GridSortButtons.h"

#include "MsgSink.h"
#include "MyIniFis.h"
#include "XStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "RecordingSink.h"
#include "SirutaVUD.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

QString WriteUtf16(const QString& path, const QString& text) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QByteArray b("\xFF\xFE", 2);
  for (const QChar c : text) {
    b.append(char(c.unicode() & 0xFF));
    b.append(char(c.unicode() >> 8));
  }
  f.write(b);
  return path;
}

QStringList Column(const TXStringGrid* g, int c) {
  QStringList r;
  for (int i = 1; i < g->RowCount(); ++i) r.append(g->Cells(c, i));
  return r;
}

}  // namespace

TEST(FormTabParc, TotalSortZoomAndClose) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
  WriteUtf16(files.ExchFile, "\"3\";10.4;\"Pop\";0\r\n1;10.4;Ana;2A0F\r\n2;7;\"Zeta\";zz\r\n");
  IniWriteValue(files.IniFile, "FormTabParc setting", "NrZecSup", 0);
  TFormTabParc form(files);
  QList<quint32> zooms;
  int closed = 0;
  QStringList asked;
  int answer = mrNo;
  bool silence = false;
  form.OnZoomSel = [&](quint32 h) { zooms.append(h); };
  form.OnClosed = [&] { ++closed; };
  form.AskSort = [&](const QString& text, bool& s) {
    asked.append(text);
    s = silence;
    return answer;
  };
  EXPECT_DOUBLE_EQ(form.Total(), 27.0);  // 10 + 10 + 7 as shown, not 27.8 rounded
  EXPECT_EQ(form.EditRealStot->text(), QStringLiteral("27 mp"));
  form.SpinEditUMNrZecSupr->setValue(1);
  EXPECT_DOUBLE_EQ(form.Total(), 27.8);

  // No: order and mark unchanged.
  form.SortByColumn(1);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(Column(form.XStringGridParc, 1), (QStringList{"3", "1", "2"}));
  EXPECT_FALSE(form.SortMark(1));
  // Yes: ascending, then descending; with "do not ask again" the next asks nothing.
  answer = mrYes;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form.XStringGridParc, 1), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(form.SortMark(1));
  silence = true;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form.XStringGridParc, 1), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(IniReadValue(files.IniFile, "FormTabParc setting", "ShowMsgSort", true).toBool(), false);
  form.SortByColumn(3);
  EXPECT_EQ(asked.size(), 3);
  EXPECT_EQ(Column(form.XStringGridParc, 3), (QStringList{"Ana", "Pop", "Zeta"}));
  EXPECT_FALSE(form.SortMark(1));
  EXPECT_DOUBLE_EQ(form.Total(), 27.8);

  // Zoom: a parcel with a handle only, only in column 1, only while checked.
  zooms.clear();
  form.XStringGridParc->SetSelection({2, 2, 2, 2});  // a column that never zooms
  form.XStringGridParc->SetSelection({1, 1, 1, 1});  // Ana, 2A0F
  form.XStringGridParc->SetSelection({1, 2, 1, 2});  // Pop, 0
  form.XStringGridParc->SetSelection({2, 1, 2, 1});
  EXPECT_EQ(zooms, (QList<quint32>{0x2A0F}));
  form.CheckBoxUseZoomSelParc->setChecked(false);
  form.XStringGridParc->SetSelection({1, 1, 1, 1});
  EXPECT_EQ(zooms.size(), 1);
  form.CheckBoxUseZoomSelParc->setChecked(true);  // checking zooms at once
  EXPECT_EQ(zooms.size(), 2);

  form.close();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(IniReadValue(files.IniFile, "FormTabParc setting", "NrZecSup", 0).toInt(), 1);
  EXPECT_EQ(QFileInfo(files.ExchFile).size(), 0);
}

TEST(FormTabParc, DamagedExchangeFileShowsEmptyTable) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
  WriteUtf16(files.ExchFile, "1;2\r\n");
  TFormTabParc form(files);
  EXPECT_FALSE(form.ReadError().isEmpty());
  EXPECT_EQ(form.XStringGridParc->RowCount(), 2);  // the header and one empty row
  EXPECT_DOUBLE_EQ(form.Total(), 0.0);
  EXPECT_GT(QFileInfo(files.ExchFile).size(), 0);  // left as it was
  form.OnClosed = [] {};
}

// The header's sort buttons: a press and release over a button sorts (the
// next sort's picture and hint follow the mark); a release away from the
// button, or a press beside it, sorts nothing.
TEST(FormTabParc, SortButtonsInTheHeader) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
  WriteUtf16(files.ExchFile, "A;30;Ion;1\r\nB;4;Ana;2\r\nC;200;Zeta;3\r\n");
  IniWriteValue(files.IniFile, "FormTabParc setting", "ShowMsgSort", false);
  TFormTabParc form(files);
  form.OnClosed = [] {};
  form.OnZoomSel = [](quint32) {};
  form.show();
  TXStringGrid* g = form.XStringGridParc;
  QWidget* vp = g->viewport();
  auto mouse = [&](QEvent::Type t, QPoint p) {
    QMouseEvent e(t, p, vp->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &e);
  };
  EXPECT_TRUE(form.SortButtons->ButtonRect(0).isEmpty());
  const QRect b2 = form.SortButtons->ButtonRect(2), cell2 = g->CellRect(2, 0);
  ASSERT_FALSE(b2.isEmpty());
  EXPECT_EQ(b2.right() + 1, cell2.right() + 1 - 1);  // its left 21 pixels left of the cell's right edge, 20 wide
  EXPECT_EQ(b2.width(), 20);
  mouse(QEvent::MouseMove, b2.center());
  EXPECT_EQ(form.SortButtons->MouseInColumn(), 2);
  const QString ascHint = g->toolTip();
  EXPECT_FALSE(ascHint.isEmpty());
  mouse(QEvent::MouseButtonPress, b2.center());
  EXPECT_TRUE(form.SortButtons->Pressed());
  mouse(QEvent::MouseButtonRelease, b2.center());
  EXPECT_EQ(Column(g, 2), (QStringList{"4.00", "30.00", "200.00"}));  // as numbers, 2 decimals by default
  EXPECT_TRUE(form.SortMark(2));
  mouse(QEvent::MouseMove, b2.center() + QPoint(1, 0));
  EXPECT_NE(g->toolTip(), ascHint);  // the next sort is descending
  // Pressed on the button, released beside it: nothing.
  mouse(QEvent::MouseButtonPress, b2.center());
  mouse(QEvent::MouseButtonRelease, QPoint(cell2.left() + 3, cell2.center().y()));
  EXPECT_EQ(Column(g, 2), (QStringList{"4.00", "30.00", "200.00"}));
  // The owner column sorts as text; the area column's mark is cleared.
  const QRect b3 = form.SortButtons->ButtonRect(3);
  mouse(QEvent::MouseButtonPress, b3.center());
  mouse(QEvent::MouseButtonRelease, b3.center());
  EXPECT_EQ(Column(g, 3), (QStringList{"Ana", "Ion", "Zeta"}));
  EXPECT_FALSE(form.SortMark(2));
  // The handles went with their rows.
  g->SetSelection({1, 1, 1, 1});
  QList<quint32> zooms;
  form.OnZoomSel = [&](quint32 h) { zooms.append(h); };
  g->SetSelection({1, 2, 1, 2});
  EXPECT_EQ(zooms, (QList<quint32>{1}));  // Ion's parcel A
}

// The grid's menu: find, copy and select all work, the editing items stay off.
TEST(FormTabParc, MenuOfTheGrid) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
  WriteUtf16(files.ExchFile, "1;10;Ana;0\r\n2;20;Ion;0\r\n");
  TFormTabParc form(files);
  form.OnClosed = [] {};
  QStringList names, off;
  for (QAction* a : form.PopupMenuGrid->actions()) {
    if (a->isSeparator()) continue;
    names << a->objectName();
    if (!a->isEnabled()) off << a->objectName();
  }
  EXPECT_EQ(names, (QStringList{"Find", "FindNext", "CutGrid", "CopyGrid", "PasteGrid", "DeleteGrid", "SelectallGrid"}));
  EXPECT_EQ(off, (QStringList{"CutGrid", "PasteGrid", "DeleteGrid"}));
  auto action = [&](const char* name) { return form.PopupMenuGrid->findChild<QAction*>(name); };
  EXPECT_EQ(action("CopyGrid")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(action("FindNext")->shortcut(), QKeySequence(Qt::Key_F3));
  action("SelectallGrid")->trigger();
  EXPECT_TRUE(form.XStringGridParc->HasAllRowsSelected());
  action("CopyGrid")->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("Ana")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("Ion"));
}

// Saving: the text kind in the configured separator, the RTF document read
// back by the office suite and the PDF checked and read as text; the total
// line is the sum of the rows shown, with its unit.
TEST(FormTabParc, SavedAsTextRtfAndPdf) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
  WriteUtf16(files.ExchFile, "\"12/1\";100.26;\"Pop \"Ion\"\";0\r\n7;0.24;Ana;0\r\n");
  IniWriteValue(files.IniFile, "FormTabParc setting", "NrZecSup", 1);
  TFormTabParc form(files);
  form.OnClosed = [] {};
  QStringList asked;
  form.AskSaveFile = [&](const QString&, const QString&, int& kind) {
    kind = 3;
    return dir.filePath("t.txt");
  };
  ASSERT_TRUE(form.SaveToFile(dir.filePath("t.txt")));
  QFile t(dir.filePath("t.txt"));
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  const QByteArray tb = t.readAll();
  ASSERT_TRUE(tb.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(tb.constData() + 2), (tb.size() - 2) / 2);
  // No configuration: the separator is the locale's list separator.
  const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << text.toStdString();
  const QChar sep = lines.at(1).at(1);
  EXPECT_EQ(lines.at(1), (QStringList{"7", "0.2", "Ana"}.join(sep)));
  EXPECT_EQ(lines.at(2), (QStringList{QString::fromUtf8("Suprafaţa totală"), "100.5"}.join(sep)));  // 100.3 + 0.2 as shown
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("qpdf");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  ASSERT_TRUE(form.SaveToFile(dir.filePath("t.RTF")));
  ASSERT_TRUE(form.SaveToFile(dir.filePath("t.pdf")));
  QProcess q;
  q.start("qpdf", {"--check", dir.filePath("t.pdf")});
  ASSERT_TRUE(q.waitForFinished(60000));
  EXPECT_EQ(q.exitCode(), 0) << q.readAllStandardOutput().toStdString();
  auto readText = [](const QString& program, const QStringList& args, const QString& out) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(180000);
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  };
  const QString pdf = readText("pdftotext", {"-layout", dir.filePath("t.pdf"), dir.filePath("t-pdf.txt")}, dir.filePath("t-pdf.txt"));
  const QString rtf = readText("soffice",
                               {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                                "txt:Text (encoded):UTF8", "--outdir", dir.filePath("out"), dir.filePath("t.RTF")},
                               dir.filePath("out/t.txt"));
  for (const QString& doc : {pdf, rtf}) {
    EXPECT_TRUE(doc.contains("12/1")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("100.3"));
    EXPECT_TRUE(doc.contains(QString::fromUtf8("Pop ″Ion″")) || doc.contains("Pop \"Ion\"")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("0.2"));
    EXPECT_TRUE(doc.contains(QString::fromUtf8("Suprafaţa totală = 100.5mp"))) << doc.toStdString();
  }
}

TEST(FormShowInfoImob, PlacedAtPointAndClosedOnDeactivation) {
  QTemporaryDir dir;
  const QString exch = WriteUtf16(dir.filePath("exch.$$$"),
                                  "IMOB_DATA\r\nT\r\n13\r\n\r\n7\r\n1234\r\n\r\n\r\nIntravilan\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint p = work.center() + QPoint(0, 50);
  TFormShowInfoImob form(exch, p);
  int deactivated = 0;
  form.OnDeactivated = [&] { ++deactivated; };
  EXPECT_EQ(form.Info().title, QStringLiteral("7"));
  form.show();
  form.PlaceAtPickPoint();
  EXPECT_EQ(BalloonArrowTip(form.geometry(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()),
                            form.Place().align, form.Place().position),
            p);
  EXPECT_TRUE(form.RichEditInfo->toPlainText().contains(QStringLiteral("Destinaţie = Intravilan")));
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(deactivated, 1);
  EXPECT_FALSE(form.isVisible());
}

// A text taller than the screen allows widens the balloon, which stays inside
// the work area with its tip on the point; the text's menu copies only a
// selection; a missing register of the administrative units is named (6).
TEST(FormShowInfoImob, TallTextWidensMenuCopiesAndMissingRegisterIsNamed) {
  QTemporaryDir dir;
  QString longName;
  for (int i = 0; i < 600; ++i) longName += QStringLiteral("Observaţie %1 ").arg(i);
  const QString exch = WriteUtf16(dir.filePath("exch.$$$"), "IMOB_DATA\r\nT\r\n13\r\n\r\n7\r\n1234\r\n\r\n\r\nIntravilan " +
                                                                longName + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint p = work.center();
  cadastre::ResetVocabRegisters();
  vocabtest::TRecordingSink sink;
  const QString siruta = dir.filePath(QString::fromUtf16(cadastre::kSirutaFileName));
  TFormShowInfoImob form(exch, p, nullptr, siruta);
  form.OnDeactivated = [] {};
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown.at(0).text, QString::fromUtf8("Nu se poate deschide fişierul cu codurile siruta: ") + siruta + "!");
  form.show();
  form.PlaceAtPickPoint();
  EXPECT_GT(form.width(), 300);
  EXPECT_LE(form.width(), work.width());
  EXPECT_LE(form.height(), work.height());
  EXPECT_GE(form.geometry().top(), work.top());
  EXPECT_LE(form.geometry().bottom(), work.bottom());
  EXPECT_EQ(BalloonArrowTip(form.geometry(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()),
                            form.Place().align, form.Place().position),
            p);

  emit form.RichEditInfo->customContextMenuRequested(QPoint(5, 5));
  EXPECT_FALSE(form.Copy1->isEnabled());
  form.PopupMenuCopy->hide();
  form.Selectall1->trigger();
  emit form.RichEditInfo->customContextMenuRequested(QPoint(5, 5));
  EXPECT_TRUE(form.Copy1->isEnabled());
  form.PopupMenuCopy->hide();
  form.Copy1->trigger();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Observaţie 599")));
  form.close();
}

// The parcel table's enabling, one table of states by controls: the zoom
// option and the decimals from the settings, the read-only total, the grid
// menu's editing items off in every state, and what a save or a sort does
// with an empty table or an empty column.
TEST(FormTabParc, EnablingOfTheParcelTable) {
  enum State { NoFile, Parcels, NoOwners, ZoomOff };
  struct Case {
    State state;
    const char* name;
    bool zoomChecked;
    int decimals;
    bool saveAsks;      // the save dialog is asked for
    bool col3Sorts;     // the owners' column sorts
    bool zoomsOnSelect; // selecting a parcel number reaches the CAD
  } cases[] = {
      {NoFile, "no exchange file: one empty row", true, 2, false, false, false},
      {Parcels, "three parcels", true, 2, true, true, true},
      {NoOwners, "the owners' column empty", true, 2, true, false, true},
      {ZoomOff, "the zoom option off, 4 decimals saved", false, 4, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$"), {}, {}};
    if (c.state == Parcels || c.state == ZoomOff) WriteUtf16(files.ExchFile, "B;30;Ion;1A\r\nA;4;Ana;2B\r\n");
    if (c.state == NoOwners) WriteUtf16(files.ExchFile, "B;30;;1A\r\nA;4;;2B\r\n");
    IniWriteValue(files.IniFile, "FormTabParc setting", "ShowMsgSort", false);
    if (c.state == ZoomOff) {
      IniWriteValue(files.IniFile, "FormTabParc setting", "UseZoomSelParc", false);
      IniWriteValue(files.IniFile, "FormTabParc setting", "NrZecSup", 4);
    }
    TFormTabParc form(files);
    form.OnClosed = [] {};
    QList<quint32> zooms;
    form.OnZoomSel = [&](quint32 h) { zooms.append(h); };
    int asked = 0;
    form.AskSaveFile = [&](const QString&, const QString&, int&) {
      ++asked;
      return QString();
    };
    EXPECT_EQ(form.CheckBoxUseZoomSelParc->isChecked(), c.zoomChecked);
    EXPECT_EQ(form.SpinEditUMNrZecSupr->value(), c.decimals);
    EXPECT_EQ(form.SpinEditUMNrZecSupr->minimum(), 0);
    EXPECT_EQ(form.SpinEditUMNrZecSupr->maximum(), 8);
    EXPECT_TRUE(form.EditRealStot->isReadOnly());
    EXPECT_TRUE(form.ButtonSave->isEnabled() && form.ButtonExit->isEnabled());
    QStringList off;
    for (QAction* a : form.PopupMenuGrid->actions())
      if (!a->isSeparator() && !a->isEnabled()) off << a->objectName();
    EXPECT_EQ(off, (QStringList{"CutGrid", "PasteGrid", "DeleteGrid"}));
    form.ButtonSave->click();
    EXPECT_EQ(asked, c.saveAsks ? 1 : 0);
    const QStringList owners = Column(form.XStringGridParc, 3);
    form.SortByColumn(3);
    EXPECT_EQ(form.SortMark(3), c.col3Sorts);
    if (c.col3Sorts) EXPECT_EQ(Column(form.XStringGridParc, 3), (QStringList{"Ana", "Ion"}));
    else EXPECT_EQ(Column(form.XStringGridParc, 3), owners);
    form.XStringGridParc->SetSelection({2, 1, 2, 1});
    form.XStringGridParc->SetSelection({1, 1, 1, 1});
    EXPECT_EQ(!zooms.isEmpty(), c.zoomsOnSelect) << zooms.size();
    if (c.zoomsOnSelect) { EXPECT_TRUE(zooms.first() == 0x1A || zooms.first() == 0x2B); }
  }
}
