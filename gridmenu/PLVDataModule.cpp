#include "PLVDataModule.h"

#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ProcDataModule.h"
#include "VclStyles.h"

namespace plovit::gridmenu {

// ---- style-bound lists ---------------------------------------------------------

std::function<bool()>& TProcAssocVIL::StyleIsDark() {
  static std::function<bool()> f = [] { return ui::GetStyleIsDark(); };
  return f;
}

TProcAssocVIL::TProcAssocVIL(TImageCollection* lt, TImageCollection* dk, TLstVirtualImageList lists)
    : FImageCollect_LT(lt), FImageCollect_DK(dk), FLstVIL(std::move(lists)) {}

void TProcAssocVIL::ChangeAll(int toPPI) {
  const bool dark = StyleIsDark() ? StyleIsDark()() : false;
  if (dark != FLastDarkStyle) {
    SwitchCollections(dark);
    FLastDarkStyle = dark;
  }
  if (toPPI != FLastPPI) {
    RescaleLists(toPPI);
    FLastPPI = toPPI;
  }
}

void TProcAssocVIL::SwitchCollections(bool dark) {
  for (TVirtualImageList* l : FLstVIL) {
    if (!l) continue;
    if (l->Collection() != FImageCollect_LT && l->Collection() != FImageCollect_DK) continue;
    l->SetCollection(dark ? FImageCollect_DK : FImageCollect_LT);
  }
}

void TProcAssocVIL::RescaleLists(int toPPI) {
  for (TVirtualImageList* l : FLstVIL) {
    if (!l) continue;
    int w = 0, h = 0;
    const TImageCollection::Item* item =
        (l->Collection() && !l->Names().isEmpty()) ? l->Collection()->Find(l->Names().first()) : nullptr;
    if (item) {
      w = item->srcW;
      h = item->srcH;
    }
    const double factor = double(toPPI) / 96.0;
    const bool at150 = std::fabs(factor - 1.5) < 0.01;
    if (w == 13 && h == 13 && at150) {
      l->SetSize(19, 19);
    } else if (w == 15 && h == 15 && at150) {
      l->SetSize(23, 23);
    } else {
      const int bw = item ? w : l->Width(), bh = item ? h : l->Height();
      l->SetSize(int(std::lround(double(bw) * toPPI / 96.0)), int(std::lround(double(bh) * toPPI / 96.0)));
    }
  }
}

TAssocVIL::TAssocVIL(const TLstVirtualImageList& lists) {
  TDataModulePLV* dm = DataModulePLV();
  if (!dm) return;
  FLstVIL = lists;
  FLstVIL.push_back(dm->VIL_AddDelMove_LT_Min.get());
  FLstVIL.push_back(dm->VIL_Common_LT_Min.get());
  FLstVIL.push_back(dm->VIL_Lay_LT_Enab.get());
  FImageCollect_LT = &dm->ImageCollect_LT;
  FImageCollect_DK = &dm->ImageCollect_DK;
}

// ---- the images ---------------------------------------------------------------

namespace {

using P = QPainter;

QPen Pen(const QColor& c, double s, double w = 1.4) {
  QPen pen(c, s * w / 16.0);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void Sheet(P& p, double s, const QColor& fg) {
  const double k = s / 16.0;
  QPainterPath path;
  path.moveTo(3 * k, 1.5 * k);
  path.lineTo(10 * k, 1.5 * k);
  path.lineTo(13 * k, 4.5 * k);
  path.lineTo(13 * k, 14.5 * k);
  path.lineTo(3 * k, 14.5 * k);
  path.closeSubpath();
  p.setPen(Pen(fg, s));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void Arrow(P& p, double s, const QColor& c, QPointF from, QPointF to) {
  const double k = s / 16.0;
  p.setPen(Pen(c, s, 1.8));
  p.drawLine(from * k, to * k);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  const QPointF u = d / len, n(-u.y(), u.x());
  p.drawLine(to * k, (to - u * 3 + n * 2.5) * k);
  p.drawLine(to * k, (to - u * 3 - n * 2.5) * k);
}

void FillCollections(TImageCollection& c) {
  c.Add("OpenFile", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(1.5 * k, 4 * k, 12 * k, 9.5 * k));
    p.setBrush(a);
    p.drawPolygon(QPolygonF({QPointF(1.5 * k, 13.5 * k), QPointF(4 * k, 7.5 * k), QPointF(15 * k, 7.5 * k), QPointF(13.5 * k, 13.5 * k)}));
  });
  c.Add("AddFile", [](P& p, double s, const QColor& fg, const QColor& a) {
    Sheet(p, s, fg);
    const double k = s / 16;
    p.setPen(Pen(a, s, 2));
    p.drawLine(QPointF(8 * k, 6 * k), QPointF(8 * k, 12 * k));
    p.drawLine(QPointF(5 * k, 9 * k), QPointF(11 * k, 9 * k));
  });
  c.Add("SaveFile", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.setBrush(a);
    p.drawRect(QRectF(2 * k, 2 * k, 12 * k, 12 * k));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5 * k, 2 * k, 7 * k, 4.5 * k));
    p.drawRect(QRectF(4 * k, 9 * k, 8 * k, 5 * k));
  });
  // A document page with a red band: a PDF file (the buttons that open a
  // scanned file when the desktop gives it no icon of its own).
  c.Add("PDF", [](P& p, double s, const QColor& fg, const QColor&) {
    Sheet(p, s, fg);
    const double k = s / 16;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(1.5 * k, 8.5 * k, 10 * k, 4.5 * k));
    p.setPen(Pen(Qt::white, s, 1.0));
    for (double x : {3.5, 6.5, 9.5}) p.drawLine(QPointF(x * k, 9.8 * k), QPointF(x * k, 11.8 * k));
  });
  auto exportIcon = [](QColor tint) {
    return [tint](P& p, double s, const QColor& fg, const QColor&) {
      Sheet(p, s, fg);
      const double k = s / 16;
      p.setPen(Pen(tint, s, 1.2));
      for (double y : {6.0, 8.5, 11.0}) p.drawLine(QPointF(5 * k, y * k), QPointF(11 * k, y * k));
      p.drawLine(QPointF(8 * k, 5 * k), QPointF(8 * k, 12 * k));
    };
  };
  c.Add("ExportExcel", exportIcon(QColor(30, 140, 70)));
  c.Add("ExportWord", exportIcon(QColor(40, 90, 200)));
  c.Add("FindText", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s, 1.6));
    p.drawEllipse(QRectF(2 * k, 2 * k, 8 * k, 8 * k));
    p.setPen(Pen(a, s, 2.4));
    p.drawLine(QPointF(9 * k, 9 * k), QPointF(14 * k, 14 * k));
  });
  c.Add("RenumGrid", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(1.5 * k, 1.5 * k, 13 * k, 13 * k));
    QFont f;
    f.setPixelSize(int(std::max(4.0, 7 * k)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(a);
    p.drawText(QRectF(1.5 * k, 1.5 * k, 13 * k, 13 * k), Qt::AlignCenter, QStringLiteral("12"));
  });
  c.Add("InvertColumns", [](P& p, double s, const QColor& fg, const QColor& a) {
    Arrow(p, s, a, {3, 5}, {13, 5});
    Arrow(p, s, fg, {13, 11}, {3, 11});
  });
  c.Add("AutoFitToContents", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawLine(QPointF(2 * k, 2 * k), QPointF(2 * k, 14 * k));
    p.drawLine(QPointF(14 * k, 2 * k), QPointF(14 * k, 14 * k));
    Arrow(p, s, a, {8, 8}, {4, 8});
    Arrow(p, s, a, {8, 8}, {12, 8});
  });
  c.Add("AutoFitToWindow", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(1.5 * k, 3 * k, 13 * k, 10 * k));
    Arrow(p, s, a, {8, 8}, {3.5, 8});
    Arrow(p, s, a, {8, 8}, {12.5, 8});
  });
  c.Add("Cut", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s, 1.5));
    p.drawLine(QPointF(4 * k, 1.5 * k), QPointF(10 * k, 11 * k));
    p.drawLine(QPointF(12 * k, 1.5 * k), QPointF(6 * k, 11 * k));
    p.setPen(Pen(a, s, 1.5));
    p.drawEllipse(QRectF(2 * k, 10.5 * k, 4 * k, 4 * k));
    p.drawEllipse(QRectF(10 * k, 10.5 * k, 4 * k, 4 * k));
  }, 13, 13);
  c.Add("Copy", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(1.5 * k, 1.5 * k, 8.5 * k, 10 * k));
    p.setBrush(a);
    p.drawRect(QRectF(6 * k, 4.5 * k, 8.5 * k, 10 * k));
  }, 13, 13);
  c.Add("Paste", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(2 * k, 2.5 * k, 10 * k, 12 * k));
    p.drawRect(QRectF(4.5 * k, 1 * k, 5 * k, 3 * k));
    p.setBrush(a);
    p.drawRect(QRectF(7 * k, 7 * k, 7.5 * k, 8 * k));
  }, 13, 13);
  c.Add("Delete", [](P& p, double s, const QColor&, const QColor&) {
    const double k = s / 16;
    p.setPen(Pen(QColor(210, 40, 40), s, 2.4));
    p.drawLine(QPointF(3 * k, 3 * k), QPointF(13 * k, 13 * k));
    p.drawLine(QPointF(13 * k, 3 * k), QPointF(3 * k, 13 * k));
  }, 13, 13);
  c.Add("Add", [](P& p, double s, const QColor&, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(a, s, 2.6));
    p.drawLine(QPointF(8 * k, 2.5 * k), QPointF(8 * k, 13.5 * k));
    p.drawLine(QPointF(2.5 * k, 8 * k), QPointF(13.5 * k, 8 * k));
  }, 13, 13);
  c.Add("Remove", [](P& p, double s, const QColor&, const QColor&) {
    const double k = s / 16;
    p.setPen(Pen(QColor(210, 40, 40), s, 2.6));
    p.drawLine(QPointF(2.5 * k, 8 * k), QPointF(13.5 * k, 8 * k));
  }, 13, 13);
  c.Add("MoveUp", [](P& p, double s, const QColor& fg, const QColor&) { Arrow(p, s, fg, {8, 14}, {8, 2.5}); }, 13, 13);
  c.Add("MoveDown", [](P& p, double s, const QColor& fg, const QColor&) { Arrow(p, s, fg, {8, 2}, {8, 13.5}); }, 13, 13);
  auto bulb = [](bool on) {
    return [on](P& p, double s, const QColor& fg, const QColor&) {
      const double k = s / 16;
      p.setPen(Pen(fg, s));
      p.setBrush(on ? QColor(255, 200, 0) : QColor(120, 120, 120, 90));
      p.drawEllipse(QRectF(3.5 * k, 1.5 * k, 9 * k, 9 * k));
      p.drawRect(QRectF(6 * k, 11 * k, 4 * k, 3.5 * k));
    };
  };
  c.Add("LayerOff", bulb(false));
  c.Add("LayerOn", bulb(true));
  auto printer = [](bool on) {
    return [on](P& p, double s, const QColor& fg, const QColor&) {
      const double k = s / 16;
      p.setPen(Pen(fg, s));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(4 * k, 1.5 * k, 8 * k, 4 * k));
      p.setBrush(on ? QColor(60, 160, 80) : QColor(120, 120, 120, 90));
      p.drawRect(QRectF(1.5 * k, 5.5 * k, 13 * k, 6 * k));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4 * k, 9.5 * k, 8 * k, 5 * k));
      if (!on) {
        p.setPen(Pen(QColor(210, 40, 40), s, 1.8));
        p.drawLine(QPointF(2 * k, 14 * k), QPointF(14 * k, 2 * k));
      }
    };
  };
  c.Add("PlotOff", printer(false));
  c.Add("PlotOn", printer(true));
  // The sort buttons of report headers: two stacked marks and the arrow of
  // the direction (letters for text columns, digits for number columns).
  auto sortIcon = [](const char* first, const char* second) {
    return [first, second](P& p, double s, const QColor& fg, const QColor& a) {
      const double k = s / 16;
      QFont f;
      f.setPixelSize(int(std::max(3.0, 7 * k)));
      f.setBold(true);
      p.setFont(f);
      p.setPen(fg);
      p.drawText(QRectF(0, 0, 8 * k, 8 * k), Qt::AlignCenter, QString::fromLatin1(first));
      p.drawText(QRectF(0, 8 * k, 8 * k, 8 * k), Qt::AlignCenter, QString::fromLatin1(second));
      Arrow(p, s, a, {12, 2}, {12, 14});
    };
  };
  c.Add("ItemSortAZ", sortIcon("A", "Z"));
  c.Add("ItemSortZA", sortIcon("Z", "A"));
  c.Add("ItemSort09", sortIcon("0", "9"));
  c.Add("ItemSort90", sortIcon("9", "0"));
  // Accepted warnings of a table row: a warning triangle with a tick (the
  // selected form with a light rim, for a highlighted cell).
  auto warnAccepted = [](bool selected) {
    return [selected](P& p, double s, const QColor&, const QColor&) {
      const double k = s / 16;
      QPainterPath tri;
      tri.moveTo(8 * k, 1 * k);
      tri.lineTo(15 * k, 14.5 * k);
      tri.lineTo(1 * k, 14.5 * k);
      tri.closeSubpath();
      p.setPen(Pen(selected ? QColor(255, 255, 255) : QColor(150, 100, 0), s, 1));
      p.setBrush(QColor(255, 200, 40));
      p.drawPath(tri);
      QPen tick = Pen(QColor(0, 120, 0), s, 2);
      tick.setCapStyle(Qt::RoundCap);
      p.setPen(tick);
      p.drawLine(QPointF(5 * k, 10 * k), QPointF(7.3 * k, 12.5 * k));
      p.drawLine(QPointF(7.3 * k, 12.5 * k), QPointF(11.5 * k, 6.5 * k));
    };
  };
  c.Add("WarnAccepted", warnAccepted(false));
  c.Add("WarnAcceptedSel", warnAccepted(true));
  c.Add("Exit", [](P& p, double s, const QColor& fg, const QColor& a) {
    const double k = s / 16;
    p.setPen(Pen(fg, s));
    p.drawRect(QRectF(2 * k, 1.5 * k, 7 * k, 13 * k));
    Arrow(p, s, a, {6, 8}, {14.5, 8});
  });
  c.Add("StopExec", [](P& p, double s, const QColor&, const QColor&) {
    const double k = s / 16;
    p.setPen(Pen(QColor(150, 20, 20), s));
    p.setBrush(QColor(210, 40, 40));
    p.drawRoundedRect(QRectF(2 * k, 2 * k, 12 * k, 12 * k), 2 * k, 2 * k);
  });
}

