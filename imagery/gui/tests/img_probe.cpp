// The probe of the image windows' real-window test, run under a real X
// server with a window manager:
//   img_probe LANGUAGE_FILE PNG_PREFIX WORK_FOLDER [keys]
// The transform-images window over two images (a large one first), then
// the choice of images by a boundary over a folder of three georeferenced
// images, then the resize, the format and the trimming windows, each at its default size: every named control reported as
// "CTL <window> name visible inside fits text", covering controls as
// "OVERLAP", the picture saved to PNG_PREFIX-tran.png, -sel.png, -rsz.png, -ch.png, -trim.png and -join.png. Keys
// (with "keys"):
// in the image list Down and Space (the check of the second image), the
// transform started with the default button and stopped with it again
// ("RUN ..." and "STOPPED ..." with the original's state); in the choice of
// images the folder typed, Tab, and Return for Draw ("DRAWN" with the count
// line of the exchange file); in the resize window 50 typed into the width
// in per cent and Return ("KEYS rsz" with the new size, "RESIZED" with the
// record); in the format window the mirror clicked on and Return ("KEYS
// ch", "CHANGED" with the backup); in the trimming window, once its
// preview is built ("PREVIEW trim"), the boundary line clicked on and Return
// ("KEYS trim", "TRIMMED" with the record and the backup); in the joining
// window the second image chosen, Space twice and Return ("KEYS join",
// "JOINED" with the records).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

#include <cstdio>

#include "EditReal.h"
#include "FormChImg.h"
#include "FormRszImg.h"
#include "FormSelImg.h"
#include "FormTranImg.h"
#include "FormTrimImg.h"
#include "FormJoinImg.h"
#include "ImageIO.h"
#include "LangFile.h"
#include "ControlTable.h"
#include "LayoutCheck.h"
#include "WindowProbe.h"

using namespace plovit::imagery;
using namespace plovit::imagery::gui;
using namespace plovit::test::probe;

namespace {

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

bool Fits(QWidget* w) {
  // A picture drawn to the label's size needs no more room.
  if (auto* l = qobject_cast<QLabel*>(w); l && l->hasScaledContents()) return true;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* g = qobject_cast<QGroupBox*>(w))
    return QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 <= g->width();
  return w->width() > 0 && w->height() > 0;
}

void Report(const char* window, QWidget& form) {
  SyncX();
  // A window moves onto its work area once framed.
  WaitOnWorkArea(&form);
  const QRect inside = form.rect();
  const QList<QWidget*> all = form.findChildren<QWidget*>();
  for (QWidget* w : all) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(u"qt_") || !w->isVisibleTo(&form)) continue;
    if (w->parentWidget() && w->parentWidget()->objectName().startsWith(u"qt_")) continue;
    const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
    std::printf("CTL %s %s %d %d %d %s\n", window, qPrintable(name), w->isVisible() ? 1 : 0,
                inside.contains(r) ? 1 : 0, Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
  }
  for (int i = 0; i < all.size(); ++i)
    for (int j = i + 1; j < all.size(); ++j) {
      QWidget *a = all[i], *b = all[j];
      if (a->parentWidget() != b->parentWidget() || !a->isVisible() || !b->isVisible()) continue;
      if (a->objectName().isEmpty() || b->objectName().isEmpty()) continue;
      if (a->objectName().startsWith(u"qt_") || b->objectName().startsWith(u"qt_")) continue;
      if (a->geometry().intersects(b->geometry()))
        std::printf("OVERLAP %s %s|%s\n", window, qPrintable(a->objectName()), qPrintable(b->objectName()));
    }
  std::printf("DLG %s %d %d\n", window, form.width(), form.height());
  // The frame on the screen and the controls within it (LayoutCheck.h).
  SyncX();
  std::printf("WINDOW %s %s\n", window, qPrintable(RectText(plovit::WindowFrameGeometry(&form))));
  for (const QString& p : LayoutProblems(&form)) std::printf("LAYOUT %s\n", qPrintable(p));
  // The window against its control table (PLOVIT_CONTROLS names the file).
  if (const QString table = qEnvironmentVariable("PLOVIT_CONTROLS"); !table.isEmpty()) {
    const QString cls = QString::fromLatin1(form.metaObject()->className()).section(QStringLiteral("::"), -1);
    for (const QString& m : plovit::test::controls::Missing(&form, table, cls, cls))
      std::printf("MISSING %s %s\n", qPrintable(cls), qPrintable(m));
  }
}

