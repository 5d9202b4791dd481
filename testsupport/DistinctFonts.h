// Font settings that differ from every default, families and sizes alike, for
// the tests of windows that take the program's font settings: a window that
// ignores one of them shows the default instead, which the test then sees.
// The settings found are put back by Restore() or at the end of the scope,
// also when an assertion leaves the test early (TFontsKept alone keeps them
// for a test that sets its own). Header only; it takes the
// settings object itself, so that it stands below the frame's layer.
#pragma once

#include <QString>

namespace plovit::test {

// The settings as they are now, put back by Restore() or at the end of the
// scope, whatever the test sets in between.
template <class TFonts>
class TFontsKept {
 public:
  explicit TFontsKept(TFonts& fonts) : FFonts(fonts), FSaved(fonts) {}
  TFontsKept(const TFontsKept&) = delete;
  TFontsKept& operator=(const TFontsKept&) = delete;
  ~TFontsKept() { Restore(); }

  void Restore() {
    if (FRestored) return;
    FFonts = FSaved;
    FRestored = true;
  }

 private:
  TFonts& FFonts;
  const TFonts FSaved;
  bool FRestored = false;
};

template <class TFonts>
class TDistinctFonts : public TFontsKept<TFonts> {
 public:
  static constexpr int kWinSize = 14, kOptSize = 13, kTabSize = 11, kTabHeadSize = 12;
  static QString WinFamily() { return QStringLiteral("DejaVu Serif"); }
  static QString TabFamily() { return QStringLiteral("DejaVu Sans Mono"); }

  explicit TDistinctFonts(TFonts& fonts) : TFontsKept<TFonts>(fonts) {
    fonts.winFontName = WinFamily();
    fonts.tabFontName = TabFamily();
    fonts.winFontSize = kWinSize;
    fonts.optFontSize = kOptSize;
    fonts.tabFontSize = kTabSize;
    fonts.tabHeadSize = kTabHeadSize;
  }
};

}  // namespace plovit::test
