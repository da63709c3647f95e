// A console fed from a queue of keys, for tests and fuzzing.  When the queue
// runs dry the run ends with ScriptEnded, so a test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace pawnloft::platform {

class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the scripted keys ran out") {}
};

class ScriptedConsole : public Console {
 public:
  // Each character of `text` is one key.
  void Type(std::string_view text);
  // One key text (for extended keys: NUL and the scan code).
  void Press(const std::string& key);

  std::string ReadKey(const Frame& frame) override;
  void Present(const Frame& frame) override { lastPresented_ = frame; }
  void Bell() override { ++bells_; }
  void Suspend() override { ++suspensions_; }
  void Resume() override { ++resumptions_; }

  // Called with the screen each time a key is awaited, before it is taken.
  void OnKeyRequest(std::function<void(const Frame&)> observer) { observer_ = std::move(observer); }

  const Frame& LastFrame() const { return lastFrame_; }
  const Frame& LastPresented() const { return lastPresented_; }
  std::size_t KeysLeft() const { return keys_.size(); }
  int Bells() const { return bells_; }
  int Suspensions() const { return suspensions_; }
  int Resumptions() const { return resumptions_; }

 private:
  std::deque<std::string> keys_;
  std::function<void(const Frame&)> observer_;
  Frame lastFrame_;
  Frame lastPresented_;
  int bells_ = 0;
  int suspensions_ = 0;
  int resumptions_ = 0;
};

}  // namespace pawnloft::platform
