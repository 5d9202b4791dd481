// The part of an editor window's saved layout that the editors share: the
// window's bounds and state, and its two docked panels (the check messages,
// the PDF view). L is the editor's layout (its fields of the same names);
// what L holds before a read is the default of each key.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

#include "MyIniFis.h"

namespace plovit::cadastre::editing {

// The window's bounds and state.
template <class L>
void ReadFormBoundsLayout(const TIniFis& ini, const QString& s, L& l) {
  l.left = ini.ReadInteger(s, QStringLiteral("Left"), l.left);
  l.top = ini.ReadInteger(s, QStringLiteral("Top"), l.top);
  l.right = ini.ReadInteger(s, QStringLiteral("Right"), l.right);
  l.bottom = ini.ReadInteger(s, QStringLiteral("Bottom"), l.bottom);
  l.windowState = ini.ReadInteger(s, QStringLiteral("WindowState"), l.windowState);
}

// The check messages' panel alone (an editor without the PDF view writes
// its own keys between the bounds and these).
// size(key, def): a saved size scaled to the window's resolution, def when none is saved.
template <class L>
void ReadChkPaneLayout(const TIniFis& ini, const QString& s, L& l, const std::function<int(const char*, int)>& size) {
  l.visibleFormChk = ini.ReadBool(s, QStringLiteral("VisibleFormChk"), l.visibleFormChk);
  l.winIsDockedChk = ini.ReadBool(s, QStringLiteral("WinIsDockedChk"), l.winIsDockedChk);
  l.dockingIndexChk = ini.ReadInteger(s, QStringLiteral("DockingIndexChk"), l.dockingIndexChk);
  l.dockingWidthChk = size("DockingWidthChk", l.dockingWidthChk);
  l.dockingHeightChk = size("DockingHeightChk", l.dockingHeightChk);
}

template <class L>
void WriteChkPaneLayout(TIniFis& ini, const QString& s, const L& l) {
  ini.WriteBool(s, QStringLiteral("VisibleFormChk"), l.visibleFormChk);
  ini.WriteBool(s, QStringLiteral("WinIsDockedChk"), l.winIsDockedChk);
  ini.WriteInteger(s, QStringLiteral("DockingIndexChk"), l.dockingIndexChk);
  ini.WriteInteger(s, QStringLiteral("DockingWidthChk"), l.dockingWidthChk);
  ini.WriteInteger(s, QStringLiteral("DockingHeightChk"), l.dockingHeightChk);
}

template <class L>
void ReadPanesLayout(const TIniFis& ini, const QString& s, L& l, const std::function<int(const char*, int)>& size) {
  ReadFormBoundsLayout(ini, s, l);
  ReadChkPaneLayout(ini, s, l, size);
  l.visibleFormPdf = ini.ReadBool(s, QStringLiteral("VisibleFormPdf"), l.visibleFormPdf);
  l.winIsDockedPdf = ini.ReadBool(s, QStringLiteral("WinIsDockedPdf"), l.winIsDockedPdf);
  l.dockingIndexPdf = ini.ReadInteger(s, QStringLiteral("DockingIndexPdf"), l.dockingIndexPdf);
  l.dockingWidthPdf = size("DockingWidthPdf", l.dockingWidthPdf);
  l.dockingHeightPdf = size("DockingHeightPdf", l.dockingHeightPdf);
}

template <class L>
void WritePanesLayout(TIniFis& ini, const QString& s, const L& l) {
  ini.WriteFormBounds(s, l.dpi, TIniRect{l.left, l.top, l.right, l.bottom}, l.windowState);
  WriteChkPaneLayout(ini, s, l);
  ini.WriteBool(s, QStringLiteral("VisibleFormPdf"), l.visibleFormPdf);
  ini.WriteBool(s, QStringLiteral("WinIsDockedPdf"), l.winIsDockedPdf);
  ini.WriteInteger(s, QStringLiteral("DockingIndexPdf"), l.dockingIndexPdf);
  ini.WriteInteger(s, QStringLiteral("DockingWidthPdf"), l.dockingWidthPdf);
  ini.WriteInteger(s, QStringLiteral("DockingHeightPdf"), l.dockingHeightPdf);
}

}  // namespace plovit::cadastre::editing
