// The prompt counts of the drawing windows, kept beside them.
#include "shell/PromptCounts.h"

#include <cstdint>
#include <map>

namespace {

// Keeps two running numbers per window, prompts shown so far and the value that had when the last
// input came; a prompt has appeared since when they differ, as with 3 against 2.
struct WindowPromptCounts {
  uint32_t shown = 0;
  uint32_t atInput = 0;
};

std::map<const CDrawingWnd*, WindowPromptCounts>& PromptCountsByWindow() {
  static std::map<const CDrawingWnd*, WindowPromptCounts> counts;
  return counts;
}

}  // namespace

void CountPromptShown(const CDrawingWnd* window) { ++PromptCountsByWindow()[window].shown; }

void MarkPromptsAtInput(const CDrawingWnd* window) {
  WindowPromptCounts& counts = PromptCountsByWindow()[window];
  counts.atInput = counts.shown;
}

// Looks up without inserting, so asking about an unknown window gives false and adds no entry.
bool PromptShownSinceInput(const CDrawingWnd* window) {
  const auto& counts = PromptCountsByWindow();
  const auto it = counts.find(window);
  return it != counts.end() && it->second.shown != it->second.atInput;
}

void ForgetPromptCounts(const CDrawingWnd* window) { PromptCountsByWindow().erase(window); }