TFileDialogKind DialogKind(const QString& ext, const QString& title, std::vector<TFileFilter> filters) {
  return TFileDialogKind{ext, title, std::move(filters)};
}

std::unique_ptr<TDataModulePLV>& Instance() {
  static std::unique_ptr<TDataModulePLV> dm;
  return dm;
}

}  // namespace

QString TFileDialogKind::QtFilter() const {
  QStringList parts;
  for (const TFileFilter& f : filters) parts << f.caption + QStringLiteral(" (") + f.masks.join(u' ') + u')';
  return parts.join(QStringLiteral(";;"));
}

TDataModulePLV::TDataModulePLV() {
  FillCollections(ImageCollect_LT);
  FillCollections(ImageCollect_DK);
  VIL_AddDelMove_LT_Min = std::make_unique<TVirtualImageList>(
      &ImageCollect_LT, QStringList{"Add", "Remove", "MoveUp", "MoveDown"});
  VIL_AddDelMove_LT_Min->SetSize(13, 13);
  VIL_CommonGrid_LT_Enab = std::make_unique<TVirtualImageList>(
      &ImageCollect_LT,
      QStringList{"OpenFile", "AddFile", "SaveFile", "ExportExcel", "ExportWord", "FindText",
                  "RenumGrid", "InvertColumns", "AutoFitToContents", "AutoFitToWindow", "Cut",
                  "Copy", "Paste", "Delete"});
  VIL_Lay_LT_Enab = std::make_unique<TVirtualImageList>(
      &ImageCollect_LT, QStringList{"LayerOff", "LayerOn", "PlotOff", "PlotOn"});
  VIL_Common_LT_Min = std::make_unique<TVirtualImageList>(
      &ImageCollect_LT, QStringList{"Cut", "Copy", "Paste", "Delete"});
  VIL_Common_LT_Min->SetSize(13, 13);

  FProcDataModule = std::make_unique<TProcDataModule>();
  static const struct { TGridMenuItem item; const char* image; } images[] = {
      {gmLoadFromFile, "OpenFile"}, {gmAddFromFile, "AddFile"}, {gmSaveToFile, "SaveFile"},
      {gmExportToXL, "ExportExcel"}, {gmExportToWD, "ExportWord"}, {gmFind, "FindText"},
      {gmRenumPoints, "RenumGrid"}, {gmInvColumns, "InvertColumns"},
      {gmAutoFitToContents, "AutoFitToContents"}, {gmAutoFitToWindow, "AutoFitToWindow"},
      {gmCut, "Cut"}, {gmCopy, "Copy"}, {gmPaste, "Paste"}, {gmDelete, "Delete"}};
  for (const auto& i : images)
    FProcDataModule->Item(i.item)->setIcon(
        VIL_CommonGrid_LT_Enab->Icon(int(VIL_CommonGrid_LT_Enab->Names().indexOf(QString::fromLatin1(i.image)))));

  const QString all = QStringLiteral("Toate fişierele ANCPI cunoscute");
  OpenDialogAncpiFile = DialogKind("CPxml", "Alegeţi fişierul cu formatul ANCPI",
                             {{all, {"*.CPxml", "*.CP", "*.CGxml"}}, {"Fişier CPxml 2.0", {"*.CPxml"}},
                              {"Fişier CP", {"*.CP"}}, {"Fişier CGxml 1.0", {"*.CGxml"}}});
  SaveDialogCPxmlFile = DialogKind("CPxml", "Salvează în fişier CPxml", {{"Fişier CPxml 2.0", {"*.CPxml"}}});
  SaveDialogGoogleEarthFile = DialogKind("kmz", "Salvează în fişier Google Earth",
                                   {{"Google Earth", {"*.kml"}}, {"Google Earth comprimat", {"*.kmz"}}});
  OpenDialogAncpiXmlFile = DialogKind("CPxml", "Alegeţi fişierul cu formatul ANCPI",
                                {{"Toate fişierele ANCPI XML cunoscute", {"*.CPxml", "*.CGxml"}},
                                 {"Fişier CPxml 2.0", {"*.CPxml"}}, {"Fişier CGxml 1.0", {"*.CGxml"}}});
  OpenDialogCGxmlFile = DialogKind("CGxml", "Alegeţi fişierul CGxml", {{"Fişier CGxml 1.0", {"*.CGxml"}}});
  OpenDialogFileActe = DialogKind("pdf", "Alegeţi fişierul cu actul scanat",
                            {{"Toate fişierele cunoscute", {"*.pdf", "*.bmp", "*.tif", "*.tiff", "*.jpg", "*.jpeg", "*.png"}},
                             {"Fişier Adobe PDF", {"*.pdf"}}, {"Imagine Windows Bitmap", {"*.bmp"}},
                             {"Imagine TIFF", {"*.tif", "*.tiff"}}, {"Imagine JPEG", {"*.jpg", "*.jpeg"}},
                             {"Imagine PNG", {"*.png"}}});
  SaveDialogAllDocs = DialogKind("pdf", "Salvează toate fişierele documentaţiei într-un fişier",
                           {{"Fişier Adobe PDF", {"*.pdf"}}});
  // The works register: SQLite is the kind created by default; Access and
  // Excel 97-2003 registers are only read, so they are offered for opening.
  OpenDialogRegLucr = DialogKind("sqlite", "Alegeţi fişierul cu registrul de lucrări",
                           {{"Toate fişierele cunoscute", {"*.sqlite", "*.accdb", "*.mdb", "*.xls", "*.xlsx", "*.csv"}},
                            {"Fişier SQLite", {"*.sqlite"}},
                            {"Fişier Microsoft Access", {"*.accdb", "*.mdb"}},
                            {"Fişier Microsoft Excel", {"*.xls", "*.xlsx"}}, {"Fişier CSV", {"*.csv"}}});
  CreateDialogRegLucr = DialogKind("sqlite", "Crează fişier cu registrul de lucrări",
                             {{"Fişier SQLite", {"*.sqlite"}}, {"Fişier Microsoft Excel", {"*.xlsx"}},
                              {"Fişier CSV", {"*.csv"}}});
}

