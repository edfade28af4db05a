#pragma once

// libjq, loaded the first time a filter is compiled rather than linked into
// the program, so that commands without --jq start without it. The headers
// give the types; the functions come from this table.

#include <jq.h>
#include <jv.h>

#include "pkg/cli/error/error.h"

namespace vrn::jq {

struct JqLibrary {
  jq_state* (*init)();
  void (*teardown)(jq_state**);
  void (*set_error_cb)(jq_state*, jq_msg_cb, void*);
  // jq_init leaves these two callbacks unset, and `debug`, `input` and
  // `inputs` would call through whatever the memory held: set both.
  void (*set_debug_cb)(jq_state*, jq_msg_cb, void*);
  void (*set_input_cb)(jq_state*, jq_input_cb, void*);
  int (*compile)(jq_state*, const char*);
  void (*start)(jq_state*, jv, int);
  jv (*next)(jq_state*);
  int (*halted)(jq_state*);
  jv (*get_exit_code)(jq_state*);      // a copy: invalid after `halt`
  jv (*get_error_message)(jq_state*);  // a copy: invalid after `halt`
  jv (*parse_sized)(const char*, int);
  jv_kind (*get_kind)(jv);
  double (*number_value)(jv);  // leaves its argument alive
  jv (*copy)(jv);
  void (*free)(jv);
  int (*invalid_has_msg)(jv);
  jv (*invalid_get_msg)(jv);
  const char* (*string_value)(jv);
  int (*string_length_bytes)(jv);  // consumes its argument, as most jv functions do
  jv (*dump_string)(jv, int);
};

// The library, loaded on the first call and kept for the rest of the
// process; every call gives the same table or the same error.
Result<const JqLibrary*> LoadJq();

}  // namespace vrn::jq