bool SaveImage(const QString& file, int w, int h) {
  plovit::TBitmap b(w, h, plovit::pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) b.ScanLine(y)[x] = uint8_t((x / 3 + y) % 251);
  plovit::documents::TImageIO io(file);
  return io.SaveBmpToImgFile(&b, false);
}

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList Record(const QString& file, int w, int h) {
  return {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A",
          QString::number(w), QString::number(h), "1", "1", "0", "0",
          QStringLiteral("0 0 0 %1 0").arg(w), QStringLiteral("0 0 %1 %2 %1").arg(h).arg(w), "7", "7", "0", "4", "0",
          QStringLiteral("T 10 10 15 12"), QStringLiteral("T %1 10 %2 13").arg(w - 10).arg(w - 4),
          QStringLiteral("T 10 %1 14 %2").arg(h - 10).arg(h - 7),
          QStringLiteral("T %1 %2 %3 %4").arg(w - 10).arg(h - 10).arg(w - 5).arg(h - 6)};
}

int Tran(const QString& png, const QString& work, bool keys) {
  const QString big = work + "/big.bmp", small = work + "/small.bmp";
  // Large enough that the run is still at work when it is stopped.
  const int bw = keys ? 3000 : 400, bh = keys ? 2400 : 300;
  if (!SaveImage(big, bw, bh) || !SaveImage(small, 60, 40)) return 3;
  const QByteArray before = Hash(big);
  {
    QFile f(work + "/TimgOut.coo");
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write(((Record(big, bw, bh) + Record(small, 60, 40)).join("\r\n") + "\r\n").toUtf8());
  }
  TTranImgSetup s;
  s.ImgOutFile = work + "/TimgOut.coo";
  s.ImgInFile = work + "/TimgIn.coo";
  s.CaleProg = work + '/';
  s.CfgFile = work + "/Plovit.cfg";
  s.IniFile = work + "/Plovit.ini";
  TFormTranImg form(s);
  form.ShowMsg = [](const TImgMsg& m) { std::printf("MSG %d %s\n", m.Nr, qPrintable(m.Text)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME tran\n");
  form.activateWindow();
  WaitReady(&form);
  Report("tran", form);
  form.grab().save(png + "-tran.png");
  if (!keys) return 0;
  QListWidget* list = form.CheckListBoxFisiere;
  ClickAt(list, list->visualItemRect(list->item(0)).center());
  WaitUntil([list] { return list->hasFocus() && list->currentRow() == 0; }, 10000);
  KeyUntil(&form, QStringLiteral("Down"), [list] { return list->currentRow() == 1; }, "the second image current");
  std::printf("KEYS down %d\n", list->currentRow());
  const Qt::CheckState was = list->item(1)->checkState();
  KeyUntil(&form, QStringLiteral("space"), [&] { return list->item(1)->checkState() != was; }, "its check changed");
  std::printf("KEYS space %d\n", list->item(1)->checkState() == Qt::Checked ? 1 : 0);
  std::printf("KEYS points %d\n", form.ListViewPct->topLevelItemCount());
  // Return: the default button starts the run, then stops it.
  const QString idle = form.ButtonTran->text();
  KeyUntil(&form, QStringLiteral("Return"), [&] { return form.Running() && form.ButtonTran->text() != idle; },
           "the run started");
  std::printf("RUN running=%d caption=%s cancel=%d\n", form.Running() ? 1 : 0, qPrintable(form.ButtonTran->text()),
              form.ButtonCancel->isEnabled() ? 1 : 0);
  // The stopped job leaves in the background, undoing what it had begun of
  // the save: waited for until the original is alone under its name and the
  // window is idle again.
  const auto back = [&] {
    return Hash(big) == before && !QFile::exists(big + ".bk1") && !QFile::exists(s.ImgInFile);
  };
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.Running() && form.ButtonTran->text() == idle && back(); },
           "the run stopped and its save undone");
  std::printf("STOPPED running=%d caption=%s original=%d backup=%d record=%d\n", form.Running() ? 1 : 0,
              qPrintable(form.ButtonTran->text()), Hash(big) == before ? 1 : 0,
              QFile::exists(big + ".bk1") ? 1 : 0, QFile::exists(s.ImgInFile) ? 1 : 0);
  KeyUntil(&form, QStringLiteral("Escape"), [&] { return !form.isVisible(); }, "the window closed");
  std::printf("CLOSED tran %d %s\n", form.isVisible() ? 0 : 1, qPrintable(form.ClosingText()));
  return 0;
}

