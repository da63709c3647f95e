// The member data: up to 500 members, each with four texts, six numbers and
// two pending rating changes.  A member's number is its row; row 0 and field 0
// are never used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pawnloft {

inline constexpr int MemberCapacity = 500;

namespace field {
// Text fields.
inline constexpr int kName = 1;
inline constexpr int kId = 2;
inline constexpr int kAddress = 3;
inline constexpr int kCityState = 4;
// Number fields.
inline constexpr int kClubRating = 1;
inline constexpr int kClubPoints = 2;
inline constexpr int kClubGames = 3;
inline constexpr int kSpeedRating = 4;
inline constexpr int kSpeedPoints = 5;
inline constexpr int kSpeedGames = 6;
}  // namespace field

// A rating block is addressed by its column base: 1 club, 4 speed.
namespace rating_kind {
inline constexpr int kClub = 1;
inline constexpr int kSpeed = 4;
inline constexpr int RatingField(int base) { return base; }
inline constexpr int PointsField(int base) { return base + 1; }
inline constexpr int GamesField(int base) { return base + 2; }
inline constexpr int PendingSlot(int base) { return base / 4 + 1; }
}  // namespace rating_kind

struct Member {
  std::array<std::string, 5> text;
  std::array<float, 7> number{};
  std::array<std::int16_t, 3> pending{};

  const std::string& Name() const { return text[field::kName]; }
};

class MemberTable {
 public:
  // Failure 9 outside rows 0..MemberCapacity.
  Member& operator[](int memberNumber);
  const Member& operator[](int memberNumber) const;

 private:
  std::array<Member, MemberCapacity + 1> rows_;
};

struct ClubInfo {
  std::string name;
  std::string date;
  std::int16_t memberCount = 0;

  // Is `number` one of the members in use?
  bool HasMember(int number) const { return number >= 1 && number <= memberCount; }
};

}  // namespace pawnloft
