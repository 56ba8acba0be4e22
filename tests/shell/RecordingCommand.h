// A command as the drawing window knows it, recording the inputs it is handed, for the tests of the shell.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/WindowCommand.h"

namespace orv::testing {

class RecordingCommand : public CWindowCommand {
 public:
  // The texts handed in (command identifier, text), shared by the test that reads them.
  explicit RecordingCommand(std::vector<std::pair<UINT, std::string>>* inputs, LPCSTR name = "RECORD")
      : m_inputs(inputs) {
    std::string(name).copy(m_name, COMMAND_NAME_SIZE - 1);
  }
  void Start() override {}
  void ShowPrompt() override {}
  void Activate() override {}
  void Resume() override {}
  void Cancel() override { m_finished = 1; }
  void End() override {}
  void FreeSnapArrays() override {}
  void UpdateLayerCombo() override {}
  void ErasePickWindow() override {}
  void EndPickWindow() override {}
  void RedrawAfterPaint() override {}
  void SnapPoint(bool) override {}
  void OnMouseMove(const Point2D&) override {}
  void OnLButtonDown(Point2D&) override {}
  void OnButtonUp(const Point2D&) override {}
  void DispatchChar(UINT) override {}
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void OnTimer() override {}
  void OnCommandInput(UINT command, LPCSTR text) override { m_inputs->emplace_back(command, text ? text : ""); }
  bool Finish(bool) override { return false; }
  void ShowContextMenu() override {}
  void UpdateHover() override {}
  void ShowHoverInfo(CDrawObject*) override {}

 private:
  std::vector<std::pair<UINT, std::string>>* m_inputs;
};

}  // namespace orv::testing