void GeoImage(const QString& image, const QString& world, double x, double y) {
  QDir().mkpath(QFileInfo(image).path());
  SaveImage(image, 40, 30);
  QFile f(world);
  if (f.open(QIODevice::WriteOnly)) f.write(QStringLiteral("1\n0\n0\n-1\n%1\n%2\n").arg(x + 0.5).arg(y - 0.5).toUtf8());
}

int Sel(const QString& png, const QString& work, bool keys) {
  const QString imgs = work + "/imgs/";
  GeoImage(imgs + "A.tif", imgs + "A.TFW", 0, 30);
  GeoImage(imgs + "b.jpg", imgs + "b.jgw", 100, 30);
  GeoImage(imgs + "sub/c.png", imgs + "sub/c.pgw", 0, 130);
  TSelImgSetup s;
  s.ExchFile = work + "/Plovit.$$$";
  s.IniFile = work + "/Plovit.ini";
  {
    QFile f(s.ExchFile);
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write("ENT_POLY\r\nH1\r\nP1 10 5\r\nP2 30 5\r\nP3 30 25\r\nP4 10 25\r\nEND\r\n");
  }
  TFormSelImg form(s);
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME sel\n");
  form.activateWindow();
  WaitReady(&form);
  QLineEdit* edit = form.ComboBoxPathImg->lineEdit();
  const auto listedChecked = [&form] {
    for (int i = 0; i < form.CheckListBoxFiles->count(); ++i)
      if (form.CheckListBoxFiles->item(i)->checkState() == Qt::Checked) return true;
    return false;
  };
  if (keys) {
    ClickAt(edit, edit->rect().center());
    WaitUntil([edit] { return edit->hasFocus(); }, 10000);
    XTypeFocused(&form, imgs);
    WaitUntil([&] { return edit->text() == imgs; }, 10000);
    KeyUntil(&form, QStringLiteral("Tab"), [&] { return !edit->hasFocus() && listedChecked(); },
             "the folder's images listed, one checked");
  } else {
    form.ComboBoxPathImg->setEditText(imgs);
    form.BuildImageFileList();
    WaitUntil(listedChecked, 10000);
  }
  int checked = 0;
  for (int i = 0; i < form.CheckListBoxFiles->count(); ++i)
    checked += form.CheckListBoxFiles->item(i)->checkState() == Qt::Checked;
  std::printf("KEYS listed %d checked %d\n", int(form.CheckListBoxFiles->count()), checked);
  Report("sel", form);
  form.grab().save(png + "-sel.png");
  if (!keys) return 0;
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
  QFile f(s.ExchFile);
  QString first;
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray b = f.readAll();
    if (b.startsWith("\xFF\xFE"))
      first = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
                  .section(QStringLiteral("\r\n"), 0, 0);
  }
  std::printf("DRAWN %s closed=%d %s\n", qPrintable(first), form.isVisible() ? 0 : 1, qPrintable(form.ClosingText()));
  return 0;
}

