// The program's entry point: every layer's services, then the application object and its message loop.
#include "platform/framework.h"
#include "program/ProgramServices.h"
#include "shell/OrvApp.h"

int main(int argc, char** argv) {
  orv::platform::InitPlatform(argc, argv);
  InstallProgramServices();
  int result;
  {
    // The last object built before the message loop; it goes before the services it used are taken down.
    COrvApp app;
    result = AfxWinMain();
  }
  RemoveProgramServices();
  return result;
}

// A sanitized build's leak check passes over what the libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return orv::platform::kLibraryLeakSuppressions; }
