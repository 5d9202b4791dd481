// The UAT editor's table cells: the cell editors of the polyline
// identifier, the sector file and the accepted warnings, the CAD zoom onto
// a chosen sector, what is painted over the cells, and the sector files
// dropped on the table or all properties saved into one sector file.
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QComboBox>
#include <algorithm>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "UATCadAsk.h"
#include "AskModeVUD.h"
#include "UATPanelVisit.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FrmDlgSelItem.h"
#include "FormLimUAT.h"
#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "ToolPictures.h"
#include "VclStyles.h"
#include "UATPanelRead.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "InfoSuplExch.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "CooRows.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "UATCfgGlobals.h"
#include "FormPlace.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkGridStore.h"
#include "WorkReadShow.h"
#include "UATSectorRows.h"
#include "UATWorkSteps.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kMsgNoCadWindow = 145;
constexpr int kMsgOutlineFromFile = 1531;
constexpr int kQuestUATOtherUat = 346, kQuestUATOverwriteSect = 347, kQuestUATAppendRest = 397;
}  // namespace




QToolButton* TRozIRICells::MakeZoomButton(QWidget* parent) {
  auto* b = NewNamed<QToolButton>("ToolButtonUseZoomSel", parent);
  b->setText(UATText(7808, "Zoom"));
  b->setToolTip(UATText(7809, "Când butonul are starea apăsat se focusează şi se selectează sectorul cadastral în desenul "
                              "din programul CAD la selectarea unei căsuţe de pe coloana cu identificatoriul entitate "
                              "polilinie"));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setCheckable(true);
  b->setChecked(true);
  QObject::connect(b, &QToolButton::clicked, &W.HostWindow(), [this](bool down) {
    if (down && !W.IsBusy()) ZoomToSectEnt(W.Table().Col(), W.Table().Row());
  });
  ToolButtonUseZoomSel = b;
  return b;
}

void TRozIRICells::MakeRowMenuButton(QWidget* viewport) {
  FRowMenuButton = NewNamed<QToolButton>("ButtonRowMenu", viewport);
  FRowMenuButton->setText(QStringLiteral("···"));
  FRowMenuButton->setAutoRaise(true);
  FRowMenuButton->setFocusPolicy(Qt::NoFocus);
  FRowMenuButton->hide();
  QObject::connect(FRowMenuButton, &QToolButton::clicked, &W.HostWindow(), [this] {
    if (!W.IsBusy()) W.OpenRowSectorFile(W.Table().Row());
  });
}

void TRozIRICells::ZoomToSectEnt(int col, int row) {
  if (!ToolButtonUseZoomSel || row < 1 || row >= W.WorkRows().RowCount()) return;
  const uint32_t h = FZoomSel.Zoom(ToolButtonUseZoomSel->isChecked(), col, W.WorkRows().Cell(col, row));
  if (h == 0) return;
  if (SendZoom) {
    SendZoom(h);
    return;
  }
  const WindowHandle own = W.BusHandle();
  if (!GetCadWnd()) {
    // The CAD window showing the work's drawing first, else any.
    const QString dwg = QFileInfo(W.DrawingFileText().trimmed()).fileName();
    if (!dwg.isEmpty()) CadMainWnd = FindCadWindowOfFile(own, dwg);
    if (!GetCadWnd() && !CadWindowIsAvailable(own)) return;
  }
  TSendCadCmd cmd(own);
  cmd.AddCmdZoomSelEnt(h);
  cmd.Execute();
}

