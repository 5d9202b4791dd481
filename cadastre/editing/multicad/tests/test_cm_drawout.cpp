// The editor and the CAD without the window: which files the desktop opens,
// the handle a column-1 cell zooms to, the Google Earth file names, the
// picked outline taken by the row that asked for it, and the geometry of
// the table's own drawing.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "CMTestKit.h"
#include "FctStr.h"
#include "GenCMDrawOut.h"
#include "Imobile.h"
#include "Parcele.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

TEST(CMShellOpen, OnlyDocumentsAndImagesAreOpenedOthersShowTheirFolder) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    TCMShellAction action;
  } cases[] = {{"titlu.pdf", csaOpen},     {"scan.JPG", csaOpen},       {"scan.jpeg", csaOpen},
               {"scan.Png", csaOpen},      {"scan.tif", csaOpen},       {"scan.TIFF", csaOpen},
               {"scan.bmp", csaOpen},      {"run.sh", csaShowFolder},   {"setup.exe", csaShowFolder},
               {"link.desktop", csaShowFolder}, {"notes.pdf.lnk", csaShowFolder}, {"noext", csaShowFolder}};
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(CMShellActionFor(path), c.action) << c.name;
  }
  EXPECT_EQ(CMShellActionFor(dir.filePath(QStringLiteral("missing.pdf"))), csaNone);
  EXPECT_EQ(CMShellActionFor(dir.path()), csaNone) << "a folder is not a file";
  EXPECT_EQ(CMShellActionFor(QString()), csaNone);
}

TEST(CMZoom, OnlyAPositiveHexadecimalHandleIsSent) {
  const struct {
    const char* text;
    quint32 handle;
  } cases[] = {{"5D", 0x5D}, {" 1a2b ", 0x1A2B}, {"FFFFFFFF", 0xFFFFFFFFu}, {"0", 0}, {"", 0},
               {"xyz", 0},   {"-5", 0},          {"100000000", 0},          {"12 34", 0}};
  for (const auto& c : cases) EXPECT_EQ(CMZoomHandle(QString::fromUtf8(c.text)), c.handle) << c.text;
}

TEST(CMGEFile, ProposedNamesFromTheTableOrTheDrawing) {
  const QString dir = QStringLiteral("/data/lucrari");
  EXPECT_EQ(CMProposedGEFile(dir + "/Comuna.CMxml", QString(), dir, false), QStringLiteral("Comuna.kmz"));
  EXPECT_EQ(CMProposedGEFile(dir + "/Comuna.CMxml", QString(), dir, true), QStringLiteral("NrPost - Comuna.kmz"));
  EXPECT_EQ(CMProposedGEFile(QString(), "/cad/plan.dwg", dir, true), QStringLiteral("/cad/NrPost - plan.kmz"));
  EXPECT_EQ(CMProposedGEFile(QString(), QString(), dir, false), QString()) << "nothing to propose";
  EXPECT_EQ(CMProposedGEFile(QString(), QString(), dir, true), QStringLiteral("NrPost.kmz"));
}

// The table's drawing: separators on the group edges, the sort button on the
// bottom right of the header cell before its separator.
TEST(CMTableDrawing, SeparatorsSortButtonsAndImages) {
  for (int col = 0; col <= 16; ++col) {
    const bool edge = col == 10 || col == 13 || col == 16;
    EXPECT_EQ(CMGroupSeparatorWidth(col, 1.0), edge ? 1 : 0) << col;
    EXPECT_EQ(CMGroupSeparatorWidth(col, 1.5), edge ? 2 : 0) << col;
  }
  const QRect cell(100, 0, 80, 40);
  EXPECT_EQ(GetSortBtnRect(3, cell, 16, 1.0), QRect(160, 18, 20, 22));
  EXPECT_EQ(GetSortBtnRect(10, cell, 16, 1.0), QRect(159, 18, 20, 22)) << "left of the separator";
  EXPECT_EQ(GetSortBtnRect(3, QRect(100, 0, 20, 40), 16, 1.0), QRect(100, 18, 20, 22)) << "a narrow column";
  EXPECT_TRUE(GetSortBtnRect(0, cell, 16, 1.0).isEmpty());
  EXPECT_TRUE(GetSortBtnRect(17, cell, 16, 1.0).isEmpty());
  EXPECT_EQ(CMSortImageName(5, false), QStringLiteral("ItemSortAZ"));
  EXPECT_EQ(CMSortImageName(12, true), QStringLiteral("ItemSortZA"));
  EXPECT_EQ(CMSortImageName(3, false), QStringLiteral("ItemSort09"));
  EXPECT_EQ(CMSortImageName(16, true), QStringLiteral("ItemSort90"));
}

