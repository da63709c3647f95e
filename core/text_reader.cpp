#include "core/text_reader.h"

#include "core/failure.h"

namespace pawnloft {
namespace {

constexpr char kEndOfText = '\x1a';

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

TextReader::TextReader(std::string contents) : contents_(std::move(contents)) {
  if (const auto end = contents_.find(kEndOfText); end != std::string::npos) contents_.resize(end);
}

void TextReader::SkipLineEnd() {
  if (position_ < contents_.size() && contents_[position_] == '\r') ++position_;
  if (position_ < contents_.size() && contents_[position_] == '\n') ++position_;
}

std::string_view TextReader::ReadLineView() {
  if (AtEnd()) Fail(error::kInputPastEnd);
  const std::size_t start = position_;
  while (position_ < contents_.size() && !IsLineEnd(contents_[position_])) ++position_;
  const std::string_view line = std::string_view(contents_).substr(start, position_ - start);
  SkipLineEnd();
  return line;
}

std::string TextReader::ReadItem() {
  while (position_ < contents_.size() && (contents_[position_] == ' ' || IsLineEnd(contents_[position_]))) {
    ++position_;
  }
  if (AtEnd()) Fail(error::kInputPastEnd);

  std::string item;
  if (contents_[position_] == '"') {
    const std::size_t start = ++position_;
    while (position_ < contents_.size() && contents_[position_] != '"' && !IsLineEnd(contents_[position_])) {
      ++position_;
    }
    item = contents_.substr(start, position_ - start);
    if (position_ < contents_.size() && contents_[position_] == '"') ++position_;
    // Whatever stands between the closing quote and the separator is dropped.
    while (position_ < contents_.size() && contents_[position_] != ',' && !IsLineEnd(contents_[position_])) {
      ++position_;
    }
  } else {
    const std::size_t start = position_;
    while (position_ < contents_.size() && contents_[position_] != ',' && !IsLineEnd(contents_[position_])) {
      ++position_;
    }
    item = contents_.substr(start, position_ - start);
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  if (position_ < contents_.size() && contents_[position_] == ',') {
    ++position_;
  } else {
    SkipLineEnd();
  }
  return item;
}

}  // namespace pawnloft