void TRozIRICells::IdEntElipsisClick() {
  if (W.IsBusy()) return;
  ui::HideColorHint();
  const int row = W.Table().Row();
  if (row < 1 || row >= W.WorkRows().RowCount()) return;
  if (const TParcela* outline = W.WorkRows().Outline(row)) {
    // The outline's coordinates, shown on a copy: the table's outline
    // changes only through its undo steps.
    // With named points the coordinates may be edited; the change is one
    // undo step with the sector's area.
    auto copy = std::make_unique<TParcela>();
    copy->CopyFrom(outline);
    const QString name = QStringLiteral("SECTOR ") + W.WorkRows().Cell(kUATColSectNr, row);
    if (UATShowCooDialog(&W.HostWindow(), *copy, name, GenValueOptVUD.OptUAT.WorkWithPts)) {
      UATSetRowOutline(W.WorkRows(), row, std::move(copy));
      W.SetHasValidGeom(false);
      W.UpdateTotals();
    }
    return;
  }
  const QString file = W.WorkRows().Cell(kUATColFile, row).trimmed();
  if (!file.isEmpty()) {
    ShowMsgVUD(kMsgOutlineFromFile, file);
    return;
  }
  // A polyline picked in the drawing; its answer comes on the bus.
  const WindowHandle own = W.BusHandle();
  if (!UATCadWindowFor(own, "pick the sector's polyline in", kMsgNoCadWindow)) return;
  QStringList lines = SelEntPolyLines(CadLinkMainWindow(), own, GWorkWithPts);
  lines[3] = QStringLiteral("F");  // a sector's outline: no parcel of a property
  if (!UATWriteExchange(lines, W.EditorFiles().exchFile)) return;
  UATSendCad(own, QStringLiteral("+SelEntPoly "));
  W.ExpectPolyFor(row, GetCadWnd());
}

bool TRozIRICells::FillRowFromFile(int row, const QString& file) {
  TFileDocCad work(true);
  int32_t ver = 0;
  const TReadResult r = work.LoadFromSCxmlFileToStrArray(file, true, ver);
  if (!r) {
    ShowWorkReadResult(QFileInfo(file).fileName(), r);
    return false;
  }
  W.WorkRows().BeginUndoStep();
  W.TakeUATAndFolderOf(file, work.Info().Siruta, UATNoRowHasFile(W.WorkRows()));
  const QString dir = UATSectorDir();
  const TUATRowFill fill = UpdateSectRowFromFile(W.WorkRows(), row, work, file, UATShortFileName(dir, file), W.Editor().GetFileSC(row),
                                                 UATRowFillOptionsInUse());
  W.WorkRows().EndUndoStep();
  if (fill.FileChanged || fill.DateChanged || fill.OutlineChanged) W.SetHasValidGeom(false);
  W.UpdateTotals();
  return true;
}

QStringList TRozIRICells::ChooseSectorFiles(const QString& title, const QString& dir, const QString& file, int& filter,
                                            bool several) {
  const QString masks = QStringLiteral("(*.SCxml;*.SCxmz)|*.SCxml;*.SCxmz|");
  const QString all = JoinFilters({UATText(7815, "Toate fişierele SC cunoscute") + u' ' + masks,
                                   UATText(7816, "Fişier sector cadastral") + QStringLiteral(" (*.SCxml)|*.SCxml|"),
                                   UATText(7817, "Fişier sector cadastral comprimat") + QStringLiteral(" (*.SCxmz)|*.SCxmz|")});
  // The filter given stays as it is: "all known" is not narrowed to the
  // kind of the file offered.
  QFileDialog d(QApplication::activeWindow());
  SetupFileDialog(d, false, several, title, file, dir, all, filter);
  if (d.exec() != QDialog::Accepted) return {};
  filter = std::max(1, int(d.nameFilters().indexOf(d.selectedNameFilter())) + 1);
  return d.selectedFiles();
}

void TRozIRICells::FileSCButtonClick() {
  if (W.IsBusy()) return;
  ui::HideColorHint();
  const int row = W.Table().Row();
  if (row < 1 || row >= W.WorkRows().RowCount()) return;
  QString dir = UATSectorDir();
  while (dir.size() > 1 && dir.endsWith(u'/')) dir.chop(1);
  QString file = W.Editor().GetFileSC(row);
  if (!dir.isEmpty() && QFileInfo(file).absolutePath() == dir) file = QFileInfo(file).fileName();
  int filter = UATSectFileFilterIndex(FSectFileFilter, file);
  QString chosen;
  if (SectFileDialog) {
    chosen = SectFileDialog(dir, file, filter);
  } else {
    const QStringList files =
        ChooseSectorFiles(UATText(7812, "Alegeţi fişierul cu sectorul cadastral"), dir, file, filter, false);
    chosen = files.value(0);
  }
  if (chosen.isEmpty()) return;
  FSectFileFilter = filter;
  FillRowFromFile(row, chosen);
}

