// Entry of vrn: streams, environment switches, the factory, the command tree,
// and the one place that prints a failing command's error.

#include <iostream>
#include <string>
#include <vector>

#include "pkg/cli/config/config.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/root/environment.h"
#include "pkg/cmd/root/root.h"

#ifndef VRN_VERSION
#define VRN_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  using namespace vrn;
  auto streams = iostreams::IOStreams::System();
  if (cmd::root::IsNonInteractiveEnv()) streams->ForceNonInteractive = true;
  if (cmd::root::IsNoColorEnv()) streams->ForceNoColor = true;
  streams->ApplyColorProfile();

  cmdutil::Factory factory{streams, VRN_VERSION, [] { return config::Load(); }};
  auto root = cmd::root::NewCmdRoot(factory);
  root->SetOut(streams->Out());

  auto status = root->Execute(std::vector<std::string>(argv + 1, argv + argc));
  // A result that could not be written (a full disk, a closed pipe) is a
  // failure, not a success with nothing printed.
  if (status && !streams->Out().flush()) status = vrn::Fail("cannot write to stdout");
  if (!status) {
    streams->ErrOut() << "Error: " << status.error().message() << "\n";
    streams->ErrOut().flush();
    return 1;
  }
  streams->ErrOut().flush();
  return 0;
}
