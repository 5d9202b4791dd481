#include "RecordsKit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "AddressVUD.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "FrmDlgSelItem.h"
#include "ImageUtils.h"
#include "IntContestCtl.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "PageAutorizat.h"
#include "SafeSave.h"
#include "StrList.h"
#include "UtilStream.h"

namespace plovit::cadastre::gui {

QString RecTxt(int line, const char* romanian) { return LangLineOr(line, romanian); }

QString RecHint(int line, const char* romanian) {
  const QString t = OptHint(line);
  return t.isEmpty() || t == QLatin1String("X") ? QString::fromUtf8(romanian) : t;
}

QToolButton* RecToolButton(QWidget* owner, const char* name, const QString& glyph, int line, const char* romanian) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setText(glyph);
  b->setToolTip(RecTxt(line, romanian));
  b->setAccessibleName(b->toolTip());
  b->setAutoRaise(true);
  return b;
}

QLabel* RecLabel(QWidget* owner, const char* name, const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text, owner);
  l->setObjectName(QLatin1String(name));
  if (buddy) l->setBuddy(buddy);
  return l;
}

QLineEdit* RecEdit(QWidget* owner, const char* name, int maxLength) {
  auto* e = new QLineEdit(owner);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(maxLength);
  return e;
}

void RecSetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  w->setFont(f);
}

void RecSetOptionsFont(QWidget* w) {
  QFont f = w->font();
  frame::IniFonts().SetFontToOpt(f);
  w->setFont(f);
}

void RecSetWindowFont(QWidget* w) {
  QFont f = w->font();
  frame::IniFonts().SetFontToWin(f);
  w->setFont(f);
}

TRecordsHooks& RecordsHooks() {
  static TRecordsHooks h;
  return h;
}

int RunRecordsDialog(QDialog& d) {
  if (RecordsHooks().Exec) {
    d.show();
    return RecordsHooks().Exec(d);
  }
  return d.exec();
}

QString RecordsOpenFile(QWidget* owner, const QString& title, const QString& dir, const QString& filter) {
  if (RecordsHooks().OpenFile) return RecordsHooks().OpenFile(owner, title, dir, filter);
  return QFileDialog::getOpenFileName(owner, title, dir, filter);
}

int RecordsPick(QWidget* owner, const QString& fontName, const QString& itemWord, const QString& prompt,
                const QStringList& items) {
  if (RecordsHooks().Pick) return RecordsHooks().Pick(itemWord, prompt, items);
  TStringList list;
  for (const QString& s : items) list.Add(s);
  int selected = -1;
  if (ui::DlgSelItemSimple(owner, fontName, itemWord, prompt, list, {}, selected) != 1) return -1;
  return selected;
}

bool RecordsInput(QWidget* owner, const QString& caption, const QString& prompt, QString& value) {
  if (RecordsHooks().Input) return RecordsHooks().Input(caption, prompt, value);
  return ui::InputQueryDlg(owner, caption, prompt, value, 0, 38);
}

QString AncpiFileFilter(bool withCp) {
  if (!withCp)
    return QString::fromUtf8("Toate fişierele ANCPI XML cunoscute (*.CPxml *.cpxml *.CGxml *.cgxml);;"
                             "Fişier CPxml 2.0 (*.CPxml *.cpxml);;Fişier CGxml 1.0 (*.CGxml *.cgxml)");
  return QString::fromUtf8("Toate fişierele ANCPI cunoscute (*.CPxml *.cpxml *.CP *.cp *.CGxml *.cgxml);;"
                           "Fişier CPxml 2.0 (*.CPxml *.cpxml);;Fişier CP (*.CP *.cp);;"
                           "Fişier CGxml 1.0 (*.CGxml *.cgxml)");
}

QString CGxmlFileFilter() { return QString::fromUtf8("Fişier CGxml 1.0 (*.CGxml *.cgxml *.CGXML)"); }

QString& RecordsLastAncpiDir() {
  static QString dir;
  return dir;
}

QString ScanDeedFileFilter() {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  QStringList parts;
  for (const gridmenu::TFileFilter& f : dm->OpenDialogFileActe.filters) {
    QStringList masks;
    for (const QString& m : f.masks) masks << m << m.toUpper();
    parts << f.caption + QStringLiteral(" (") + masks.join(u' ') + u')';
  }
  return parts.join(QStringLiteral(";;"));
}

