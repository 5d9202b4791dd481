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
#include "OptVUDLang.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"

namespace plovit::cadastre::gui {

namespace {

void DlgTextsToggle(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down,
                    const QString& hintDown, const QString& hintUp) {
  if (!button) return;
  button->setCheckable(true);
  button->setChecked(down);
  button->setDown(down);
  button->setIcon(down ? imageDown : imageUp);
  button->setToolTip(down ? hintDown : hintUp);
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
  DlgTextsToggle(button, imageDown, imageUp, down, LangLineOr(9588, "Revenire la poziţia iniţială"),
                 LangLineOr(9589, "Poziţionează fereastra în partea stângă a ecranului"));
}

void SetDockRightButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down) {
  DlgTextsToggle(button, imageDown, imageUp, down, LangLineOr(9588, "Revenire la poziţia iniţială"),
                 LangLineOr(9590, "Poziţionează fereastra în partea dreaptă a ecranului"));
}

void SetStayOnTopButton(QToolButton* button, const QIcon& imageDown, const QIcon& imageUp, bool down) {
  DlgTextsToggle(button, imageDown, imageUp, down, LangLineOr(9591, "Revenire la vizualizare normală"),
                 LangLineOr(9592, "Menţine fereastra în faţă"));
}

void InitDlgTextsVUD() {
  static bool done = false;
  if (done) return;
  // The dialogs' texts in the interface's language, Romanian without a language file.
  auto t = [](int line, const char* romanian) { return LangLineOr(line, romanian); };
  ui::TMsgContTexts& mc = ui::MsgContTexts();
  mc.Warning = t(9555, "Atenţionare");
  mc.NoShow = t(9556, "Nu mai arăta acest mesaj data viitoare");
  mc.ApplyForAll = t(9557, "Aplică pentru toate");
  mc.OK = QStringLiteral("OK"), mc.Cancel = t(9558, "Anulaţi"), mc.Yes = t(9559, "&Da"), mc.No = t(9560, "&Nu");

  ui::TDlgCheckItemTexts& ci = ui::DlgCheckItemTexts();
  ci.MoveUpHint = t(9561, "Mută elementul selectat în sus");
  ci.MoveDownHint = t(9562, "Mută elementul selectat în jos");

  ui::TDlgSelItemTexts& si = ui::DlgSelItemTexts();
  si.Caption = t(9563, "Selectaţi din listă ...");
  si.Select = t(9564, "&Selectaţi"), si.Cancel = t(9558, "Anulaţi"), si.Abort = t(9565, "Abandonaţi");
  si.Delete = t(9566, "Ştergeţi"), si.Edit = t(9567, "Editaţi"), si.EditCaption = t(9568, "Editaţi elementul din listă");
  si.MoveUpHint = ci.MoveUpHint, si.MoveDownHint = ci.MoveDownHint;

  ci.Caption = t(9563, "Selectaţi din listă ...");
  ci.Select = t(9564, "&Selectaţi"), ci.Cancel = si.Cancel, ci.Abort = si.Abort;
  ci.CheckAll = t(9569, "Bifaţi totul");

  ui::TDlgCheckGridItemTexts& cg = ui::DlgCheckGridItemTexts();
  cg.Caption = t(9563, "Selectaţi din listă ..."), cg.Select = t(9564, "&Selectaţi"), cg.CheckAll = t(9569, "Bifaţi totul");
  cg.Cancel = si.Cancel, cg.Abort = si.Abort;
  cg.SetOther = t(9570, "Blocaţi modificarea suprafeţelor");

  ui::TFindReplaceTexts& fr = ui::FindReplaceTexts();
  fr.FindCaption = t(9571, "Caută text"), fr.ReplaceCaption = t(9572, "Înlocuire texte");
  fr.TextToFind = t(9573, "Textul căutat:"), fr.ReplaceWith = t(9574, "Înlocuieşte cu:");
  fr.CaseSensitive = t(9575, "Sensibil la majuscule şi minuscule"), fr.InSelection = t(9576, "Caută doar în selecţie");
  fr.FindNext = t(9577, "Caută următorul"), fr.Replace = t(9578, "Înlocuieşte"), fr.ReplaceAll = t(9579, "Înlocuieşte tot");
  fr.Cancel = t(9558, "Anulaţi"), fr.FindAll = t(9580, "Caută peste tot");

  ui::TListSearchTexts& ls = ui::ListSearchTexts();
  ls.TreeNotFound = t(9581, "Textul căutat „...” nu a fost găsit în lista de mesaje!");
  ls.TreeRestart = t(9582, "Reporniţi căutarea de la începutul listei?");
  ls.ListNotFound = t(9583, "Textul căutat „...” nu a fost găsit în listă!");
  ls.ListRestart = ls.TreeRestart;

  ui::TDlgPassTexts& pw = ui::DlgPassTexts();
  pw.EmptyUser = t(9584, "Introduceţi utilizatorul!"), pw.EmptyPassword = t(9585, "Introduceţi parola!");
  pw.OK = QStringLiteral("OK"), pw.Cancel = t(9558, "Anulaţi");

  documents::TPdfBatchTexts& pb = documents::PdfBatchTexts();
  pb.PagesMissing = t(9586, "... pagini lipsesc din fişierul „...”");
  pb.ThreadNoData = t(9587, "Datele nu au fost alocate firului de execuţie!");

  // The labels of the visible PDF signature: the documents speak Romanian.
  const auto ro = [](const char* utf8) { return QString::fromUtf8(utf8); };
  documents::TSignLabelTexts& sl = documents::SignLabelTexts();
  sl.Name = ro("Semnat electronic de:"), sl.Quality = ro("Functia:"), sl.Location = ro("Locul:"), sl.Date = ro("Data:");
  done = true;
}

}  // namespace plovit::cadastre::gui
