// The two windows offscreen: the parcel table's total, sorts with their
// question and mark, zooming only for a parcel with a handle, closing lines and
// its settings; the balloon placed with its tip on the point and closed with
// 105 when the program loses activation.
#include "FormShowInfoImob.h"
#include "FormTabParc.h"

#include "MsgSink.h"
#include "MyIniFis.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTextBrowser>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

QStringList Column(const QTableWidget* g, int c) {
  QStringList r;
  for (int i = 0; i < g->rowCount(); ++i) r.append(g->item(i, c) ? g->item(i, c)->text() : QString());
  return r;
}

}  // namespace

TEST(FormTabParc, TotalSortZoomAndClose) {
  QTemporaryDir dir;
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$")};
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
  EXPECT_EQ(Column(form.XStringGridParc, 0), (QStringList{"3", "1", "2"}));
  EXPECT_FALSE(form.SortMark(1));
  // Yes: ascending, then descending; with "do not ask again" the next asks nothing.
  answer = mrYes;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form.XStringGridParc, 0), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(form.SortMark(1));
  silence = true;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form.XStringGridParc, 0), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(IniReadValue(files.IniFile, "FormTabParc setting", "ShowMsgSort", true).toBool(), false);
  form.SortByColumn(3);
  EXPECT_EQ(asked.size(), 3);
  EXPECT_EQ(Column(form.XStringGridParc, 2), (QStringList{"Ana", "Pop", "Zeta"}));
  EXPECT_FALSE(form.SortMark(1));
  EXPECT_DOUBLE_EQ(form.Total(), 27.8);

  // Zoom: a parcel with a handle only, only in column 1, only while checked.
  zooms.clear();
  form.XStringGridParc->setCurrentCell(0, 0);  // Ana, 2A0F
  form.XStringGridParc->setCurrentCell(1, 0);  // Pop, 0
  form.XStringGridParc->setCurrentCell(0, 1);
  EXPECT_EQ(zooms, (QList<quint32>{0x2A0F}));
  form.CheckBoxUseZoomSelParc->setChecked(false);
  form.XStringGridParc->setCurrentCell(0, 0);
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
  TTabParcFiles files{dir.filePath("p.ini"), dir.filePath("exch.$$$")};
  WriteUtf16(files.ExchFile, "1;2\r\n");
  TFormTabParc form(files);
  EXPECT_FALSE(form.ReadError().isEmpty());
  EXPECT_EQ(form.XStringGridParc->rowCount(), 1);
  EXPECT_DOUBLE_EQ(form.Total(), 0.0);
  EXPECT_GT(QFileInfo(files.ExchFile).size(), 0);  // left as it was
  form.OnClosed = [] {};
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
