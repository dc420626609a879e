#pragma once
// The headless presenter: keys from a script on standard input, snapshots of the
// screen to a file, nothing drawn while the program runs.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/internal/presenter.hpp"

namespace platform {

class HeadlessPresenter : public Presenter {
 public:
  HeadlessPresenter(const Display& display, std::string program);

  std::optional<Key> NextKey(bool wait) override;
  void DiscardTypedAhead() override {}
  void Present() override {}
  bool Monochrome() const override;
  bool Headless() const override { return true; }
  ChildScreen ChildScreenKind() const override { return ChildScreen::KeyScript; }
  void Suspend() override {}
  void Resume() override {}
  void ShellMessage(std::string_view text) override { WriteMessageLine(stderr, text); }
  void TeletypeLine(std::string_view utf8) override;
  void Snapshot() override;

 private:
  // One byte of the script, or -1 at its end; waits up to timeoutMs (-1: for ever).
  int ReadByte(int timeoutMs);
  std::optional<Key> ParseAngleToken();
  void WriteSnapshot(std::FILE* out, const std::string& where);

  const Display& display_;
  std::string program_;
  std::deque<Key> queued_;  // keys of a '<' that began no key name
  int snapshots_ = 0;
  bool ended_ = false;
};

// The text of one snapshot: its header line ("=== <program> snapshot <n> ..."), the rows
// of the screen and, withAttributes, the rows' attribute bytes in hexadecimal.
std::string SnapshotText(const Display& display, const std::string& program, int number,
                         const std::string& pngPath, bool withAttributes);

}  // namespace platform
