#include "MsgBoxSink.h"

#include <QApplication>
#include <QGuiApplication>

#include "FrmMsgCont.h"
#include "MsgBoxes.h"

namespace plovit::ui {

void TMsgBoxSink::ShowErrMsg(const QString& text, bool ownForm, bool topMost, bool beep) {
  plovit::ui::ShowErrMsg(text, ownForm, topMost, beep);
}

int TMsgBoxSink::ShowConfirmMsg(const QString& text, bool ownForm, bool yesToAll, bool cancel, bool topMost) {
  return plovit::ui::ShowConfirmMsg(text, ownForm, yesToAll, cancel, topMost);
}

void TMsgBoxSink::ShowAtentMsg(const QString& text, bool ownForm, bool topMost) {
  plovit::ui::ShowAtentMsg(text, ownForm, nullptr, topMost);
}

void TMsgBoxSink::ShowInfoMsg(const QString& text, bool ownForm, bool understand, bool topMost) {
  plovit::ui::ShowInfoMsg(text, ownForm, understand, topMost);
}

void TMsgBoxSink::ShowConfirmNote(const QString& text, bool ownForm, bool topMost) {
  plovit::ui::ShowConfirmNotice(text, ownForm, topMost);
}

int TMsgBoxSink::ShowMsgCont(bool keepLastPosition, bool topMost, const QString& text, bool applyForAll,
                             bool& checked) {
  return plovit::ui::ShowMsgCont(nullptr, keepLastPosition, topMost, text, MsgContTexts().Confirmation,
                                 itConfirmation, checked, applyForAll);
}

int TMsgBoxSink::ShowMsgContAt(const QPoint& at, bool warning, const QString& text, bool applyForAll,
                               bool& checked) {
  return plovit::ui::ShowMsgContAtPoint(nullptr, at, text, warning ? MsgContTexts().Warning : MsgContTexts().Confirmation,
                                        warning ? itWarning : itConfirmation, checked, applyForAll);
}

int TMsgBoxSink::ShowNoticeCont(bool keepLastPosition, bool topMost, const QString& text,
                                const QString& firstCaption, const QString& otherCaption, bool& checked) {
  return plovit::ui::ShowMsgCont(nullptr, keepLastPosition, topMost, text, MsgContTexts().Warning, itWarning,
                                 checked, false, {firstCaption, otherCaption});
}

bool TMsgBoxSink::TakesFormlessMessages() const {
  const QString platform = QGuiApplication::platformName();
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
         platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void InstallMsgBoxSink() {
  static TMsgBoxSink sink;
  SetMsgSink(&sink);
}

}  // namespace plovit::ui
