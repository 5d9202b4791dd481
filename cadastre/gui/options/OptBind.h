// The one way the option pages tie their controls to a record's fields
// (module OptBind): a page names its controls, and a binding table of the
// page (or of the page's group) lists, per page key, the control's name and
// the move of one field into the control and back (a plain field through
// Xfer, any other with a move written out). Loading shows a record on the
// page of one key or on all; saving takes every bound control, disabled ones
// included, into the record.
//
// A group of pages keeps the names of its controls, since the dialog moves
// its pages into its own scrolled areas: registered once built, forgotten
// when the group goes.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

class QPlainTextEdit;

namespace plovit::cadastre::gui {

void RegisterControls(const QObject* root);
void ForgetControls(const QObject* root);
// The named control of a group (its registry, else its children).
QObject* LookupCtl(const QObject* root, const QString& name);
template <class T>
T* Ctl(const QObject* w, const char* name) {
  return qobject_cast<T*>(LookupCtl(w, QLatin1String(name)));
}
// Finds a named control under root; a missing name is a programming error
// (reported on stderr, nothing moved).
QObject* FindCtl(const QObject* root, const char* name);

// The moves of plain fields: a check box or radio button (bool); a spin box,
// slider, combo box (its index) or a control with the property "itemIndex"
// (int); a real edit, real spin edit or real spin box (double); a line edit, memo (CR LF line breaks) or
// editable combo (text).
void Xfer(QObject* c, bool& v, bool save);
void Xfer(QObject* c, int32_t& v, bool save);
void Xfer(QObject* c, double& v, bool save);
void Xfer(QObject* c, QString& v, bool save);
template <class E>
  requires std::is_enum_v<E>
void Xfer(QObject* c, E& v, bool save) {
  int32_t i = int32_t(v);
  Xfer(c, i, save);
  if (save) v = E(i);
}
// A memo's text with CR LF line breaks (the widget keeps LF).
QString MemoText(const QPlainTextEdit* memo);
void SetMemoText(QPlainTextEdit* memo, const QString& text);

template <class R>
struct TBind {
  const char* Page;  // the page's key (TFormOptVUD::PageKey)
  const char* Ctl;
  std::function<void(R&, QObject*, bool)> Move;
};
// A plain field of the record R in scope.
#define OPT_BIND(page, ctl, field) \
  { page, ctl, [](R& r, QObject* c, bool s) { Xfer(c, r.field, s); } }

template <class R>
void LoadBinds(const QObject* root, const std::vector<TBind<R>>& binds, const R& rec, const char* page = nullptr) {
  R r = rec;
  for (const TBind<R>& b : binds)
    if (!page || std::strcmp(b.Page, page) == 0)
      if (QObject* c = FindCtl(root, b.Ctl)) b.Move(r, c, false);
}

template <class R>
void SaveBinds(const QObject* root, const std::vector<TBind<R>>& binds, R& rec) {
  for (const TBind<R>& b : binds)
    if (QObject* c = FindCtl(root, b.Ctl)) b.Move(rec, c, true);
}

}  // namespace plovit::cadastre::gui
