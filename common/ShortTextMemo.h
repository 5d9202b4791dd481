// The answer last given to a lookup of a short text (a code, a flag) kept
// with the text and the lookup's key, so that the same lookup asked again
// answers without folding or hashing the text. The text is copied into the
// memo, never shared with the caller's string (which may be raw data that
// goes away); a text longer than the memo holds is not kept. For lookups
// whose answers never change (constant tables, a memo that never changes an
// entry once made). One memo per thread and place of use.
#pragma once

#include <QStringView>
#include <array>
#include <cstdint>
#include <string>

namespace plovit {

template <class Tag>
struct TShortTextMemo {
  static constexpr qsizetype kMaxText = 15;
  using TKey = std::array<int, 3>;

  TKey Key{};
  Tag KeyTag{};
  char16_t Text[kMaxText] = {};
  qsizetype Size = -1;  // nothing kept
  uint8_t Value = 0;

  bool Find(const TKey& key, Tag tag, QStringView text, uint8_t& value) const {
    if (Size != text.size() || Key != key || KeyTag != tag) return false;
    if (Size > 0 && std::char_traits<char16_t>::compare(Text, text.utf16(), size_t(Size)) != 0) return false;
    value = Value;
    return true;
  }
  void Keep(const TKey& key, Tag tag, QStringView text, uint8_t value) {
    if (text.size() > kMaxText) {
      Size = -1;
      return;
    }
    Key = key, KeyTag = tag, Value = value, Size = text.size();
    if (Size > 0) std::char_traits<char16_t>::copy(Text, text.utf16(), size_t(Size));
  }
};

}  // namespace plovit
