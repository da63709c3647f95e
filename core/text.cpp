/*
 * Folds case, compares and splits texts byte by byte, without a locale. The file-name folding runs
 * the plain a-to-z folding first and then a table of letter pairs; the suffix test cuts off the
 * tail and hands it to the prefix test.
 */
#include "core/text.h"

#include <algorithm>

namespace pawnloft {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Upper(c);
  return result;
}

std::string FileNameCapitals(std::string_view name) {
  // Each small letter of a pair, then its capital.
  constexpr std::string_view kSmall = "\x84\x86\x91\x87\x82\xa4\x94\x81";
  constexpr std::string_view kCapital = "\x8e\x8f\x92\x80\x90\xa5\x99\x9a";
  std::string result = UpperCase(name);
  // One index serves both tables, so their order must match: \x81, last in kSmall, becomes \x9a.
  for (char& c : result) {
    if (const auto pair = kSmall.find(c); pair != std::string_view::npos) c = kCapital[pair];
  }
  return result;
}

bool TextLess(std::string_view a, std::string_view b) { return a.compare(b) < 0; }

std::pair<std::string_view, std::string_view> SplitAtLastSeparator(std::string_view path) {
  // base() points just past the separator found, or at the start when there is none, which leaves
  // the directory part empty.
  const auto afterLastSeparator = std::find_if(path.rbegin(), path.rend(), IsPathSeparator).base();
  const auto nameStart = static_cast<std::size_t>(afterLastSeparator - path.begin());
  return {path.substr(0, nameStart), path.substr(nameStart)};
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[i]) != Upper(prefix[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test must come first: the unsigned subtraction would wrap for a longer suffix.
  return suffix.size() <= text.size() && StartsWithIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace pawnloft