TDataModulePLV::~TDataModulePLV() = default;

QMenu* TDataModulePLV::PopupMenuGrid() const { return FProcDataModule->PopupMenuGrid(); }

void TDataModulePLV::SetVisibleCoordToFile(bool visible) {
  for (TGridMenuItem i : {gmLoadFromFile, gmAddFromFile, gmSaveToFile}) FProcDataModule->Item(i)->setVisible(visible);
  FProcDataModule->NG1()->setVisible(visible);
}

void TDataModulePLV::SetButtonImageMargin(const std::vector<QPushButton*>& buttons, int imgLeftMargin,
                                          int imgRightMargin) {
  TProcDataModule::SetButtonImageMargin(buttons, imgLeftMargin, imgRightMargin);
}

TVirtualImageList* TDataModulePLV::GetVirtualImageListAccordingToBkgStyle(TVirtualImageList* base) {
  TProcAssocVIL assoc(&ImageCollect_LT, &ImageCollect_DK, {base});
  assoc.ChangeAll(96);
  return base;
}

QString TDataModulePLV::Execute(const TFileDialogKind& kind, bool save, QWidget* parent, const QString& startFile) {
  QFileDialog dlg(parent, kind.title, startFile, kind.QtFilter());
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString ext = kind.defaultExt;
  ext.remove(QStringLiteral("*."));
  dlg.setDefaultSuffix(ext);
  if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

TDataModulePLV* DataModulePLV() { return Instance().get(); }

QPixmap ProgramImage(const QString& name, int px, bool disabled, qreal dpr) {
  TDataModulePLV* dm = DataModulePLV();
  if (!dm) dm = CreateDataModulePLV();
  const bool dark = TProcAssocVIL::StyleIsDark() && TProcAssocVIL::StyleIsDark()();
  const TImageCollection& c = dark ? dm->ImageCollect_DK : dm->ImageCollect_LT;
  return c.Render(name, px, px, dpr, disabled);
}

TDataModulePLV* CreateDataModulePLV() {
  if (!Instance()) Instance() = std::make_unique<TDataModulePLV>();
  return Instance().get();
}

void FreeDataModulePLV() { Instance().reset(); }

}  // namespace plovit::gridmenu
