// The program-wide values every command routine works on.  One Program is one
// independent run of PAWNLOFT: tests build as many as they like.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "club/member_table.h"
#include "platform/services.h"
#include "toolkit/channel.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace pawnloft {

// The values of the game-results dialogue, kept from one game to the next.
struct GameEntry {
  std::int16_t player1 = 0;
  std::int16_t player2 = 0;
  float firstPoints = 0;
  float secondPoints = 0;
  float gameCount = 0;
  float share1 = 0;
  float share2 = 0;
  bool autoInput = false;
  std::int16_t change1 = 0;
  std::int16_t change2 = 0;
};

struct Program {
  explicit Program(platform::Services& systemServices)
      : services(systemServices),
        screen(systemServices.console),
        ScreenOutput(screen),
        PrinterOutput(systemServices.printer) {}

  platform::Services& services;
  Screen screen;

  pawnloft::MemberTable MemberTable;
  pawnloft::ClubInfo ClubInfo;
  std::string DataDirectory;
  std::string InputText;
  std::int16_t CurrentMember = 0;
  MenuItemList MenuItems;
  std::int16_t ListPosition = 1;
  std::string RecordFileName;
  std::string AutoInputFileName;
  std::int16_t SortKey = 1;
  std::int16_t GameKind = rating_kind::kClub;
  std::string GameTypeWord = "CLUB";
  GameEntry game;

  // Output channels: 1 the report file (open between a choice of device and
  // the next), 2 the screen, 3 the printer.  ReportChannel names the one the
  // current listing writes to.
  std::int16_t ReportChannel = 2;
  std::unique_ptr<FileChannel> ReportFile;
  ScreenChannel ScreenOutput;
  PrinterChannel PrinterOutput;
};

}  // namespace pawnloft
