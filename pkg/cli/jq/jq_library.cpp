#include "pkg/cli/jq/jq_library.h"

#include "pkg/cli/dynlib/shared_library.h"

namespace vrn::jq {
namespace {

Result<JqLibrary> OpenJqLibrary(const char* file) {
  auto library = dynlib::SharedLibrary::Open(file, "the jq library");
  if (!library) return Fail(library.error());
  JqLibrary jq{};
  for (Status resolved : {
           library->Resolve("jq_init", jq.init),
           library->Resolve("jq_teardown", jq.teardown),
           library->Resolve("jq_set_error_cb", jq.set_error_cb),
           library->Resolve("jq_set_debug_cb", jq.set_debug_cb),
           library->Resolve("jq_set_input_cb", jq.set_input_cb),
           library->Resolve("jq_compile", jq.compile),
           library->Resolve("jq_start", jq.start),
           library->Resolve("jq_next", jq.next),
           library->Resolve("jq_halted", jq.halted),
           library->Resolve("jq_get_exit_code", jq.get_exit_code),
           library->Resolve("jq_get_error_message", jq.get_error_message),
           library->Resolve("jv_parse_sized", jq.parse_sized),
           library->Resolve("jv_get_kind", jq.get_kind),
           library->Resolve("jv_number_value", jq.number_value),
           library->Resolve("jv_copy", jq.copy),
           library->Resolve("jv_free", jq.free),
           library->Resolve("jv_invalid_has_msg", jq.invalid_has_msg),
           library->Resolve("jv_invalid_get_msg", jq.invalid_get_msg),
           library->Resolve("jv_string_value", jq.string_value),
           library->Resolve("jv_string_length_bytes", jq.string_length_bytes),
           library->Resolve("jv_dump_string", jq.dump_string),
       }) {
    if (!resolved) {
      library->Close();
      return Fail(resolved.error());
    }
  }
  return jq;
}

}  // namespace

}  // namespace vrn::jq

// jv.h declares its functions without C linkage and defines one helper,
// jv_is_valid, on top of jv_get_kind; unoptimised builds emit that helper,
// and with it a reference to this C++ name, which libjq (not linked, and C)
// does not provide. It is met here through the loaded table.
jv_kind jv_get_kind(jv value) { return (*vrn::jq::LoadJq())->get_kind(value); }

namespace vrn::jq {

Result<const JqLibrary*> LoadJq() {
  static const Result<JqLibrary> loaded = OpenJqLibrary("libjq.so.1");
  if (!loaded) return Fail(loaded.error());
  return &*loaded;
}

}  // namespace vrn::jq