class CMPolySaved : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
      TImobile list;
      auto* im = new TImobil;
      auto* land = new TParcela;
      land->SetIsTeren(true);
      land->FUsePointsSize = false;  // an old box of its own
      land->FXmin = 1, land->FYmin = 2, land->FXmax = 3, land->FYmax = 4;
      im->Parcele.Add(land);
      list.Add(im);
      fresh.SetCell(wcImobil, r, list.SaveToCsvString(u','));
    }
    rows.TakeRows(fresh);
    doc.StartHistory(TWorkHistoryStart::Clean);
  }
  void WriteExch(const QString& text) {
    QFile f(files.exchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  QByteArray TableHash() const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int r = 0; r < rows.RowCount(); ++r) {
      for (int c = 0; c < kCadMultiColCount; ++c) h.addData(rows.Cell(c, r).toUtf8() + '\t');
      h.addData(rows.Outline(r) ? QByteArray::number(rows.Outline(r)->CountPoint()) : QByteArray("-"));
    }
    return h.result();
  }
  qint64 ExchSize() const { return QFileInfo(files.exchFile).size(); }
  const QString kSquare = QStringLiteral("ENT_POLY\r\n5D\r\n1 500000 400000\r\n2 500030 400000\r\n"
                                         "3 500030 400010\r\n4 500000 400010\r\nEND\r\n");
};

// The answer goes to the row that asked, even after the rows moved; the
// description follows the outline, its box the points'; one undo step.
TEST_F(CMPolySaved, TheOutlineLandsInTheRowThatAskedAfterAMove) {
  const TCMPolyRequest req = MakePolyRequestCM(rows, 2);
  rows.MoveRow(2, 3);  // L2 is now on row 3
  doc.StartHistory(TWorkHistoryStart::Clean);
  const QByteArray before = TableHash();
  WriteExch(kSquare);
  QString why;
  ASSERT_EQ(ApplyPolySavedCM(rows, req, files.exchFile, &why), 3) << why.toStdString();
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("L2"));
  EXPECT_EQ(rows.Cell(wcHandle, 3), QStringLiteral("5D"));
  ASSERT_NE(rows.Outline(3), nullptr);
  EXPECT_EQ(rows.Outline(3)->CountPoint(), 4);
  EXPECT_DOUBLE_EQ(StrToRealOr0(rows.Cell(wcSupMas, 3)), 300.0);
  EXPECT_TRUE(rows.Cell(wcHandle, 2).isEmpty()) << "the row now at the asked index is not touched";
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 3), u','));
  ASSERT_NE(im.GetImobil(0), nullptr);
  const TParcela* land = im.GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->CountPoint(), 4);
  EXPECT_EQ(land->FCadHnd, QStringLiteral("5D"));
  EXPECT_DOUBLE_EQ(land->FXmin, 500000.0) << "the box is the points' box";
  EXPECT_DOUBLE_EQ(land->FXmax, 500030.0);
  EXPECT_DOUBLE_EQ(land->FYmax, 400010.0);
  EXPECT_EQ(ExchSize(), 0) << "the exchange file is emptied by the read";
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(TableHash(), before);
}

// A row that changed or vanished, or two rows that both fit, take nothing;
// neither does a file without an outline.
TEST_F(CMPolySaved, NoRowOrNoOutlineChangesNothing) {
  const QByteArray before = TableHash();
  WriteExch(kSquare);
  TCMPolyRequest gone = MakePolyRequestCM(rows, 2);
  gone.nrLucr = QStringLiteral("L9");
  QString why;
  EXPECT_EQ(ApplyPolySavedCM(rows, gone, files.exchFile, &why), -1);
  EXPECT_FALSE(why.isEmpty());
  EXPECT_GT(ExchSize(), 0) << "left for a look";
  rows.SetCell(wcIdTeren, 1, QStringLiteral("L2"));  // two rows read as the request's
  TCMPolyRequest twice = MakePolyRequestCM(rows, 2);
  twice.row = 5;
  EXPECT_EQ(ApplyPolySavedCM(rows, twice, files.exchFile), -1);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  EXPECT_EQ(ApplyPolySavedCM(rows, TCMPolyRequest{}, files.exchFile), -1);
  WriteExch(QStringLiteral("DEL_ENTS\r\n2A\r\n"));
  EXPECT_EQ(ApplyPolySavedCM(rows, MakePolyRequestCM(rows, 1), files.exchFile), -1);
  EXPECT_EQ(TableHash(), before);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
}

// The search box: the whole text, letter case counting; a shared number
// gives its first row.
TEST_F(CMPolySaved, TheSearchBoxFindsTheFirstRowOfAWorkNumber) {
  rows.SetCell(wcIdTeren, 3, QStringLiteral("L2"));
  const struct {
    const char* text;
    int row;
  } cases[] = {{"L2", 2}, {"L1", 1}, {"l1", -1}, {"L", -1}, {"", -1}, {"L9", -1}};
  for (const auto& c : cases) EXPECT_EQ(CMFindRowByNrLucr(rows, QString::fromUtf8(c.text)), c.row) << c.text;
}

}  // namespace
}  // namespace plovit::cadastre::editing
