#pragma once

// A library loaded at run time rather than linked: for dependencies that
// only some commands need (the HTTP library, the keyring), so that the
// others start without loading them.

#include <dlfcn.h>

#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::dynlib {

class SharedLibrary {
 public:
  // Loads the file; failures read "cannot load <what>: <reason>".
  static Result<SharedLibrary> Open(const char* file, std::string what);

  // Points slot at the named function; a missing one is a failure like Open's.
  template <class Function>
  Status Resolve(const char* name, Function*& slot) const {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) return Fail(LoadError());
    slot = reinterpret_cast<Function*>(symbol);
    return {};
  }

  // Unloads the library, for a caller that could not resolve what it needs.
  // A library in use stays loaded for the rest of the process.
  void Close();

 private:
  SharedLibrary(void* handle, std::string what) : handle_(handle), what_(std::move(what)) {}
  Error LoadError() const;

  void* handle_;
  std::string what_;
};

}  // namespace vrn::dynlib
