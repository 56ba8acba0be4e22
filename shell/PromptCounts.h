// How many prompts each drawing window has shown, and how many it had shown when the input being handled came: a
// command that ends on an input without showing anything leaves on the pane the request it was answering.
#pragma once

class CDrawingWnd;

void CountPromptShown(const CDrawingWnd* window);
// Called as an input reaches the window's commands.
void MarkPromptsAtInput(const CDrawingWnd* window);
// Whether the window has shown a prompt since the input being handled came.
bool PromptShownSinceInput(const CDrawingWnd* window);
void ForgetPromptCounts(const CDrawingWnd* window);