QStringList Utf16Lines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  if (!b.startsWith("\xFF\xFE")) return {};
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int Rsz(const QString& png, const QString& work, bool keys) {
  const QString image = work + "/rsz.bmp";
  if (!SaveImage(image, 400, 300)) return 3;
  TRszImgSetup s;
  s.ExchFile = work + "/Rsz.$$$";
  s.IniFile = work + "/Plovit.ini";
  {
    QFile f(s.ExchFile);
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write((Record(image, 400, 300).mid(0, 19).join("\r\n") + "\r\n").toUtf8());
  }
  TFormRszImg form(s);
  form.ShowError = [](int nr, const QString& t) { std::printf("MSG %d %s\n", nr, qPrintable(t)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME rsz\n");
  form.activateWindow();
  WaitReady(&form);
  Report("rsz", form);
  form.grab().save(png + "-rsz.png");
  if (!keys) return 0;
  QWidget* wprc = form.EditRealWprc;
  auto* wprcEdit = qobject_cast<QLineEdit*>(wprc);
  ClickAt(wprc, wprc->rect().center());
  WaitUntil([wprc] { return wprc->hasFocus(); }, 10000);
  KeyUntil(&form, QStringLiteral("ctrl+a"), [wprcEdit] { return !wprcEdit || wprcEdit->selectedText() == wprcEdit->text(); },
           "the width's text selected");
  XTypeFocused(&form, QStringLiteral("50"));
  WaitUntil([wprcEdit] { return !wprcEdit || wprcEdit->text() == QLatin1String("50"); }, 10000);
  KeyUntil(&form, QStringLiteral("Tab"), [wprc] { return !wprc->hasFocus(); }, "the focus past the width");
  std::printf("KEYS rsz %d %d\n", form.Fields().NewW(), form.Fields().NewH());
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
  const QStringList rec = Utf16Lines(s.ExchFile);
  std::printf("RESIZED closed=%d lines=%d size=%s backup=%d\n", form.isVisible() ? 0 : 1, int(rec.size()),
              qPrintable(rec.mid(6, 2).join('x')), QFile::exists(image + ".bk1") ? 1 : 0);
  return 0;
}

int Ch(const QString& png, const QString& work, bool keys) {
  const QString image = work + "/ch.bmp";
  if (!SaveImage(image, 120, 90)) return 3;
  TChImgSetup s;
  s.ExchFile = work + "/Ch.$$$";
  s.CaleProg = work + '/';
  s.CfgFile = work + "/Plovit.cfg";
  {
    QFile f(s.ExchFile);
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write((Record(image, 120, 90).mid(0, 19).join("\r\n") + "\r\n").toUtf8());
  }
  TFormChImg form(s);
  form.ShowMsg = [](const TImgMsg& m) { std::printf("MSG %d %s\n", m.Nr, qPrintable(m.Text)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME ch\n");
  form.activateWindow();
  WaitReady(&form);
  Report("ch", form);
  form.grab().save(png + "-ch.png");
  if (!keys) return 0;
  // The mirror switched on by the keyboard, then Return applies it.
  ClickAt(form.CheckBoxMirror, QPoint(8, form.CheckBoxMirror->height() / 2));
  WaitUntil([&] { return form.CheckBoxMirror->isChecked() && form.RadioMirrorV->isEnabled(); }, 10000);
  std::printf("KEYS ch mirror=%d radios=%d\n", form.CheckBoxMirror->isChecked() ? 1 : 0,
              form.RadioMirrorV->isEnabled() ? 1 : 0);
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
  std::printf("CHANGED closed=%d backup=%d\n", form.isVisible() ? 0 : 1, QFile::exists(image + ".bk1") ? 1 : 0);
  return 0;
}

int Trim(const QString& png, const QString& work, bool keys) {
  const QString image = work + "/trim.bmp";
  if (!SaveImage(image, 400, 300)) return 3;
  const QByteArray before = Hash(image);
  TTrimImgSetup s;
  s.ExchFile = work + "/Trim.$$$";
  s.IniFile = work + "/Plovit.ini";
  {
    QStringList rec = Record(image, 400, 300).mid(0, 19);
    rec[11] = QStringLiteral("1.5707963267948966");
    rec[16] = QStringLiteral("2");
    rec[17] = QStringLiteral("0");
    rec << QStringLiteral("50 40") << QStringLiteral("249 189");
    QFile f(s.ExchFile);
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write((rec.join("\r\n") + "\r\n").toUtf8());
  }
  TFormTrimImg form(s);
  form.ShowError = [](int nr, const QString& t) { std::printf("MSG %d %s\n", nr, qPrintable(t)); };
  form.ShowMessage = [](const QString& t) { std::printf("MSG %s\n", qPrintable(t)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME trim\n");
  form.activateWindow();
  WaitReady(&form);
  // The preview is built in the background and shown once it ends.
  WaitUntil([&] { return !form.Running() && form.TipExitThread() == 3 && !form.ImagePrev->pixmap().isNull(); }, 15000);
  std::printf("PREVIEW trim shown=%d %s\n", form.ImagePrev->pixmap().isNull() ? 0 : 1,
              qPrintable(form.LabelInfoImgSizeOut->text()));
  Report("trim", form);
  form.grab().save(png + "-trim.png");
  if (!keys) return 0;
  // The boundary line switched on with the mouse, the preview made again,
  // then Return (the default button) trims.
  ClickAt(form.CheckBoxDrawLimTrim, QPoint(8, form.CheckBoxDrawLimTrim->height() / 2));
  WaitUntil([&] { return form.CheckBoxDrawLimTrim->isChecked(); }, 10000);
  SyncX();
  WaitUntil([&] { return !form.Running(); }, 10000);
  std::printf("KEYS trim drawlim=%d\n", form.CheckBoxDrawLimTrim->isChecked() ? 1 : 0);
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
  const QStringList rec = Utf16Lines(s.ExchFile);
  std::printf("TRIMMED closed=%d lines=%d size=%s backup=%d\n", form.isVisible() ? 0 : 1, int(rec.size()),
              qPrintable(rec.mid(6, 2).join('x')), Hash(image + ".bk1") == before ? 1 : 0);
  return 0;
}

int Join(const QString& png, const QString& work, bool keys) {
  const QString a = work + "/joina.bmp", b = work + "/joinb.bmp";
  if (!SaveImage(a, 200, 150) || !SaveImage(b, 100, 80)) return 3;
  TJoinImgSetup s;
  s.ExchFile = work + "/Join.$$$";
  s.IniFile = work + "/Plovit.ini";
  {
    QStringList ra = Record(a, 200, 150).mid(0, 19), rb = Record(b, 100, 80).mid(0, 19);
    for (QStringList* r : {&ra, &rb}) (*r)[11] = QStringLiteral("1.5707963267948966"), (*r)[17] = QStringLiteral("0");
    rb[12] = QStringLiteral("0 200 20 300 20");
    rb[13] = QStringLiteral("0 200 100 300 100");
    QFile f(s.ExchFile);
    if (!f.open(QIODevice::WriteOnly)) return 3;
    f.write(((ra + rb).join("\r\n") + "\r\n").toUtf8());
  }
  TFormJoinImg form(s);
  form.ShowError = [](int nr, const QString& t) { std::printf("MSG %d %s\n", nr, qPrintable(t)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME join\n");
  form.activateWindow();
  WaitReady(&form);
  // The preview is built in the background and shown once it ends.
  WaitUntil([&] { return !form.Running() && form.TipExitThread() == 3 && !form.ImagePrev->pixmap().isNull(); }, 15000);
  std::printf("PREVIEW join shown=%d %s\n", form.ImagePrev->pixmap().isNull() ? 0 : 1,
              qPrintable(form.LabelInfoImgSizeOut->text()));
  Report("join", form);
  form.grab().save(png + "-join.png");
  if (!keys) return 0;
  // The second image chosen with the mouse, Space leaves it out (no preview
  // then), Space takes it again, Return joins.
  QListWidget* list = form.CheckListBoxFisiere;
  // Each choice redraws the outlines in the background: the list takes keys
  // again once that is over (the events the change queued handled first).
  const auto idle = [&] {
    SyncX();
    return WaitUntil([&] { return !form.Running() && list->isEnabled(); }, 10000);
  };
  ClickAt(list->viewport(), list->visualItemRect(list->item(1)).center());
  WaitUntil([list] { return list->currentRow() == 1 && list->hasFocus(); }, 10000);
  idle();
  KeyUntil(&form, QStringLiteral("space"), [list] { return list->item(1)->checkState() == Qt::Unchecked; },
           "the second image left out");
  idle();
  std::printf("KEYS join row=%d out=%d\n", list->currentRow(), list->item(1)->checkState() == Qt::Unchecked ? 1 : 0);
  KeyUntil(&form, QStringLiteral("space"), [list] { return list->item(1)->checkState() == Qt::Checked; },
           "the second image taken again");
  idle();
  KeyUntil(&form, QStringLiteral("Return"), [&] { return !form.isVisible(); }, "the window closed");
  const QStringList rec = Utf16Lines(s.ExchFile);
  // Without the empty lines: the join's record (10 lines) and the other
  // image's (its backup line empty), whose delete mark is third from the end.
  std::printf("JOINED closed=%d lines=%d size=%s delete=%s backup=%d\n", form.isVisible() ? 0 : 1, int(rec.size()),
              qPrintable(rec.mid(6, 2).join('x')), qPrintable(rec.value(rec.size() - 3)),
              QFile::exists(a + ".bk1") ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Plovit"));
  const QStringList a = QCoreApplication::arguments();
  if (a.size() < 4) {
    std::fprintf(stderr, "usage: img_probe LANGUAGE_FILE PNG_PREFIX WORK_FOLDER [keys]\n");
    return 2;
  }
  plovit::frame::LangFile().LoadLangFromFile(a[1]);
  // xdotool works in the screen's pixels: the keys are tried at scale 1.
  const bool keys = a.size() > 4 && a[4] == QLatin1String("keys");
  int rc = Tran(a[2], a[3], keys);
  std::fflush(stdout);
  if (rc == 0) rc = Sel(a[2], a[3], keys);
  std::fflush(stdout);
  if (rc == 0) rc = Rsz(a[2], a[3], keys);
  std::fflush(stdout);
  if (rc == 0) rc = Ch(a[2], a[3], keys);
  std::fflush(stdout);
  if (rc == 0) rc = Trim(a[2], a[3], keys);
  std::fflush(stdout);
  if (rc == 0) rc = Join(a[2], a[3], keys);
  std::fflush(stdout);
  return rc;
}
