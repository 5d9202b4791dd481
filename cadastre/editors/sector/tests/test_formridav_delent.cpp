// The selected properties' entities deleted from the drawing: the request
// in the exchange file read by python3 (UTF-16 LE with its mark, the
// editor's handle twice, then per row the outline's id and the buildings'
// handles), "+DelEntImob " reaching the simulated CAD, and its "DELETED"
// answer clearing only the rows it names, in one undo step; without a CAD
// message 144 and nothing written; a cell still being typed is the row's
// before the request, so the answer's clearing is not written over.
#include "CadsimTest.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include "CadWindow.h"
#include "CellEditor.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "Imobil.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "UtilStream.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class DelEntTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    sctest::SCFixture::SetUp();
    files.lspFile = tmp.filePath(QStringLiteral("Entities.lsp"));
  }
  void TearDown() override {
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    sctest::SCFixture::TearDown();
  }
  template <class Pred>
  static bool PumpUntil(Pred done, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
      PumpCadMessages(20);
      QApplication::processEvents();
    }
    return done();
  }
  // Three properties with outlines "1A", "2B", "3C"; the first with a
  // building "C1" of handle "B7" in its description.
  bool WriteDrawingRecords() {
    QStringList lines;
    int k = 0;
    for (const char* h : {"1A", "2B", "3C"}) {
      const double x = 500000 + 40 * k++;
      lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300"
            << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
            << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
    }
    return SaveListToFile(lines, files.exchFile, etUnicode);
  }
  std::unique_ptr<TFormRidAV> Open() {
    EXPECT_TRUE(WriteDrawingRecords());
    TSCStart start;
    start.code = QStringLiteral("GSC");
    auto f = std::make_unique<TFormRidAV>(files, start);
    SetCadLinkMainWindow(f->BusHandle());
    f->show();
    f->FormActivate();
    TWorkRowStore& rows = f->Editor().Rows();
    TImobil im;
    if (!im.LoadFromCsvString(rows.Cell(wcImobil, 1), u',')) im.Parcele.Add(new TParcela);
    auto* c1 = new TParcela;
    c1->SetIsTeren(false);
    c1->FNumar = 1;
    c1->FCadHnd = QStringLiteral("B7");
    im.Parcele.Add(c1);
    rows.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
    return f;
  }
};

TEST_F(DelEntTest, TheRequestIsExactAndTheAnswerClearsOnlyItsRowsInOneStep) {
  PLOVIT_REQUIRE_TOOL("python3");
  {
    // A CAD that takes the request without answering: the file stays as
    // the editor wrote it.
    cadsimtest::CadsimProcess cad;
    files.exchFile = cad.dir.filePath("Plovit.$$$");
    ASSERT_TRUE(cad.Start(QByteArray("silent +DelEntImob\n"), {"--exchange", files.exchFile}));
    CadWndParam = cad.handle;
    auto f = Open();
    f->Grid()->SetSelection(TGridRect{wcHandle, 1, wcHandle, 3});
    ASSERT_TRUE(f->Rows().DelSelEntFromDwgClick());
    ASSERT_TRUE(PumpUntil([&] {
      QFile l(cad.Log());
      return l.open(QIODevice::ReadOnly) && l.readAll().contains("+DelEntImob");
    })) << "the CAD's log has no +DelEntImob";
    const auto r = test::Run(QStringLiteral("python3"),
                             {"-c",
                              "import sys\n"
                              "b = open(sys.argv[1], 'rb').read()\n"
                              "assert b[:2] == b'\\xff\\xfe', b[:4]\n"
                              "print('|'.join(b[2:].decode('utf-16-le').split('\\r\\n')))\n",
                              files.exchFile});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString h = QString::number(quint64(f->BusHandle()));
    EXPECT_EQ(r.out.trimmed(), h + u'|' + h + QStringLiteral("|1A|B7|2B|3C|"));
    EXPECT_EQ(f->Editor().Rows().Cell(wcHandle, 1), QStringLiteral("1A")) << "nothing changes without the answer";
  }
  CadWndParam = 0;
  {
    // The CAD deletes 1A and 3C and answers "DELETED".
    cadsimtest::CadsimProcess cad;
    files.exchFile = cad.dir.filePath("Plovit.$$$");
    ASSERT_TRUE(cad.Start(QByteArray("reply +DelEntImob DELETED\nrecord +DelEntImob DEL_ENTS|1A|3C\n"),
                          {"--exchange", files.exchFile}));
    CadWndParam = cad.handle;
    auto f = Open();
    TWorkRowStore& rows = f->Editor().Rows();
    const int steps = rows.UndoStack()->Index();
    f->Grid()->SetSelection(TGridRect{wcHandle, 1, wcHandle, 3});
    ASSERT_TRUE(f->Rows().DelSelEntFromDwgClick());
    ASSERT_TRUE(PumpUntil([&] { return rows.Cell(wcHandle, 3).isEmpty(); })) << "no DELETED reached the editor";
    EXPECT_EQ(rows.Cell(wcHandle, 1), QString());
    EXPECT_EQ(rows.Outline(1), nullptr);
    EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("2B"));
    EXPECT_NE(rows.Outline(2), nullptr);
    EXPECT_EQ(rows.Outline(3), nullptr);
    EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
    rows.UndoStack()->Undo();
    EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("1A"));
    EXPECT_EQ(rows.Cell(wcHandle, 3), QStringLiteral("3C"));
    EXPECT_NE(rows.Outline(1), nullptr);
  }
}