QString RecordsOpenScanFile(QWidget* owner, const QString& resolvedCurrent, const QString& base1,
                            const QString& base2) {
  QString start;
  if (!resolvedCurrent.isEmpty() && QFileInfo(resolvedCurrent).isFile()) {
    start = resolvedCurrent;
  } else {
    for (const QString& base : {base1, base2})
      if (!base.isEmpty() && QFileInfo(base).isDir()) {
        start = base;
        break;
      }
  }
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  return RecordsOpenFile(owner, dm->OpenDialogFileActe.title, start, ScanDeedFileFilter());
}

QString& RecordsSettingsFileOverride() {
  static QString f;
  return f;
}

QString RecordsSettingsFile() {
  if (!RecordsSettingsFileOverride().isEmpty()) return RecordsSettingsFileOverride();
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".ini");
}

bool RestoreRecordsPlacement(QWidget* form, const QString& section) {
  // Nothing to read is no error: the dialog takes its default placement.
  if (!QFileInfo(RecordsSettingsFile()).isFile()) return false;
  TIniFis ini(RecordsSettingsFile(), true);
  if (!ini.SectionExists(section)) return false;
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(section, r, state);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
  ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  ui::PlaceFormAtRect(form, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
  // Once framed, the frame too lies wholly on the screen (a place stored on
  // a larger screen, or before the frame was known, is clamped to this one).
  if (state != 2) ui::FitFormToWorkAreaWhenFramed(form);
  return true;
}

void RestoreRecordsColumns(QWidget* form, const QString& section, std::vector<TRecordsColumns>& columns) {
  if (!QFileInfo(RecordsSettingsFile()).isFile()) return;
  TIniFis ini(RecordsSettingsFile(), true);
  const int formDpi = form->logicalDpiX() > 0 ? form->logicalDpiX() : kDefaultDpi;
  for (TRecordsColumns& c : columns) {
    const QString sec = c.Section.isEmpty() ? section : c.Section;
    if (!ini.SectionExists(sec)) continue;
    int32_t stored = ini.ReadInteger(sec, QStringLiteral("DPI"), kDefaultDpi);
    if (stored <= 0) stored = kDefaultDpi;
    for (int i = 0; i < c.Widths.size(); ++i) {
      const int32_t w = ini.ReadInteger(sec, c.BaseName + QString::number(i), -1);
      if (w > 0) c.Widths[i] = MulDiv(w, formDpi, stored);
    }
  }
}

bool SaveRecordsPlacement(QWidget* form, const QString& section, const std::vector<TRecordsColumns>& columns) {
  const QString file = RecordsSettingsFile();
  // A name that is no file (a folder) is not read; the tries below fail and say so.
  const bool readable = QFileInfo(file).isFile() || !QFileInfo::exists(file);
  TIniFis ini(readable ? file : QString(), true);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(form, state, g);
  ini.WriteFormBounds(section, form->logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  const int formDpi = form->logicalDpiX() > 0 ? form->logicalDpiX() : kDefaultDpi;
  for (const TRecordsColumns& c : columns) {
    const QString sec = c.Section.isEmpty() ? section : c.Section;
    // Another form's section keeps its own resolution; the widths follow it.
    int32_t stored = sec == section ? formDpi : ini.ReadInteger(sec, QStringLiteral("DPI"), 0);
    if (stored <= 0) {
      stored = formDpi;
      ini.WriteInteger(sec, QStringLiteral("DPI"), stored);
    }
    QList<int32_t> widths;
    for (int32_t w : c.Widths) widths << MulDiv(w, stored, formDpi);
    ini.WriteIntItems(sec, c.BaseName, widths);
  }
  QString text;
  for (const QString& l : ini.ModelLines()) text += l + QLatin1String("\r\n");
  TSaveResult result;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) MsgSink().Sleep(200);
    TEncodingType enc = ini.Encoding();
    bool createFailed = false;
    if (WriteFileSafely(file, EncodeFileBytes(text, enc, true), createFailed, &result)) return true;
  }
  ShowErrSaveResult(file, result);
  return false;
}

void ShowScanFieldState(QLineEdit* edit, QToolButton* open, const QString& resolved, ui::TImageList* icons) {
  if (!edit) return;
  const int dpi = edit->logicalDpiX() > 0 ? edit->logicalDpiX() : 96;
  if (open) {
    ui::SetSpeedButtonFileIcon(resolved, open, icons, dpi);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile()) open->setIcon(QIcon());
  }
  const bool wide = edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - ui::MulDivScale(6, 96, dpi);
  edit->setToolTip(wide ? edit->text() : QString());
}

}  // namespace plovit::cadastre::gui