void TRozIRICells::MsgAcceptButtonClick() {
  if (W.IsBusy()) return;
  ui::HideColorHint();
  const int row = W.Table().Row();
  if (row < 1 || row >= W.WorkRows().RowCount()) return;
  const QString cell = W.WorkRows().Cell(kUATColMsgAccept, row);
  TStringList items = UATMsgAcceptItems(cell);
  bool changed = false, saved = false;
  if (MsgAcceptDialog) {
    saved = MsgAcceptDialog(items, changed);
  } else {
    saved = ui::DlgEditListNamed(&W.HostWindow(), UATText(7818, "&Salvaţi"), UATText(7819, "Ştergeţi din listă ..."),
                                 UATText(7820, "mesaje"), UATText(7821, "Mesaje de atenţionare acceptate:"), items,
                                 changed);
  }
  if (!saved || !changed) return;
  const QString now = UATMsgAcceptFromItems(cell, items);
  if (now == cell) return;
  W.WorkRows().SetCellRecorded(kUATColMsgAccept, row, now);
  W.Table().SetCol(kUATColMsgAccept);
  W.CellHintsChanged();
}

void TRozIRICells::DrawCellMarks(int col, int row, const QRect& rect, QPainter& p) {
  TXStringGrid* g = &W.Table();
  const bool selected = g->CellIsSelected(col, row);
  const QRect last = g->CellRect(kUATSectorColCount - 1, 0);
  const bool lastVisible = !last.isEmpty() && last.right() <= g->viewport()->width();
  const TUATCellMarks m = UATCellMarks(col, row, selected, row == g->Row(),
                                       row < W.WorkRows().RowCount() ? W.WorkRows().Cell(col, row) : QString(),
                                       row >= 1 && row < W.WorkRows().RowCount() && W.WorkRows().Outline(row), lastVisible);
  p.save();
  const int w = std::max(1, ui::ScaleToFormDpi(&W.HostWindow(), 2) - 1);
  if (m.LeftLine || m.RightLine) {
    QPen pen(g->GridLineColor);
    pen.setWidth(w);
    p.setPen(pen);
    const int x = m.LeftLine ? rect.left() + ui::ScaleToFormDpi(&W.HostWindow(), 1) - 1 : rect.right() + 1 - ui::ScaleToFormDpi(&W.HostWindow(), 1);
    p.drawLine(x, rect.top(), x, rect.bottom());
  }
  if (m.MsgIcon) {
    // The cell shows a sign, never its text.
    p.fillRect(rect.adjusted(1, 1, -1, -1), selected ? g->palette().highlight() : g->palette().base());
    const QIcon icon = ui::CommonPicture(m.MsgPicture);
    const int s = std::min(rect.height() - 4, ui::ScaleToFormDpi(&W.HostWindow(), 16));
    const QRect ir(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    icon.paint(&p, ir, Qt::AlignCenter, g->Columns(col)->Enabled() ? QIcon::Normal : QIcon::Disabled);
  }
  if (m.DimText) {
    const int d = ui::ScaleToFormDpi(&W.HostWindow(), 2);
    p.fillRect(rect.adjusted(d, d, -d, -d), g->palette().base());
    // Silver, or the visual style's dimmed text colour under a style.
    p.setPen(ui::StyleServicesEnabled() ? ui::GetStyleDimTextColor() : QColor(192, 192, 192));
    p.drawText(rect.adjusted(d, d, -d, -d), Qt::AlignCenter | Qt::TextSingleLine, W.WorkRows().Cell(col, row));
  }
  p.restore();
}

void TRozIRICells::ToolButtonRowsLoadFilesClick() {
  if (W.IsBusy()) return;
  W.PrepareAction();
  const int first = W.WorkRows().FixedRows(), last = W.WorkRows().RowCount() - 1;
  if (last >= first) W.Table().SetSelection({2, first, kUATSectorColCount - 1, last});
  W.Table().viewport()->update();
  QCoreApplication::processEvents();
  QStringList chosen;
  if (RowsFilesDialog) {
    chosen = RowsFilesDialog(FSCInitialDir);
  } else {
    chosen = ChooseSectorFiles(UATText(9409, "Alegeţi unul sau mai multe fişiere cu sectoare cadastrale"), FSCInitialDir,
                               QString(), FSectFileFilter, true);
  }
  if (chosen.isEmpty()) return;
  const int mode = AskAddMode ? AskAddMode() : AskSectorAddMode(&W.HostWindow(), W.HostWindow().font().family());
  if (mode == 0) AddSectFromFilesUAT(chosen);
  else if (mode == 1) LoadSectFromFilesIdentUAT(chosen);
  else return;
  FSCInitialDir = QFileInfo(chosen.first()).absolutePath();
}

void TRozIRICells::AddSectFromFilesUAT(const QStringList& files) {
  if (W.IsBusy() || files.isEmpty()) return;
  W.PrepareAction();
  const bool noFileBefore = UATNoRowHasFile(W.WorkRows());
  W.OpenCheckWindow();
  const auto line = [this](const QString& text, bool bold, bool child, int col, int row) {
    W.CheckRowLine(text, bold, child, col, row);
  };
  W.BeginCheckReport();
  UATWriteFilesReportHead(line, QStringLiteral("ADĂUGARE SECTOARE CADASTRALE DIN FIŞIERE"), int(files.size()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.WorkRows().BeginUndoStep();
  QString first;
  if (const std::optional<int32_t> siruta = UATSirutaOfFirstFile(files, first))
    W.TakeUATAndFolderOf(first, *siruta, noFileBefore);
  const QString dir = UATSectorDir();
  if (W.SectorFiles() && !dir.isEmpty()) W.SectorFiles()->SetRelativeFilePaths(dir);
  const TUATAddResult res = AddSectFromFiles(
      W.WorkRows(), files,
      [&dir](const QString& f) { return UATShortFileName(dir, f); },
      UATRowFillOptionsInUse());
  // The rows whose files changed since they were read, told in the report.
  if (res.Missing.isEmpty() && !res.Stopped) UpdateRowsOfChangedFilesUAT(true);
  W.WorkRows().EndUndoStep();
  QApplication::restoreOverrideCursor();
  UATWriteFilesReportTail(line, {{QStringLiteral("Număr imobile noi adăugate:  "), res.Added}});
  W.EndCheckReport();
  if (res.Missing.isEmpty() && res.Added > 0) FSCInitialDir = QFileInfo(files.first()).absolutePath();
  EndFilesRun(res.Missing, res.Added > 0, res.WithErrors);
}

void TRozIRICells::EndFilesRun(const QString& missing, bool changed, bool withErrors) {
  if (!missing.isEmpty()) {
    ShowMsgVUD(kMsgUATMultiSelMissing, missing);
    return;
  }
  if (changed) {
    W.SetHasValidGeom(false);
  }
  W.UpdateTotals();
  W.SetEnabledMenuGrid();
  if (withErrors) ShowWarningVUD(kMsgUATAddedWithErrors);
}

void TRozIRICells::LoadSectFromFilesIdentUAT(const QStringList& files) {
  if (W.IsBusy() || files.isEmpty()) return;
  W.PrepareAction();
  TUATIdentAsk ask;
  ask.OtherUAT = [this] { return AskQuestionVUD(kQuestUATOtherUat, W.ChosenUATText()) == mrYes; };
  // The lines are written through the report below, made before a file is read.
  std::function<void(const QString&, bool, bool, int, int)> report;
  ask.AppendRest = [&report](int waiting, int total) {
    if (AskQuestionVUD(kQuestUATAppendRest, QString::number(waiting), QString::number(total)) != mrYes) return false;
    report(QString::fromUtf8("Adaugă sectoarele cadastrale la sfârşitul tabelului ..."), true, false, 0, 0);
    report(QString(), false, false, 0, 0);
    return true;
  };
  ask.Overwrite = [this](const QString& nr, const QString& file, int row, bool& all) {
    W.Table().SetSelection({2, row, kUATSectorColCount - 1, row});
    W.Table().viewport()->update();
    const int a = MsgSink().ShowMsgCont(true, false,
                                        GetQuestionVUD(kQuestUATOverwriteSect, nr, QFileInfo(file).fileName(),
                                                       QString::number(row)),
                                        true, all);
    return a == mrYes ? 1 : a == mrNo ? 2 : 0;
  };
  // The report in the check window.
  W.OpenCheckWindow();
  const auto line = [this](const QString& text, bool bold, bool child, int col, int row) {
    W.CheckRowLine(text, bold, child, col, row);
  };
  W.BeginCheckReport();
  UATWriteFilesReportHead(line, QStringLiteral("PRELUARE SECTOARE CADASTRALE DIN FIŞIERE CU IDENTIFICARE ÎN TABEL"),
                          int(files.size()));
  report = line;
  line(W.WorkRows().IsEmpty() ? QString::fromUtf8("Preluare sectoare cadastrale din fişiere ...")
                          : QString::fromUtf8("Identifică şi modifică sectoarele cadastrale corespondente din tabel ..."),
       true, false, 0, 0);
  line(QString(), false, false, 0, 0);
  ask.Filled = [&line](int row, const QString& shortName, const QString& sectNr, const TUATRowFill& fill) {
    for (const TUATFillLine& l : UATRowReportLines(row, sectNr, shortName, fill)) line(l.Text, false, !l.Title, l.Col, row);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.WorkRows().BeginUndoStep();
  QString first;
  if (const std::optional<int32_t> siruta = UATSirutaOfFirstFile(files, first))
    W.TakeUATAndFolderOf(first, *siruta, UATNoRowHasFile(W.WorkRows()));
  const QString dir = UATSectorDir();
  if (W.SectorFiles() && !dir.isEmpty()) W.SectorFiles()->SetRelativeFilePaths(dir);
  const TUATIdentResult res = LoadSectFromFilesIdent(
      W.WorkRows(), files, [&dir](const QString& f) { return UATShortFileName(dir, f); },
      [this](int row) { return W.Editor().GetFileSC(row); }, W.Editor().SelSiruta,
      [](int32_t siruta) { return ObjSiruta().IsLoaded() ? ObjSiruta().GetSirSupUAT(siruta) : int32_t(0); }, ask,
      UATRowFillOptionsInUse());
  if (res.Missing.isEmpty() && !res.Stopped) UpdateRowsOfChangedFilesUAT(true);
  W.WorkRows().EndUndoStep();
  QApplication::restoreOverrideCursor();
  UATWriteFilesReportTail(line, {{QStringLiteral("Număr sectoare cadastrale identificate: "), res.Identified},
                                 {QStringLiteral("Număr sectoare cadastrale modificate: "), res.Modified},
                                 {QStringLiteral("Număr sectoare cadastrale noi adăugate:  "), res.Added}});
  W.EndCheckReport();
  EndFilesRun(res.Missing, res.Modified > 0 || res.Added > 0, res.WithErrors);
}

void TRozIRICells::PlaceRowMenuButton() {
  if (!FRowMenuButton) return;
  TXStringGrid* g = &W.Table();
  const int row = g->Row();
  const QRect cell = row >= 1 ? g->CellRect(kUATSectorColCount - 1, row) : QRect();
  const int side = cell.height();
  const int vw = g->viewport()->width();
  // Shown while the last column is in view: beside it, or at its right end
  // when the table leaves no room beside it.
  if (cell.isEmpty() || cell.left() + side > vw) {
    FRowMenuButton->hide();
    return;
  }
  FRowMenuButton->setGeometry(std::min(cell.right() + 1, vw - side), cell.top(), side, side);
  const QString name = QFileInfo(W.WorkRows().Cell(kUATColFile, row).trimmed().replace(u'\\', u'/')).fileName();
  FRowMenuButton->setToolTip(UATText(7792, "Deschideţi fişierul ...")
                                 .replace(QStringLiteral("..."), name.isEmpty() ? QStringLiteral("...") : name));
  FRowMenuButton->show();
  FRowMenuButton->raise();
}

QString TRozIRICells::GetColCaptionText(int index) const {
  if (index < 0 || index >= W.Table().ColCount()) return {};
  // The header wraps its captions into lines: the text on one line.
  return W.Table().Cells(index, 0).split(u'\n', Qt::SkipEmptyParts).join(u' ').simplified();
}


int TRozIRICells::SetRelativeFilePathsUAT() {
  if (!W.SectorFiles() || W.WorkRows().IsEmpty()) return 0;
  const QString dir = UATSectorDir();
  if (dir.isEmpty()) return 0;
  W.WorkRows().BeginUndoStep();
  const int n = W.SectorFiles()->SetRelativeFilePaths(dir);
  W.WorkRows().EndUndoStep();
  return n;
}

int TRozIRICells::UpdateRowsOfChangedFilesUAT(bool report, bool keepUnreadable) {
  if (!W.SectorFiles() || W.WorkRows().IsEmpty()) return 0;
  const QString dir = UATSectorDir();
  if (report) W.OpenCheckWindow();
  TUATUpdateReport rep([this](const QString& text, bool bold, bool child, int col, int row) {
    W.CheckRowLine(text, bold, child, col, row);
  });
  W.WorkRows().BeginUndoStep();
  if (!dir.isEmpty()) W.SectorFiles()->SetRelativeFilePaths(dir);
  // The changed files are read on workers, the rows filled in order.
  const TUATSectorFiles::TReread r = W.SectorFiles()->UpdateRowsOfChangedFiles(
      [](const QString& file) -> std::unique_ptr<TUATSectorFiles::TLoaded> { return ReadSectorForRow(file); },
      [&](int row, const QString& file, TUATSectorFiles::TLoaded& loaded, bool& changed) {
        const QString shortName = UATShortFileName(dir, file);
        const auto& read = static_cast<const TUATSectorRead&>(loaded);
        const TUATRowFill fill =
            UpdateSectRowFromRead(W.WorkRows(), row, read, file, shortName, file, UATRowFillOptionsInUse());
        changed = fill.Changed;
        if (report) rep.Filled(row, read.Work ? read.Work->Info().SectNr : QString(), shortName, fill);
        return true;
      },
      !keepUnreadable);
  W.WorkRows().EndUndoStep();
  // A row whose file is missing keeps what it holds; the user is told which.
  for (int row : r.Missing) {
    const QString file = W.Editor().GetFileSC(row);
    const QString shortName = UATShortFileName(dir, file);
    std::fprintf(stderr, "The sector file \"%s\" of row %d is missing: the row was left as it was.\n",
                 qPrintable(file), row);
    if (report) rep.Missing(row, W.WorkRows().Cell(kUATColSectNr, row), shortName);
  }
  if (r.Changed) {
    W.SetHasValidGeom(false);
    W.UpdateTotals();
  }
  return r.Read + r.Unreadable;
}

void TRozIRICells::ShowInExplorerClick() {
  if (W.IsBusy() || !QFileInfo(W.Editor().FileNameUAT()).isFile()) return;
  ShowInExplorer(W.Editor().FileNameUAT(), true);
}

void TRozIRICells::SaveAllImobToSCxmlClick() {
  if (!W.BeginSectorCommand()) return;
  if (!W.IsValidSectorTable(false, false, false, false) || !W.Editor().CheckSectFiles()) return;
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  UpdateRowsOfChangedFilesUAT();
  W.PanelToInfo();
  QString file;
  if (SaveSCDialog) {
    file = SaveSCDialog(FSCInitialDir);
  } else {
    // The name and the kind of file last chosen here are offered again.
    file = FSCInitialFN;
    int filter = FSCSaveFilter;
    const QStringList filters = {UATText(7816, "Fişier sector cadastral") + QStringLiteral(" (*.SCxml)|*.SCxml|"),
                                 UATText(7817, "Fişier sector cadastral comprimat") + QStringLiteral(" (*.SCxmz)|*.SCxmz|")};
    if (!ExecFileDialog(nullptr, file, filter, filters, UATText(7822, "Salvează sectorul cadastral în fişier"),
                        FSCInitialDir, true, false))
      return;
    FSCSaveFilter = filter;
  }
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".SCxml");
  FSCInitialDir = QFileInfo(file).absolutePath();
  FSCInitialFN = QFileInfo(file).fileName();
  if (QFileInfo::exists(file) && IsFileInUse(file, faReadWriteExcl, false)) {
    MsgSink().ShowErrMsg(UATText(7824, "Fişierul „...” este folosit de alt program.").replace(QStringLiteral("..."), file),
                         true, false, true);
    return;
  }
  QString why;
  bool ok = false;
  {
    const TUATBusyStep busy;
    ok = W.Editor().FileUAT().SaveAllToSCxmlFile(file, &why);
  }
  if (!ok) {
    std::fprintf(stderr, "The properties were not saved into \"%s\": %s\n", qPrintable(file), qPrintable(why));
    MsgSink().ShowErrMsg(UATText(7823, "Imobilele nu au fost salvate în fişierul „...”.").replace(QStringLiteral("..."), file) +
                             (why.isEmpty() ? QString() : QStringLiteral("\n") + why),
                         true, false, true);
    return;
  }
  if (GenValueOptVUD.OpenDirSaved) ShowInExplorer(file, true);
  W.SetOptPanelOpen(false, false);
}

}  // namespace plovit::cadastre::gui