TEST_F(DelEntTest, WithoutACadMessage144AndNothingWritten) {
  files.exchFile = Path("Plovit.$$$");
  auto f = Open();
  QFile::remove(files.exchFile);
  CadWndParam = 0;
  sink.errors.clear();
  f->Grid()->SetSelection(TGridRect{wcHandle, 1, wcHandle, 3});
  EXPECT_FALSE(f->Rows().DelSelEntFromDwgClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu poate fi făcută ştergerea entităţilor"))) << sink.errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(files.exchFile));
}

// An exchange file that cannot be written is told to the user, naming it,
// and nothing goes to the CAD.
TEST_F(DelEntTest, AnExchangeFileThatCannotBeWrittenIsTold) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray("silent +DelEntImob\n"), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  auto f = Open();
  // A folder where the file should be: no write can succeed.
  const QString blocked = files.exchFile;
  ASSERT_TRUE(QFile::remove(blocked));
  ASSERT_TRUE(QDir().mkpath(blocked));
  sink.errors.clear();
  f->Grid()->SetSelection(TGridRect{wcHandle, 1, wcHandle, 3});
  EXPECT_FALSE(f->Rows().DelSelEntFromDwgClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(blocked)) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("nu a putut fi scris"))) << sink.errors[0].toStdString();
  QFile l(cad.Log());
  EXPECT_FALSE(l.open(QIODevice::ReadOnly) && l.readAll().contains("+DelEntImob")) << "nothing is sent to the CAD";
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The user moves to another row before the CAD answers: "DELETED" clears
// the rows the request named (row 1 here), never the rows chosen at the
// answer (row 3, whose handle the CAD also lists).
TEST_F(DelEntTest, TheAnswerGoesToTheRowsOfTheRequestAfterTheUserMovedOn) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray("reply +DelEntImob DELETED after 300\nrecord +DelEntImob DEL_ENTS|1A|3C\n"),
                        {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  auto f = Open();
  TWorkRowStore& rows = f->Editor().Rows();
  f->Grid()->SetSelection(TGridRect{wcHandle, 1, wcHandle, 2});
  ASSERT_TRUE(f->Rows().DelSelEntFromDwgClick());
  f->Grid()->SetSelection(TGridRect{wcHandle, 3, wcHandle, 3});
  ASSERT_TRUE(PumpUntil([&] { return rows.Cell(wcHandle, 1).isEmpty(); })) << "no DELETED reached the editor";
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("2B"));
  EXPECT_EQ(rows.Cell(wcHandle, 3), QStringLiteral("3C")) << "the row chosen at the answer was cleared";
  EXPECT_NE(rows.Outline(3), nullptr);
  CadWndParam = 0;
}

}  // namespace
}  // namespace plovit::cadastre::gui


namespace plovit::cadastre::gui {
namespace {

// The handle cell of the row is open in its editor when the request goes:
// the editor is closed first, and the CAD's clearing of that row stays
// when the window is later asked for what it has typed (as a save does).
TEST_F(DelEntTest, ACellStillBeingTypedIsTakenBeforeTheRequest) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray("reply +DelEntImob DELETED\nrecord +DelEntImob DEL_ENTS|1A|3C\n"),
                        {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  auto f = Open();
  TWorkRowStore& rows = f->Editor().Rows();
  TXStringGrid* g = f->Grid();
  g->setFocus();
  g->SetCol(wcHandle);
  g->SetRow(1);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(g, &press);
  QApplication::processEvents();
  auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcHandle)->Editor());
  ASSERT_TRUE(editor && editor->Inplace() && editor->Inplace()->isVisible());
  ASSERT_EQ(editor->Inplace()->text(), QStringLiteral("1A"));
  ASSERT_TRUE(f->Rows().DelSelEntFromDwgClick());
  EXPECT_FALSE(g->CellEditor() && g->CellEditor()->IsInEditMode);
  ASSERT_TRUE(PumpUntil([&] { return rows.Cell(wcHandle, 1).isEmpty(); })) << "no DELETED reached the editor";
  g->ForceToStopCellEditing();
  QApplication::processEvents();
  EXPECT_EQ(rows.Cell(wcHandle, 1), QString()) << "the text of an editor left open wrote the handle back";
  EXPECT_EQ(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("2B"));
  CadWndParam = 0;
}

}  // namespace
}  // namespace plovit::cadastre::gui
