/*
 * Keys queued by Type and Press leave in that order, one for each ReadKey.
 */
#include "platform/scripted_console.h"

namespace pawnloft::platform {

void ScriptedConsole::Type(std::string_view text) {
  for (const char c : text) keys_.emplace_back(1, c);
}

void ScriptedConsole::Press(const std::string& key) { keys_.push_back(key); }

std::string ScriptedConsole::ReadKey(const Frame& frame) {
  lastFrame_ = frame;
  // Comes before the empty check, so a key the observer queues now can still answer this call.
  if (observer_) observer_(frame);
  if (keys_.empty()) throw ScriptEnded();
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace pawnloft::platform
