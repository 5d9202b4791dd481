#include "DlgTextsVUD.h"

#include <QToolButton>

#include "FctStr.h"
#include "FormPlace.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgPass.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "FrmMsgCont.h"
#include "HintWindows.h"
#include "ListTreeUtils.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"

namespace plovit::cadastre::gui {

namespace {

void DlgTextsToggle(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down,
                    const char16_t* hintDown, const char16_t* hintUp) {
  if (!button) return;
  button->setCheckable(true);
  button->setChecked(down);
  button->setDown(down);
  button->setIcon(down ? imageDown : imageUp);
  button->setToolTip(QString::fromUtf16(down ? hintDown : hintUp));
}

}  // namespace

void ShowHintAtControl(QWidget* control, const QString& text, int sizePercent) {
  if (!control) return;
  const QFont screen = ui::ScreenHintFont();
  const int base = screen.pointSize() > 0 ? screen.pointSize() : 9;
  const int fontSize = base * sizePercent / 100;
  const int offsetY = ui::ScaleToFormDpi(control, 8) - control->height() / 4;
  ui::ShowColorHint(control, MsgBlock1(text, QString(), QString()), 0, true, false, offsetY, QColor(), fontSize);
}

void SetDockLeftButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down) {
  DlgTextsToggle(button, imageDown, imageUp, down, u"Revenire la pozi\u0163ia ini\u0163ial\u0103",
                 u"Pozi\u0163ioneaz\u0103 fereastra \u00EEn partea st\u00E2ng\u0103 a ecranului");
}

void SetDockRightButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down) {
  DlgTextsToggle(button, imageDown, imageUp, down, u"Revenire la pozi\u0163ia ini\u0163ial\u0103",
                 u"Pozi\u0163ioneaz\u0103 fereastra \u00EEn partea dreapt\u0103 a ecranului");
}

void SetStayOnTopButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down) {
  DlgTextsToggle(button, imageDown, imageUp, down, u"Revenire la vizualizare normal\u0103",
                 u"Men\u0163ine fereastra \u00EEn fa\u0163\u0103");
}

void InitDlgTextsVUD() {
  static bool done = false;
  if (done) return;
  auto t = [](const char* utf8) { return QString::fromUtf8(utf8); };
  ui::TMsgContTexts& mc = ui::MsgContTexts();
  mc.Warning = t("Atenţionare");
  mc.NoShow = t("Nu mai arăta acest mesaj data viitoare");
  mc.ApplyForAll = t("Aplică pentru toate");
  mc.OK = t("OK"), mc.Cancel = t("Anulaţi"), mc.Yes = t("&Da"), mc.No = t("&Nu");

  ui::TDlgCheckItemTexts& ci = ui::DlgCheckItemTexts();
  ci.MoveUpHint = t("Mută elementul selectat în sus");
  ci.MoveDownHint = t("Mută elementul selectat în jos");

  ui::TDlgSelItemTexts& si = ui::DlgSelItemTexts();
  si.Caption = t("Selectaţi din listă ...");
  si.Select = t("&Selectaţi"), si.Cancel = t("Anulaţi"), si.Abort = t("Abandonaţi");
  si.Delete = t("Ştergeţi"), si.Edit = t("Editaţi"), si.EditCaption = t("Editaţi elementul din listă");
  si.MoveUpHint = ci.MoveUpHint, si.MoveDownHint = ci.MoveDownHint;

  ci.Caption = t("Selectaţi din listă ...");
  ci.Select = t("&Selectaţi"), ci.Cancel = si.Cancel, ci.Abort = si.Abort;
  ci.CheckAll = t("Bifaţi totul");

  ui::TDlgCheckGridItemTexts& cg = ui::DlgCheckGridItemTexts();
  cg.Caption = t("Selectaţi din listă ..."), cg.Select = t("&Selectaţi"), cg.CheckAll = t("Bifaţi totul");
  cg.Cancel = si.Cancel, cg.Abort = si.Abort;
  cg.SetOther = t("Blocaţi modificarea suprafeţelor");

  ui::TFindReplaceTexts& fr = ui::FindReplaceTexts();
  fr.FindCaption = t("Caută text"), fr.ReplaceCaption = t("Înlocuire texte");
  fr.TextToFind = t("Textul căutat:"), fr.ReplaceWith = t("Înlocuieşte cu:");
  fr.CaseSensitive = t("Sensibil la majuscule şi minuscule"), fr.InSelection = t("Caută doar în selecţie");
  fr.FindNext = t("Caută următorul"), fr.Replace = t("Înlocuieşte"), fr.ReplaceAll = t("Înlocuieşte tot");
  fr.Cancel = t("Anulaţi"), fr.FindAll = t("Caută peste tot");

  ui::TListSearchTexts& ls = ui::ListSearchTexts();
  ls.TreeNotFound = t("Textul căutat „...” nu a fost găsit în lista de mesaje!");
  ls.TreeRestart = t("Reporniţi căutarea de la începutul listei?");
  ls.ListNotFound = t("Textul căutat „...” nu a fost găsit în listă!");
  ls.ListRestart = ls.TreeRestart;

  ui::TDlgPassTexts& pw = ui::DlgPassTexts();
  pw.EmptyUser = t("Introduceţi utilizatorul!"), pw.EmptyPassword = t("Introduceţi parola!");
  pw.OK = t("OK"), pw.Cancel = t("Anulaţi");

  documents::TPdfBatchTexts& pb = documents::PdfBatchTexts();
  pb.PagesMissing = t("... pagini lipsesc din fişierul „...”");
  pb.ThreadNoData = t("Datele nu au fost alocate firului de execuţie!");

  // The labels of the visible PDF signature.
  documents::TSignLabelTexts& sl = documents::SignLabelTexts();
  sl.Name = t("Semnat electronic de:"), sl.Quality = t("Functia:"), sl.Location = t("Locul:"), sl.Date = t("Data:");
  done = true;
}

}  // namespace plovit::cadastre::gui
